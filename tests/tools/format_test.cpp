// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/format.h"

#include <gtest/gtest.h>

#include "tests/support/split.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace ephem {
namespace {

// Checks the text that stands for one ephemeris row: the strip of moons, the observation verdict,
// and the CSV, JSON and table lines of RowFormatter. SampleRow feeds the formatter tests with
// values picked for their rounding. The CSV test compares with text rounded by hand; the
// decimal-comma and JSON tests then build what they expect out of the formatter's own
// point-decimal output, so a change of rounding common to both sides shows up in the hand-written
// text and not in them. The table test also measures positions, since its columns must line up
// under two header lines.
struct StripCase {
    std::array<double, 4> x;
    std::vector<std::pair<int, char>> marks;  // column, character, besides the J at 27
};

// Columns are 27 - round(x), halves to even: a positive x is on the left.
const StripCase kStripCases[] = {
    {{0.2, -0.4, 0.5, -0.5}, {}},  // all in Jupiter's own column
    {{1.32, 0.71, 3.45, -21.35}, {{26, '*'}, {24, '3'}, {48, '4'}}},
    {{-3.31, -4.34, 13.68, -26.29}, {{30, '1'}, {31, '2'}, {13, '3'}, {53, '4'}}},
    {{1.5, 2.5, -1.5, -2.5}, {{25, '*'}, {29, '*'}}},
    {{26.56, -26.56, 9.4, 9.6}, {{0, '1'}, {54, '2'}, {18, '3'}, {17, '4'}}},
};

// Builds the expected strip from dots, the J and the marks of the case, then compares whole
// strings. In the second case 1.32 and 0.71 both round to 1, so moons 1 and 2 share column 26 and
// show as one '*', while 3.45 gives 24 and -21.35 gives 48. In the first case all four round to 0,
// and the J hides them.
TEST(StripPicture, OneCharacterPerRadiusWestOnTheLeft) {
    for (const StripCase& c : kStripCases) {
        SCOPED_TRACE(testing::PrintToString(c.x));
        std::string expected(kStripWidth, '.');
        expected[kStripHalfWidth] = 'J';
        for (const auto& [column, mark] : c.marks) {
            expected[static_cast<std::size_t>(column)] = mark;
        }
        EXPECT_EQ(StripPicture(c.x), expected);
    }
}

// The first argument is daylight and the second is Jupiter below the horizon. With both, the two
// reasons share one pair of parentheses, daylight first.
TEST(ObservationText, SaysWhyNot) {
    EXPECT_EQ(ObservationText(false, false), "oui");
    EXPECT_EQ(ObservationText(true, false), "non (jour)");
    EXPECT_EQ(ObservationText(false, true), "non (sous l'horizon)");
    EXPECT_EQ(ObservationText(true, true), "non (jour, sous l'horizon)");
}

using test_support::Split;

// A row whose every number is distinct and has digits beyond the printed
// decimals, with negative values that round to zero.
EphemerisRow SampleRow() {
    EphemerisRow row;
    row.time = {812, 7, 4, 3, 5, 9};
    // Agrees with the time above: 03:05:09 is 11109 s, or 0.1285763889 of a day, and midnight
    // falls on .5 because Julian days begin at noon.
    row.julian_date = 2017822.6285763889;
    // The first value rounds to zero from below and must print as 0.000000, without the minus sign
    // that printf would leave.
    row.x = {-0.0000004, 12.3456789, -26.4012345, 7.0000006};
    row.y = {0.1234564, -1.9999996, -0.0000001, 0.5};
    row.moon_dx = {0, 86, -185, 49};
    row.sun = {6.1234567891, 22.9876543219, -0.0000000004};
    // Rounds up to 24.000000000 in the CSV: the rounded text is not wrapped back to 0 h, just as
    // the longitude 359.9999999996 below prints as 360.000000000.
    row.jupiter = {23.9999999999, -8.5000000004, 57.3141592653};
    row.jupiter_earth_distance_au = 4.0123456789;
    row.is_daytime = true;
    row.jupiter_hidden = false;
    row.sun_geocentric = {359.9999999996, -0.0002126294, 1.0167};
    row.jupiter_heliocentric = {36.2948344351, -1.1746897601, 4.9653972094};
    return row;
}

TEST(RowFormatter, CsvHasTheColumnsInOrderWithTheirDecimals) {
    std::string text;
    const RowFormatter csv(OutputFormat::kCsv, false);
    csv.AppendHeader(text);
    csv.AppendRow(SampleRow(), text);
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "date,time,jd,x1,x2,x3,x4,y1,y2,y3,y4,dx1,dx2,dx3,dx4,sun_ra,sun_dec,sun_alt,"
              "jupiter_ra,jupiter_dec,jupiter_alt,jupiter_earth_dist,daytime,jupiter_hidden,"
              "sun_lon,sun_lat,sun_dist,jupiter_lon,jupiter_lat,jupiter_dist");
    // The sample row rounded by hand to 8, 6 and 9 decimals.
    EXPECT_EQ(lines[1],
              "0812-07-04,03:05:09,2017822.62857639,0.000000,12.345679,-26.401235,7.000001,"
              "0.123456,-2.000000,0.000000,0.500000,0,86,-185,49,6.123456789,22.987654322,"
              "0.000000000,24.000000000,-8.500000000,57.314159265,4.012345679,1,0,"
              "360.000000000,-0.000212629,1.016700000,36.294834435,-1.174689760,4.965397209");
}

TEST(RowFormatter, DecimalCommaChangesOnlyTheMarksOfCsvAndTable) {
    for (const OutputFormat format : {OutputFormat::kCsv, OutputFormat::kTable}) {
        std::string point;
        std::string comma;
        RowFormatter(format, false).AppendRow(SampleRow(), point);
        RowFormatter(format, true).AppendRow(SampleRow(), comma);
        std::string expected = point;
        if (format == OutputFormat::kCsv) {
            for (char& c : expected) {
                // Both swaps happen in one look at each character. Two replacements in a row would
                // turn the new decimal commas into semicolons as well.
                c = c == ',' ? ';' : c == '.' ? ',' : c;
            }
        } else {
            // The strip after the observation text keeps its dots.
            const std::size_t strip = expected.find("non (jour)");
            // Without this stop, a missing text would leave npos as the loop's bound and the loop
            // would run past the end of the string.
            ASSERT_NE(strip, std::string::npos);
            for (std::size_t i = 0; i < strip; ++i) {
                expected[i] = expected[i] == '.' ? ',' : expected[i];
            }
        }
        EXPECT_EQ(comma, expected);
    }
    std::string json_point;
    std::string json_comma;
    RowFormatter(OutputFormat::kJson, false).AppendRow(SampleRow(), json_point);
    RowFormatter(OutputFormat::kJson, true).AppendRow(SampleRow(), json_comma);
    // JSON allows nothing but a point in a number, so the option must leave this format as it is.
    EXPECT_EQ(json_comma, json_point);
}

TEST(RowFormatter, JsonHasTheCsvKeysAndNumbers) {
    std::string csv_text;
    std::string json_text;
    RowFormatter(OutputFormat::kCsv, false).AppendHeader(csv_text);
    RowFormatter(OutputFormat::kCsv, false).AppendRow(SampleRow(), csv_text);
    RowFormatter(OutputFormat::kJson, false).AppendHeader(json_text);
    RowFormatter(OutputFormat::kJson, false).AppendRow(SampleRow(), json_text);
    const std::vector<std::string> csv_lines = Split(csv_text, '\n');
    const std::vector<std::string> keys = Split(csv_lines[0], ',');
    const std::vector<std::string> values = Split(csv_lines[1], ',');
    std::string expected = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool text = keys[i] == "date" || keys[i] == "time";
        const char* quote = text ? "\"" : "";
        // The comma goes before every key except the first, so that none is left hanging before
        // the closing brace.
        expected.append(i > 0 ? ",\"" : "\"").append(keys[i]).append("\":");
        expected.append(quote).append(values[i]).append(quote);
    }
    expected += "}\n";
    EXPECT_EQ(json_text, expected);
}

// Width on screen of a UTF-8 line.
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line) {
        // Counts the bytes that start a character: UTF-8 continuation bytes have 10 as their top
        // bits. An "é" is C3 A9, where C3 counts 1 and A9 counts 0.
        columns += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

TEST(RowFormatter, TableColumnsLineUpUnderTheirHeaders) {
    std::string text;
    const RowFormatter table(OutputFormat::kTable, false);
    table.AppendHeader(text);
    EphemerisRow row = SampleRow();
    table.AppendRow(row, text);
    // The second row takes wide values and the longest observation text, to show that they still
    // fit their columns.
    row.x = {-26.56, 26.56, -9.99, 0};
    row.sun.altitude_deg = -89.99;
    row.jupiter.altitude_deg = 89.99;
    row.is_daytime = true;
    row.jupiter_hidden = true;
    table.AppendRow(row, text);
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Columns(lines[2]), Columns(lines[1]));
    EXPECT_EQ(Columns(lines[3]), Columns(lines[1]));
    // Each header ends where its column's numbers end, and the strip's J
    // stands over the J of every row.
    for (const std::string header : {"IV", "Soleil", "Jupiter"}) {
        // Index of the space just after the header: the match starts on the space before it, so
        // "IV" found at p ends at p + 2 and this is p + 3. These are byte offsets, which equal
        // screen columns as long as the text to the left is ASCII.
        const std::size_t end = lines[1].find(" " + header + " ") + header.size() + 1;
        SCOPED_TRACE(header);
        for (std::size_t r = 2; r < 4; ++r) {
            EXPECT_NE(lines[r][end - 1], ' ') << lines[r];
            EXPECT_EQ(lines[r][end], ' ') << lines[r];
        }
    }
    // Searched from the right because the header "Jupiter" has a J too, further left.
    const std::size_t strip_j = lines[1].rfind('J');
    EXPECT_EQ(lines[2][strip_j], 'J');
    EXPECT_EQ(lines[3][strip_j], 'J');
    EXPECT_EQ(lines[2].substr(0, 20), "0812-07-04  03:05:09");
    EXPECT_NE(lines[2].find("   0.00   12.35  -26.40    7.00    +0.00  +57.31"), std::string::npos)
        << lines[2];
}

}  // namespace
}  // namespace ephem
