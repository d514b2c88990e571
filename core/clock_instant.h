// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's clock instant: a calendar date and a time of day to the
// second, read as Universal Time. The window and jupiter-ephem turn it into
// decimal hours, a Modified Julian Date and a Julian Date here and nowhere
// else, so that the table and the window always agree; its text form
// "AAAA-MM-JJ[ HH:MM[:SS]]" is read here for every program that takes one.
// Whole-second counts are what jupiter-ephem's rows step on, so that long
// runs never drift.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator {

// A clock reading, to the second; the one form a date takes outside astro/,
// with named fields so that day, month and year cannot be swapped. Dates are
// in the Julian calendar up to 4 October 1582 and in the Gregorian calendar
// from 15 October 1582 on.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// Whole seconds from 1858-11-17 00:00:00 (MJD 0) to a valid clock reading;
// negative before that day.
std::int64_t ToSeconds(const CivilTime& time);

// The clock reading of a count of seconds from MJD 0.
CivilTime FromSeconds(std::int64_t seconds);

// The first and the last instant the tool accepts: 0001-01-01 00:00:00 and
// 9999-12-31 23:59:59, as seconds from MJD 0.
std::int64_t FirstAcceptedSeconds();
std::int64_t LastAcceptedSeconds();

// The decimal hour the simulator feeds to its date computations:
// hour + minute/60 + second/3600 (the milliseconds of a clock play no part).
double ClockHours(const CivilTime& time);

// Modified Julian Date of a clock reading, days: its date at ClockHours.
double ClockMjd(const CivilTime& time);

// Julian Date of a clock reading, days: ClockMjd + 2400000.5.
double ClockJulianDate(const CivilTime& time);

// The calendar date of a Modified Julian Date (days), time of day 00:00:00,
// with the fraction of the day in `hours` (decimal hours, 0 up to 24).
CivilTime CalendarDateOfMjd(double mjd, double& hours);

// The last day of a month, 28 to 31, in the calendar of its year (October
// 1582 ends on the 31st, though it counts only 21 days). Years 1 to 9999,
// months 1 to 12.
int LastDayOfMonth(int year, int month);

// Empty when the reading is a real instant of years 1 to 9999; otherwise a
// French sentence saying what is wrong with it (which field, what range).
std::string CheckCivilTime(const CivilTime& time);

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", with a space or
// a "T" between the date and the time; the date alone means 00:00:00.
// On failure, `error` gets a French sentence naming the text and the
// expected form.
std::optional<CivilTime> ParseInstant(std::string_view text, std::string& error);

// Floor division, so that instants before MJD 0 fall on the right day
// and hours before the first row on the right hour. `b` is positive.
constexpr std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The last `width` decimal digits of `value` (not negative), zeros in
// front, written at `out`; returns the end. Inline: every row of a long run
// writes its date and time with it.
inline char* WriteDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// "YYYY-MM-DD" (10 characters) and "HH:MM:SS" (8), as the rows show them,
// written at `out`; return the end.
inline char* WriteDate(char* out, const CivilTime& time) {
    out = WriteDigits(out, time.year, 4);
    *out++ = '-';
    out = WriteDigits(out, time.month, 2);
    *out++ = '-';
    return WriteDigits(out, time.day, 2);
}
inline char* WriteClock(char* out, const CivilTime& time) {
    out = WriteDigits(out, time.hour, 2);
    *out++ = ':';
    out = WriteDigits(out, time.minute, 2);
    *out++ = ':';
    return WriteDigits(out, time.second, 2);
}

// The same as texts; a field out of its range (a clock's year 10000) is
// written in full.
std::string FormatDate(const CivilTime& time);
std::string FormatClock(const CivilTime& time);

// "07": a number 0 to 99 on two digits; another in full.
std::string TwoDigits(int value);

}  // namespace simulator
