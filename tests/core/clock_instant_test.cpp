// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock_instant.h"

#include <gtest/gtest.h>

#include "core/message_text.h"
#include "tests/support/tolerances.h"

#include <ctime>
#include <string>

namespace simulator {
namespace {

using namespace ::test_support;

// Hours, minutes and seconds that the text leaves out are expected as 0.
struct ValidInstant {
    const char* text;
    CivilTime expected;
};

// Readings that exist; the Julian calendar has 1500-02-29, the Gregorian
// 2000-02-29, and 1582-10-04 is followed by 1582-10-15.
const ValidInstant kValidInstants[] = {
    {"2000-01-01", {2000, 1, 1, 0, 0, 0}},
    {"2000-01-01 12:00", {2000, 1, 1, 12, 0, 0}},
    {"2000-01-01T12:00:30", {2000, 1, 1, 12, 0, 30}},
    {"2023-12-15 21:07:59", {2023, 12, 15, 21, 7, 59}},
    {"0001-01-01", {1, 1, 1, 0, 0, 0}},
    {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
    {"1500-02-29", {1500, 2, 29, 0, 0, 0}},
    {"2000-02-29 00:00", {2000, 2, 29, 0, 0, 0}},
    {"2024-02-29T23:59", {2024, 2, 29, 23, 59, 0}},
    {"1582-10-04 23:59:59", {1582, 10, 4, 23, 59, 59}},
    {"1582-10-15", {1582, 10, 15, 0, 0, 0}},
};

// One instant in three forms, used in both directions: from the reading to hours and MJD, and from
// the MJD back to a date and hours. For the last row, 21.51 / 24 = 0.89625 of a day.
struct ClockDays {
    CivilTime reading;
    double hours;  // decimal hours
    double mjd;    // days
};

// Worked instants of the calendar: J2000.0, MJD 0, the two sides of the 1582
// reform, and a reading with minutes and seconds (21:30:36 is 21.51 h). The
// MJDs are the days since 1858-11-17 by Python's proleptic Gregorian
// datetime, 1582-10-04 Julian being its 1582-10-14.
const ClockDays kClockDays[] = {
    {{2000, 1, 1, 12, 0, 0}, 12.0, 51544.5},         {{1858, 11, 17, 0, 0, 0}, 0.0, 0.0},
    {{1582, 10, 4, 0, 0, 0}, 0.0, -100841.0},        {{1582, 10, 15, 18, 0, 0}, 18.0, -100839.25},
    {{2023, 2, 25, 21, 30, 36}, 21.51, 60000.89625},
};

TEST(ClockInstant, DecimalHoursMjdAndJulianDateOfAReading) {
    for (const ClockDays& c : kClockDays) {
        SCOPED_TRACE(FormatDate(c.reading) + " " + FormatClock(c.reading));
        EXPECT_NEAR(ClockHours(c.reading), c.hours, kRoundoff);
        EXPECT_NEAR(ClockMjd(c.reading), c.mjd, kMicrosecondInDays);
        // Equality is exact because the Julian date must be this very sum, not a separate
        // computation from the calendar.
        EXPECT_EQ(ClockJulianDate(c.reading), ClockMjd(c.reading) + 2400000.5);
        double hours = -1;
        const CivilTime date = CalendarDateOfMjd(c.mjd, hours);
        // The date comes back with its time fields at zero; the time of day is returned only
        // through the hours argument.
        EXPECT_EQ(date, (CivilTime{c.reading.year, c.reading.month, c.reading.day, 0, 0, 0}));
        // The tolerance is wider than for ClockHours because these hours come from the fraction of
        // an MJD. Near 60000 a double resolves about 7e-12 of a day, and multiplying by 24
        // enlarges that error.
        EXPECT_NEAR(hours, c.hours, kTo6Decimals);
    }
}

TEST(ParseInstant, AcceptsTheThreeFormsWithSpaceOrT) {
    for (const ValidInstant& c : kValidInstants) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto parsed = ParseInstant(c.text, error);
        // This must be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value()) << error;
        EXPECT_EQ(*parsed, c.expected);
        EXPECT_TRUE(error.empty());
    }
}

// The reason is matched as a fragment, so the rest of the message may change without touching the
// table.
struct InvalidInstant {
    const char* text;
    const char* reason;  // a fragment the message must hold
};

// Two kinds of refusal are told apart. Text of the right shape that names no real instant gets a
// reason of its own, such as the length of the month; text of the wrong shape gets the expected
// pattern. Widths are fixed and only digits count: "+023" has four characters and would pass a
// lenient number parser, but is refused. Hour 24 is refused here although ModifiedJulianDate
// carries it into the next day.
const InvalidInstant kInvalidInstants[] = {
    {"2023-02-29", "février 2023 compte 28 jours"},
    {"1900-02-29", "février 1900 compte 28 jours"},  // Gregorian: not a leap year
    {"2023-04-31", "avril 2023 compte 30 jours"},
    {"2023-01-00", "janvier 2023 compte 31 jours"},
    {"2023-13-01", "le mois 13"},
    {"2023-00-10", "le mois 00"},
    {"2023-01-01 24:00", "l'heure 24"},
    {"2023-01-01 12:60", "la minute 60"},
    {"2023-01-01 12:00:60", "la seconde 60"},
    {"1582-10-05", "octobre 1582"},
    {"1582-10-14 12:00", "octobre 1582"},
    {"0000-12-31", "0001 à 9999"},
    {"", "AAAA-MM-JJ"},
    {"2023-1-01", "AAAA-MM-JJ"},
    {"2023/01/01", "AAAA-MM-JJ"},
    {"20230101", "AAAA-MM-JJ"},
    {"10000-01-01", "AAAA-MM-JJ"},
    {"+023-01-01", "AAAA-MM-JJ"},
    {"2023-01-01 12", "AAAA-MM-JJ"},
    {"2023-01-01 12:00:00:00", "AAAA-MM-JJ"},
    {"2023-01-01x12:00", "AAAA-MM-JJ"},
    {"2023-01-01 12:00 ", "AAAA-MM-JJ"},
    {"2023-01-01  12:00", "AAAA-MM-JJ"},
    {"2023-01-01 1:00", "AAAA-MM-JJ"},
};

TEST(ParseInstant, RefusesWhatDoesNotExistOrParseNamingTheText) {
    for (const InvalidInstant& c : kInvalidInstants) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseInstant(c.text, error).has_value());
        // The message must quote the refused text itself as well as give the reason.
        EXPECT_NE(error.find(GuillemetQuoted(c.text)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The successor of a date in the calendar of the system: Julian up to
// 1582-10-04, Gregorian from 1582-10-15.
bool IsNextDay(const CivilTime& before, const CivilTime& after) {
    // The reform comes first, because the ordinary rule below would accept 5 October as the day
    // after the 4th.
    if (before.year == 1582 && before.month == 10 && before.day == 4) {
        return after.year == 1582 && after.month == 10 && after.day == 15;
    }
    if (after.day == before.day + 1) {
        return after.month == before.month && after.year == before.year;
    }
    if (after.day != 1) {
        return false;
    }
    if (after.month == before.month + 1) {
        return after.year == before.year;
    }
    // What remains is a first of the month whose number is not one higher, which is right only
    // from December to January of the following year.
    return after.month == 1 && before.month == 12 && after.year == before.year + 1;
}

// The walk starts at the first accepted second and adds one day at a time, some 3.65 million in
// all. Each day must follow the one before, convert back to the same count of seconds and pass
// CheckCivilTime, so a mistake in either direction of the conversion shows at the day where it
// begins.
TEST(InstantSeconds, EveryDayOfYears1To9999FollowsTheDayBeforeAndRoundTrips) {
    std::int64_t seconds = FirstAcceptedSeconds();
    CivilTime previous = FromSeconds(seconds);
    ASSERT_EQ(previous, (CivilTime{1, 1, 1, 0, 0, 0}));
    // The count starts at 1 because the first day is read before the loop.
    std::int64_t days = 1;
    while (true) {
        seconds += kSecondsPerDay;
        const CivilTime day = FromSeconds(seconds);
        // The loop ends on the first day of the year after kLastYear, so FromSeconds must still
        // convert one day past the accepted range.
        if (day.year > kLastYear) {
            break;
        }
        if (!IsNextDay(previous, day) || ToSeconds(day) != seconds ||
            !CheckCivilTime(day).empty()) {
            // FAIL leaves the test at once, so one early mistake does not produce millions of
            // messages.
            FAIL() << FormatDate(previous) << " is followed by " << FormatDate(day);
        }
        previous = day;
        ++days;
    }
    EXPECT_EQ(previous, (CivilTime{9999, 12, 31, 0, 0, 0}));
    // The last accepted second is 23:59:59 of the last day, not the midnight after it, hence the
    // -1: a range of a single day would span 86399 seconds.
    EXPECT_EQ(LastAcceptedSeconds() - FirstAcceptedSeconds(), days * kSecondsPerDay - 1);
}

TEST(InstantSeconds, CountFromMjdZeroWithWholeSecondsAndFloorBeforeIt) {
    // MJD 0 is 1858-11-17 0 h.
    EXPECT_EQ(ToSeconds({1858, 11, 17, 0, 0, 0}), 0);
    // Division must round down: -1 is day -1 with 86399 seconds left. Truncating toward zero would
    // give day 0 with -1 second, which is no time of day.
    EXPECT_EQ(FromSeconds(-1), (CivilTime{1858, 11, 16, 23, 59, 59}));
    EXPECT_EQ(ToSeconds({1858, 11, 16, 23, 59, 59}), -1);
    // MJD 51544.5 is 2000-01-01 12 h.
    EXPECT_EQ(ToSeconds({2000, 1, 1, 12, 0, 0}), 51544 * kSecondsPerDay + 43200);
}

// The row at an index is the start plus index times step, a single product rather than repeated
// additions.
struct SteppedRun {
    CivilTime start;
    std::int64_t step_seconds;
    std::int64_t index;
};

// Long runs in the Gregorian era after 1970, checked against the C library's
// own UTC calendar, an independent count of seconds.
const SteppedRun kSteppedRuns[] = {
    {{2000, 1, 1, 0, 0, 0}, 1800, 999'999},        {{1970, 1, 1, 0, 0, 0}, 1, 9'999'999},
    {{2023, 12, 15, 21, 0, 0}, 90, 9'999'999},     {{2024, 2, 28, 23, 59, 59}, 86400, 9'999},
    {{1999, 12, 31, 23, 30, 0}, 43200, 1'234'567},
};

// The product must be formed in 64 bits: in the last run, 1,234,567 steps of 43200 s make
// 53,333,294,400 s, far beyond a 32-bit integer.
TEST(InstantSeconds, StepsOfWholeSecondsDoNotDrift) {
    for (const SteppedRun& run : kSteppedRuns) {
        SCOPED_TRACE(testing::Message() << FormatDate(run.start) << " step " << run.step_seconds
                                        << " row " << run.index);
        std::tm start{};
        // std::tm counts years from 1900 and months from 0; both offsets are undone when the
        // result is compared below.
        start.tm_year = run.start.year - 1900;
        start.tm_mon = run.start.month - 1;
        start.tm_mday = run.start.day;
        start.tm_hour = run.start.hour;
        start.tm_min = run.start.minute;
        start.tm_sec = run.start.second;
        // timegm reads the fields as UTC, so the machine's time zone and summer time do not enter.
        const std::time_t unix_time = timegm(&start) + run.index * run.step_seconds;
        std::tm expected{};
        ASSERT_NE(gmtime_r(&unix_time, &expected), nullptr);
        // The two counts have different origins, 1858 here and 1970 in the C library, so only the
        // calendar dates can be compared, not the seconds.
        const CivilTime got = FromSeconds(ToSeconds(run.start) + run.index * run.step_seconds);
        EXPECT_EQ(got, (CivilTime{expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                  expected.tm_hour, expected.tm_min, expected.tm_sec}))
            << FormatDate(got) << " " << FormatClock(got);
    }
}

// The year is part of the case because February's length depends on it and on the calendar then in
// force.
struct MonthCase {
    int year;
    int month;
    int last_day;
    std::string_view name;
};

// Leap years Julian before the reform and Gregorian after it; the reform's
// October still ends on the 31st.
TEST(Calendar, LastDayAndFrenchNameOfEachMonth) {
    const MonthCase kMonths[] = {
        {2024, 2, 29, "février"}, {2023, 2, 28, "février"}, {1900, 2, 28, "février"},
        {2000, 2, 29, "février"}, {1500, 2, 29, "février"}, {1582, 10, 31, "octobre"},
        {2026, 4, 30, "avril"},   {2026, 8, 31, "août"},    {9999, 12, 31, "décembre"},
        {1, 1, 31, "janvier"},
    };
    for (const MonthCase& m : kMonths) {
        SCOPED_TRACE(testing::Message() << m.year << "-" << m.month);
        // The value is the number of the last day, not a count of days: October 1582 gives 31
        // although ten of its dates do not exist.
        EXPECT_EQ(LastDayOfMonth(m.year, m.month), m.last_day);
        EXPECT_EQ(MonthName(m.month), m.name);
    }
    // Numbers just outside 1 to 12 must give an empty name rather than read beyond the twelve
    // months.
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
}

}  // namespace
}  // namespace simulator
