// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar date <-> Modified Julian Date, local mean sidereal time and the
// fractional part. Dates are in the Julian calendar up to 4 October 1582 and
// in the Gregorian calendar from 15 October 1582 on. Clock times are taken
// as Universal Time.
#pragma once

#include <cmath>

#include "choose.h"
#include "trunc.h"

namespace astro {

// Julian Date less Modified Julian Date, days: JD = MJD + 2400000.5.
inline constexpr double kMjdToJd = 2400000.5;

// J2000.0, 2000-01-01 12 h, as a Modified Julian Date (days), and the length
// of the Julian century (days) that T, the time of the series, counts in.
inline constexpr double kJ2000Mjd = 51544.5;
inline constexpr double kDaysPerJulianCentury = 36525.0;

// Modified Julian Date (days since 1858-11-17 0 h) of a calendar instant:
//   day, month, year  calendar date; out-of-range days roll over (32 January
//                     is 1 February)
//   hour              decimal hours (hour + minute/60 + second/3600)
double ModifiedJulianDate(int day, int month, int year, double hour);

// Calendar date of a Modified Julian Date (days):
//   day, month, year  calendar date, whole numbers
//   hour              decimal hours, 0 up to 24, the fraction of the day
// Parts beyond the 32-bit range saturate at its ends.
void CalendarDate(double mjd, int& day, int& month, int& year, double& hour);

// Local mean sidereal time, decimal hours 0 up to 24 (IAU 1982 expression):
//   mjd            Modified Julian Date, Universal Time
//   longitude_deg  observer longitude in degrees, positive WEST (east negative)
double LocalSiderealTime(double mjd, double longitude_deg);

// Fractional part, 0 up to 1: x minus its truncation toward zero, plus 1
// when that is negative (Frac(-0.25) = 0.75). Values beyond the 64-bit range
// are whole numbers and give 0.
inline double Frac(double x) {
    if (!(std::fabs(x) < 9223372036854775807.0)) {
        return 0.0;
    }
    const double r = x - static_cast<double>(TruncToInt64(x));
    return Choose(r < 0.0, r + 1.0, r);
}

}  // namespace astro
