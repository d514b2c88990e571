// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock_instant.h"

#include "astro/timlib.h"
#include "core/message_text.h"

namespace simulator {
namespace {

// The one call of the calendar helper's day, month, year order.
double MjdOfDate(const CivilTime& time, double hours) {
    return astro::ModifiedJulianDate(time.day, time.month, time.year, hours);
}

// The calendar helpers work on whole days exactly: every term of their sums
// is an integer held in a double far below 2^53.
std::int64_t DayNumber(const CivilTime& date) {
    // The time of day is left out, so the sum is whole and the cast exact; days before 17 November
    // 1858 are negative.
    return static_cast<std::int64_t>(MjdOfDate(date, 0.0));
}

// The calendar helper still computes a number for these dates: 10 October 1582 falls under its
// Gregorian branch and gives -100845, the same day as 30 September. They must therefore be refused
// by name.
bool IsReformGap(int year, int month, int day) {
    return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
    if (pos + width > text.size()) {
        return false;
    }
    // Gathered in a local, so that a failed read leaves both `value` and `pos` untouched.
    int v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    pos += width;
    return true;
}

// Moves `pos` only on a match, which lets a caller try a second separator at the same place.
bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

// `value` on `width` digits, zeros in front; a value that does not fit
// (a clock's year 10000, a month -1 in a refusal) in full.
std::string PaddedNumber(int value, int width) {
    int limit = 1;
    for (int i = 0; i < width; ++i) {
        limit *= 10;
    }
    if (value < 0 || value >= limit) {
        return std::to_string(value);
    }
    std::string text(static_cast<std::size_t>(width), '0');
    WriteDigits(text.data(), value, width);
    return text;
}

}  // namespace

std::int64_t ToSeconds(const CivilTime& time) {
    // DayNumber's 64-bit result carries the product, which passes the 32-bit range for dates some
    // 68 years from 1858.
    return DayNumber(time) * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
}

CivilTime FromSeconds(std::int64_t seconds) {
    // Rounding down keeps the second of the day from 0 to 86399 before 1858 as well: -1 second is
    // day -1 at 23:59:59, where truncation would give day 0 and second -1.
    const std::int64_t day_number = FloorDivide(seconds, kSecondsPerDay);
    const auto second_of_day = static_cast<int>(seconds - day_number * kSecondsPerDay);
    double hours = 0;
    // Only the date is used from this call; the clock fields come from the integer remainder, so
    // no rounding of a day fraction can shift a second.
    CivilTime time = CalendarDateOfMjd(static_cast<double>(day_number), hours);
    time.hour = second_of_day / 3600;
    time.minute = second_of_day / 60 % 60;
    time.second = second_of_day % 60;
    return time;
}

std::int64_t FirstAcceptedSeconds() {
    return ToSeconds({kFirstYear, 1, 1, 0, 0, 0});
}

std::int64_t LastAcceptedSeconds() {
    // An inclusive bound: the following second already belongs to the next year.
    return ToSeconds({kLastYear, 12, 31, 23, 59, 59});
}

double ClockHours(const CivilTime& time) {
    return time.hour + time.minute / 60.0 + time.second / 3600.0;
}

double ClockMjd(const CivilTime& time) {
    return MjdOfDate(time, ClockHours(time));
}

double ClockJulianDate(const CivilTime& time) {
    // The larger number leaves fewer digits for the time of day, with steps of about 40
    // microseconds for present dates; ClockMjd keeps more.
    return ClockMjd(time) + astro::kMjdToJd;
}

CivilTime CalendarDateOfMjd(double mjd, double& hours) {
    CivilTime date;
    astro::CalendarDate(mjd, date.day, date.month, date.year, hours);
    return date;
}

// Returns the reason for the first failing field, or an empty string for a valid time. The order
// matters: the month is checked before LastDayOfMonth and MonthName receive it.
std::string CheckCivilTime(const CivilTime& time) {
    if (time.year < kFirstYear || time.year > kLastYear) {
        return "l'année doit aller de 0001 à 9999";
    }
    if (time.month < 1 || time.month > 12) {
        return "le mois " + TwoDigits(time.month) + " n'existe pas (attendu 01 à 12)";
    }
    const int days = LastDayOfMonth(time.year, time.month);
    if (time.day < 1 || time.day > days) {
        return std::string(MonthName(time.month)) + " " + std::to_string(time.year) + " compte " +
               std::to_string(days) + " jours (attendu 01 à " + TwoDigits(days) + ")";
    }
    // The day count does not catch these dates, since LastDayOfMonth gives 31 for October 1582.
    if (IsReformGap(time.year, time.month, time.day)) {
        return "les jours du 5 au 14 octobre 1582 n'existent pas (le 4 octobre du calendrier "
               "julien est suivi du 15 octobre du calendrier grégorien)";
    }
    if (time.hour < 0 || time.hour > 23) {
        return "l'heure " + TwoDigits(time.hour) + " n'existe pas (attendu 00 à 23)";
    }
    if (time.minute < 0 || time.minute > 59) {
        return "la minute " + TwoDigits(time.minute) + " n'existe pas (attendu 00 à 59)";
    }
    if (time.second < 0 || time.second > 59) {
        return "la seconde " + TwoDigits(time.second) + " n'existe pas (attendu 00 à 59)";
    }
    return {};
}

std::optional<CivilTime> ParseInstant(std::string_view text, std::string& error) {
    CivilTime time;
    std::size_t pos = 0;
    // The && chain stops at the first mismatch, and each successful read moves `pos` on to the
    // next field.
    bool well_formed = ReadDigits(text, pos, 4, time.year) && ReadChar(text, pos, '-') &&
                       ReadDigits(text, pos, 2, time.month) && ReadChar(text, pos, '-') &&
                       ReadDigits(text, pos, 2, time.day);
    // A date alone is complete here; hour, minute and second then keep the values CivilTime starts
    // with.
    if (well_formed && pos < text.size()) {
        well_formed = (ReadChar(text, pos, ' ') || ReadChar(text, pos, 'T')) &&
                      ReadDigits(text, pos, 2, time.hour) && ReadChar(text, pos, ':') &&
                      ReadDigits(text, pos, 2, time.minute);
        if (well_formed && pos < text.size()) {
            well_formed = ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, time.second);
        }
        // Anything left over is refused, so "2024-03-15 21:30Z" fails although its beginning reads
        // well.
        well_formed = well_formed && pos == text.size();
    }
    if (!well_formed) {
        error = GuillemetQuoted(text) +
                " n'est pas un instant reconnu ; formes attendues AAAA-MM-JJ, "
                "AAAA-MM-JJ HH:MM ou AAAA-MM-JJ HH:MM:SS (une espace ou un « T » entre la date "
                "et l'heure), par exemple 2024-03-15 21:30"_fr;
        return std::nullopt;
    }
    // The form is right by now, but the date may not exist: 2024-02-30 gets this far and is
    // refused with its own reason. `error` is written only on failure.
    const std::string reason = CheckCivilTime(time);
    if (!reason.empty()) {
        error = GuillemetQuoted(text) + " n'est pas un instant valable : "_fr + reason;
        return std::nullopt;
    }
    return time;
}

std::string FormatDate(const CivilTime& time) {
    return PaddedNumber(time.year, 4) + "-" + TwoDigits(time.month) + "-" + TwoDigits(time.day);
}

std::string FormatClock(const CivilTime& time) {
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

std::string TwoDigits(int value) {
    return PaddedNumber(value, 2);
}

// From the day before the first of the next month, so that the calendar
// rules (Julian leap years before the 1582 reform, Gregorian after) come
// from one place.
int LastDayOfMonth(int year, int month) {
    // For February 2024 this is 1 March, day 60370, and the day before it, 60369, reads back as
    // the 29th. February 1500 also has 29 days, under the Julian rule, but February 1900 has 28.
    const std::int64_t next_first = month == 12 ? DayNumber({year + 1, 1, 1, 0, 0, 0})
                                                : DayNumber({year, month + 1, 1, 0, 0, 0});
    double hours = 0;
    return CalendarDateOfMjd(static_cast<double>(next_first - 1), hours).day;
}

}  // namespace simulator
