// SPDX-License-Identifier: GPL-3.0-or-later
// The three outputs of jupiter-ephem: an aligned French table to read, CSV
// for spreadsheets and one JSON object per line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"

namespace ephem {

// A finite value with a fixed number of decimals, rounded from its exact
// binary value as std::to_chars does (ties to even), with the given decimal
// mark. A value that rounds to zero has no sign, so that the formats and
// repeated runs agree on "0.000000". The common case, up to 9 decimals of a
// value below 4.5 million, takes a fast integer path with the same result.
// Digits are written two at a time.
struct FixedText {
    FixedText(double value, int decimals, char decimal_mark);
    std::string_view view() const { return {text, size}; }

    char text[400];  // the largest double has 309 digits before the point
    std::size_t size = 0;
};

// Room that WriteFixed needs, whatever the value.
inline constexpr std::size_t kFixedTextCapacity = sizeof FixedText::text;

// The text of FixedText written at `dest`, which has kFixedTextCapacity
// bytes of room; returns its length.
std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark);

// The strip under the simulator's field on one line: one character per
// radius of Jupiter, "J" in the middle, satellites 1..4 at
// centre - round(x), so that a positive x (left in the field, west) is on
// the left; "*" where several satellites share a column. A satellite in
// Jupiter's own column stays hidden behind the "J".
inline constexpr int kStripHalfWidth = 27;  // the outermost satellite reaches 26.6 radii
inline constexpr int kStripWidth = 2 * kStripHalfWidth + 1;
std::string StripPicture(const std::array<double, simulator::kSatelliteCount>& x);

// Whether Jupiter can be observed, and otherwise why: "oui", "non (jour)",
// "non (sous l'horizon)" or "non (jour, sous l'horizon)".
std::string_view ObservationText(bool is_daytime, bool jupiter_hidden);

class RowFormatter {
  public:
    // `weather`: the run has a weather seed, so the rows carry the weather
    // column (CSV, JSON) and "mauvais temps" in the table's observation
    // column.
    RowFormatter(OutputFormat format, bool decimal_comma, bool weather = false);

    // The header lines of the table or the CSV; nothing for JSON.
    void AppendHeader(std::string& out) const;
    void AppendRow(const EphemerisRow& row, std::string& out) const;

    // Rows first_row .. first_row + row_count - 1 of a run, each computed
    // from its exact instant, with the weather of its night when the run has
    // a seed.
    void AppendRows(const Config& config, std::int64_t first_row, std::int64_t row_count,
                    std::string& out) const;

  private:
    OutputFormat format_;
    char separator_;
    char decimal_mark_;
    bool weather_;
};

}  // namespace ephem
