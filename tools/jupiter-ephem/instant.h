// Clock instants of the ephemeris: a calendar date and a time of day read
// as Universal Time, and their count of whole seconds, which is what the
// rows step on so that long runs never drift.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ephem {

// A clock reading, to the second. Dates are in the Julian calendar up to
// 4 October 1582 and in the Gregorian calendar from 15 October 1582 on.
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
// hour + minute/60 + second/3600.
double ClockHours(const CivilTime& time);

// Empty when the reading is a real instant of years 1 to 9999; otherwise a
// French sentence saying what is wrong with it (which field, what range).
std::string CheckCivilTime(const CivilTime& time);

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", with a space or
// a "T" between the date and the time; the date alone means 00:00:00.
// On failure, `error` gets a French sentence naming the text and the
// expected form.
std::optional<CivilTime> ParseInstant(std::string_view text, std::string& error);

// "YYYY-MM-DD" and "HH:MM:SS", as the rows show them.
std::string FormatDate(const CivilTime& time);
std::string FormatClock(const CivilTime& time);

// The text of a user's value, made safe to quote in a one-line message,
// read character by character whatever its bytes: control characters and
// bytes that are not well-formed UTF-8 become '?', and a value longer than
// 60 characters is cut after the 60th, with "…".
std::string QuoteForMessage(std::string_view text);

}  // namespace ephem
