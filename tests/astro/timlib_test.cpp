// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/timlib.h"

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include <cmath>
#include <limits>

namespace astro {
namespace {

using namespace test_support;

// Arguments outside the usual ranges carry over: hour 24 of 31 December is 0 h of 1 January, and
// 32 January is 1 February. The mapping is not one to one around the reform, since 5 October 1582,
// counted as Gregorian, gives the same -100850 as the Julian 25 September.
TEST(ModifiedJulianDate, ReferenceDatesAndTheCalendarSwitch) {
    struct Case {
        int day, month, year;
        double hour, want;
    };
    // The epochs of the time scales and the 1582 reform. The MJDs are the days
    // since 1858-11-17 by Python's proleptic Gregorian datetime, and for the
    // Julian dates up to 1582-10-04 by the Julian calendar's day-number
    // formula; a day inside the reform's gap (5 October) counts as Gregorian.
    const Case cases[] = {
        {1, 1, 2000, 12.0, 51544.5},   {17, 11, 1858, 0.0, 0.0},
        {1, 1, 2000, 0.0, 51544.0},    {31, 12, 1999, 24.0, 51544.0},
        {4, 10, 1582, 0.0, -100841.0}, {15, 10, 1582, 0.0, -100840.0},
        {5, 10, 1582, 0.0, -100850.0}, {25, 9, 1582, 0.0, -100850.0},
        {32, 1, 2001, 0.0, 51941.0},   {1, 2, 2001, 0.0, 51941.0},
        {16, 12, 1992, 0.0, 48972.0},  {25, 2, 2023, 18.0, 60000.75},
        {29, 2, 2024, 6.0, 60369.25},  {1, 3, 1900, 0.0, 15079.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.day << "/" << c.month << "/" << c.year << " " << c.hour << " h");
        EXPECT_NEAR(ModifiedJulianDate(c.day, c.month, c.year, c.hour), c.want, kMicrosecondInDays);
    }
}

// One second is about 1.16e-5 of a day, to be recovered from two dates above 61000, so the decimal
// hours must lose nothing when the minutes and seconds roll over.
TEST(ModifiedJulianDate, OneSecondAcrossTheHour) {
    const double before = ModifiedJulianDate(20, 12, 2026, 10.0 + 59.0 / 60.0 + 59.0 / 3600.0);
    const double after = ModifiedJulianDate(20, 12, 2026, 11.0);
    EXPECT_NEAR(after - before, 1.0 / 86400.0, kMicrosecondInDays);
}

TEST(CalendarDate, InvertsModifiedJulianDate) {
    struct Case {
        double mjd;
        int day, month, year;
        double hour;
    };
    // Dates counted as in ModifiedJulianDate's table; 1 March of the year 1 is
    // Julian, MJD -678518.
    const Case cases[] = {
        {51544.5, 1, 1, 2000, 12.0},
        {60000.75, 25, 2, 2023, 18.0},
        {-100841.0, 4, 10, 1582, 0.0},
        {-100840.0, 15, 10, 1582, 0.0},
        {0.0, 17, 11, 1858, 0.0},
        {60369.25, 29, 2, 2024, 6.0},
        {51543.999999, 31, 12, 1999, 23.999976},
        {-678518.0, 1, 3, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MJD " << c.mjd);
        int day = 0, month = 0, year = 0;
        // No case expects -1, so an hour left unwritten fails even where midnight is wanted.
        double hour = -1;
        CalendarDate(c.mjd, day, month, year, hour);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
        // An instant just before midnight must stay on its day: 0.999999 of a day is 23.999976 h
        // on 31 December, not 0 h on 1 January.
        EXPECT_NEAR(hour, c.hour, kTo6Decimals);
    }
}

// Steps of 1.0 and the added quarter day are exact in a double, so the loop does not drift. ASSERT
// stops at the first bad day instead of reporting each of some 146,800.
TEST(CalendarDate, RoundTripsEveryDayOfFourCenturies) {
    // 1900 is not a leap year, 2000 is: both rules of the Gregorian calendar.
    for (double mjd = ModifiedJulianDate(1, 1, 1899, 0); mjd < ModifiedJulianDate(1, 1, 2301, 0);
         mjd += 1.0) {
        int day = 0, month = 0, year = 0;
        double hour = 0;
        CalendarDate(mjd + 0.25, day, month, year, hour);
        ASSERT_NEAR(ModifiedJulianDate(day, month, year, hour), mjd + 0.25, kMicrosecondInDays)
            << day << "/" << month << "/" << year;
    }
}

// Converting a double beyond the range of int is undefined in C++, so the year must be clamped to
// the limits of int. In the other direction, extreme int arguments must not overflow on the way to
// a finite result.
TEST(CalendarDate, ExtremeValuesStayDefined) {
    int day = 0, month = 0, year = 0;
    double hour = 0;
    CalendarDate(1e300, day, month, year, hour);
    EXPECT_EQ(year, std::numeric_limits<int>::max());
    CalendarDate(-1e300, day, month, year, hour);
    EXPECT_EQ(year, std::numeric_limits<int>::min());
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    EXPECT_TRUE(std::isfinite(ModifiedJulianDate(big, small, small, 0.0)));
    EXPECT_TRUE(std::isfinite(ModifiedJulianDate(small, big, big, 0.0)));
}

TEST(LocalSiderealTime, AtJ2000ForGreenwichAndTheSite) {
    EXPECT_NEAR(LocalSiderealTime(51544.5, 0.0), 18.697374557, kNanoHour);
    // East longitudes are negative here: 3.36 degrees east is 3.36 / 15 = 0.224 h, which is added
    // to Greenwich's time.
    EXPECT_NEAR(LocalSiderealTime(51544.5, -3.36), 18.921374557, kNanoHour);
    // The step is not a whole number of days, so the time of day varies too, on both sides of MJD
    // 0.
    for (double mjd = -100000.0; mjd < 100000.0; mjd += 777.77) {
        const double lst = LocalSiderealTime(mjd, -3.36);
        ASSERT_GE(lst, 0.0);
        ASSERT_LT(lst, 24.0);
    }
}

TEST(Frac, TruncatesTowardZeroThenWrapsNegatives) {
    struct Case {
        double x, want;
    };
    // For -2.5, truncation leaves -0.5 and the wrap gives 0.5. 1e19 lies beyond a signed 64-bit
    // integer, so the whole part cannot pass through one. The last value is 2^52 - 0.5, the
    // largest double that still has a fraction.
    const Case cases[] = {
        {-0.25, 0.75}, {-1.0, 0.0}, {2.75, 0.75},  {0.0, 0.0},
        {-2.5, 0.5},   {1e19, 0.0}, {-1e300, 0.0}, {4503599627370495.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_EQ(Frac(c.x), c.want);
    }
}

}  // namespace
}  // namespace astro
