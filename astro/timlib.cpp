// SPDX-License-Identifier: GPL-3.0-or-later
#include "timlib.h"

#include <cmath>

#include "trunc.h"

namespace astro {

// The arithmetic runs on doubles, where std::trunc is the truncation toward
// zero of the calendar rules and no input can overflow.
double ModifiedJulianDate(int day, int month, int year, double hour) {
    double d = day;
    double m = month;
    double y = year;
    // Taken before January and February are moved below, so that the comparison with 4 October
    // 1582 sees the civil date.
    const double key = y * 10000.0 + m * 100.0 + d;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last: 1 January 2000 becomes month 13 of 1999, and the sum gives 51544.
    if (m <= 2.0) {
        m += 12.0;
        y -= 1.0;
    }
    double b;
    if (key <= 15821004.1) {
        b = std::trunc((y + 4716.0) / 4.0) - 1181.0;
    } else {
        b = std::trunc(y / 400.0) - std::trunc(y / 100.0) + std::trunc(y / 4.0);
    }
    return 365.0 * y - 679004.0 + b + std::trunc(30.6001 * (m + 1.0)) + d + hour / 24.0;
}

void CalendarDate(double mjd, int& day, int& month, int& year, double& hour) {
    const double jd = mjd + kMjdToJd;
    // Julian days begin at noon; the added half day moves the boundary to midnight.
    const double z = std::trunc(jd + 0.5);
    double a;
    if (z < 2299161.0) {
        a = z + 1524.0;
    } else {
        // The century correction: for z = 2451545, alpha is 15 and a is 2453082; then c = 6715 and
        // e = 14 lead to 1 January 2000.
        const double alpha = std::trunc((z - 1867216.25) / 36524.25);
        a = z + alpha - std::trunc(alpha / 4.0) + 1525.0;
    }
    const double c = std::trunc((a - 122.1) / 365.25);
    const double d = 365.0 * c + std::trunc(c / 4.0);
    const double e = std::trunc((a - d) / 30.6001);
    const double day_value = std::trunc(a - d + 0.5) - std::trunc(30.6001 * e);
    const double month_value = e - 1.0 - 12.0 * std::trunc(e / 14.0);
    const double year_value = c - 4715.0 - std::trunc((month_value + 7.0) / 10.0);
    day = TruncToInt32(day_value);
    month = TruncToInt32(month_value);
    year = TruncToInt32(year_value);
    hour = (jd + 0.5 - z) * 24.0;
}

double LocalSiderealTime(double mjd, double longitude_deg) {
    const double mjd0 = std::trunc(mjd);
    const double ut = (mjd - mjd0) * 24.0;
    const double t0 = (mjd0 - kJ2000Mjd) / kDaysPerJulianCentury;
    const double gmst = 6.697374558 + 1.0027379093 * ut +
                        (8640184.812866 + (0.093104 - 6.2e-6 * t0) * t0) * t0 / 3600.0;
    // West longitude is subtracted at 15 degrees an hour, and Frac brings even a negative sum into
    // the day.
    return 24.0 * Frac((gmst - longitude_deg / 15.0) / 24.0);
}

}  // namespace astro
