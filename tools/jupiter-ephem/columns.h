// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV columns and JSON keys of jupiter-ephem, in their order: each
// one's key, how it is written, where its value comes from and what --help
// and the manual pages say of it. The header, the rows and the help are
// all read from this one table.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/command_line.h"
#include "tools/jupiter-ephem/row.h"

namespace ephem {

// One entry of the table, filled by position, so the order of these fields is the order of the
// initialisers in kColumns. The kind decides which other fields count: a kNumber uses value and
// decimals, a kInteger uses value alone, and a kDate or kClock has neither, its text having to
// come from the row by another way.
struct Column {
    // Test the kind before calling value, since the kDate and kClock columns hold a null pointer
    // there. Yes-or-no columns such as daytime are of kind kInteger too, and give 1.0 or 0.0.
    enum class Kind { kDate, kClock, kNumber, kInteger };
    // A view of a string literal in the table, which lasts as long as the program, so there is
    // nothing to own or free.
    std::string_view key;
    Kind kind;
    // The table puts 0 here for the other kinds. As an example, the 8 decimals of jd resolve
    // 0.00000001 day x 86400 s = 0.000864 s, fine enough to tell apart rows one second apart.
    int decimals;                          // of a kNumber
    // A plain function pointer, so that the table can be a compile-time constant; a lambda fits
    // only if it captures nothing. Integers and flags pass through double as well, which gives all
    // columns with a value one signature.
    double (*value)(const EphemerisRow&);  // of a kNumber or a kInteger
    // The help's entry for the columns from this one to the next that has
    // one: their names and what they hold. Empty on the following columns.
    simulator::HelpEntry help;
};

namespace column_values {
// Decimals of each kind of column.
inline constexpr int kJulianDateDecimals = 8;
// The last decimal is 0.000001 radius, or 0.000007 pixel at 7 pixels per radius.
inline constexpr int kOffsetDecimals = 6;  // Jupiter radii
inline constexpr int kSkyDecimals = 9;     // hours, degrees, AU

// The index is a template argument because value has no room for one: each instance is a separate
// function with the signature the table needs. It counts from 0 while the keys count from 1, so x1
// takes X<0> and x4 takes X<3>.
template <std::size_t S>
inline double X(const EphemerisRow& row) {
    return row.x[S];
}
// Indexed as X is: y1 takes Y<0>. Positive values lie below Jupiter's centre.
template <std::size_t S>
inline double Y(const EphemerisRow& row) {
    return row.y[S];
}
// Gives the offset in pixels, not radii, hence the kInteger columns dx1 to dx4.
template <std::size_t S>
inline double Dx(const EphemerisRow& row) {
    return row.moon_dx[S];
}

// Marks a column described by an earlier entry: ColumnHelp() drops entries whose names are empty,
// so x2 to y4 all fall under the text given with x1. The first column of a group must therefore
// carry the text for the whole group.
inline constexpr simulator::HelpEntry kNoHelp = {"", {"", ""}};

// The columns, in their order; the last, weather, only in a run with a
// weather seed.
inline constexpr auto kColumns = std::to_array<Column>({
    {"date",
     Column::Kind::kDate,
     0,
     nullptr,
     {"date, time",
      {"date AAAA-MM-JJ et heure HH:MM:SS (temps universel)",
       "date YYYY-MM-DD and time HH:MM:SS (Universal Time)"}}},
    {"time", Column::Kind::kClock, 0, nullptr, kNoHelp},
    {"jd",
     Column::Kind::kNumber,
     kJulianDateDecimals,
     [](const EphemerisRow& r) { return r.julian_date; },
     {"jd", {"jour julien, 8 décimales", "Julian day, 8 decimals"}}},
    {"x1",
     Column::Kind::kNumber,
     kOffsetDecimals,
     X<0>,
     {"x1..x4, y1..y4",
      {"écarts apparents des satellites à Jupiter, en rayons de "
       "Jupiter (y positif vers le bas), 6 décimales",
       "apparent offsets of the satellites from Jupiter, in radii of Jupiter (y positive "
       "downwards), 6 decimals"}}},
    {"x2", Column::Kind::kNumber, kOffsetDecimals, X<1>, kNoHelp},
    {"x3", Column::Kind::kNumber, kOffsetDecimals, X<2>, kNoHelp},
    {"x4", Column::Kind::kNumber, kOffsetDecimals, X<3>, kNoHelp},
    {"y1", Column::Kind::kNumber, kOffsetDecimals, Y<0>, kNoHelp},
    {"y2", Column::Kind::kNumber, kOffsetDecimals, Y<1>, kNoHelp},
    {"y3", Column::Kind::kNumber, kOffsetDecimals, Y<2>, kNoHelp},
    {"y4", Column::Kind::kNumber, kOffsetDecimals, Y<3>, kNoHelp},
    {"dx1",
     Column::Kind::kInteger,
     0,
     Dx<0>,
     {"dx1..dx4",
      {"décalages en pixels du simulateur (7 pixels par rayon)",
       "offsets in the simulator's pixels (7 pixels per radius)"}}},
    {"dx2", Column::Kind::kInteger, 0, Dx<1>, kNoHelp},
    {"dx3", Column::Kind::kInteger, 0, Dx<2>, kNoHelp},
    {"dx4", Column::Kind::kInteger, 0, Dx<3>, kNoHelp},
    {"sun_ra",
     Column::Kind::kNumber,
     kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun.right_ascension_h; },
     {"sun_ra, sun_dec, sun_alt\njupiter_ra, jupiter_dec, jupiter_alt",
      {"ascension droite (heures) et déclinaison (degrés), équinoxe "
       "J2000, et hauteur (degrés) sur l'horizon du lieu",
       "right ascension (hours) and declination (degrees), equinox J2000, and altitude "
       "(degrees) above the site's horizon"}}},
    {"sun_dec", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun.declination_deg; }, kNoHelp},
    {"sun_alt", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun.altitude_deg; }, kNoHelp},
    {"jupiter_ra", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter.right_ascension_h; }, kNoHelp},
    {"jupiter_dec", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter.declination_deg; }, kNoHelp},
    {"jupiter_alt", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter.altitude_deg; }, kNoHelp},
    {"jupiter_earth_dist",
     Column::Kind::kNumber,
     kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter_earth_distance_au; },
     {"jupiter_earth_dist",
      {"distance géométrique de Jupiter à la Terre (UA)",
       "geometric distance from Jupiter to the Earth (AU)"}}},
    {"daytime",
     Column::Kind::kInteger,
     0,
     [](const EphemerisRow& r) { return r.is_daytime ? 1.0 : 0.0; },
     {"daytime",
      {"1 si le Soleil est sur l'horizon ou au-dessus, sinon 0 ; avec --seed, toujours 0, "
       "comme en mode « 1 jour / pas »",
       "1 if the Sun is on or above the horizon, else 0; with --seed, always 0, as in the "
       "\"1 jour / pas\" mode"}}},
    {"jupiter_hidden",
     Column::Kind::kInteger,
     0,
     [](const EphemerisRow& r) { return r.jupiter_hidden ? 1.0 : 0.0; },
     {"jupiter_hidden",
      {"1 si Jupiter est sur l'horizon ou au-dessous, sinon 0 ; avec --seed, 1 les nuits de "
       "mauvais temps seulement",
       "1 if Jupiter is on or below the horizon, else 0; with --seed, 1 on the nights of bad "
       "weather only"}}},
    {"sun_lon",
     Column::Kind::kNumber,
     kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun_geocentric.longitude_deg; },
     {"sun_lon, sun_lat, sun_dist",
      {"position géocentrique du Soleil, écliptique de la date "
       "(degrés, UA)",
       "geocentric position of the Sun, ecliptic of date (degrees, AU)"}}},
    {"sun_lat", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun_geocentric.latitude_deg; }, kNoHelp},
    {"sun_dist", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.sun_geocentric.distance_au; }, kNoHelp},
    {"jupiter_lon",
     Column::Kind::kNumber,
     kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter_heliocentric.longitude_deg; },
     {"jupiter_lon, jupiter_lat, jupiter_dist",
      {"position héliocentrique de Jupiter, écliptique de la date "
       "(degrés, UA)",
       "heliocentric position of Jupiter, ecliptic of date (degrees, AU)"}}},
    {"jupiter_lat", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter_heliocentric.latitude_deg; }, kNoHelp},
    {"jupiter_dist", Column::Kind::kNumber, kSkyDecimals,
     [](const EphemerisRow& r) { return r.jupiter_heliocentric.distance_au; }, kNoHelp},
    {"weather",
     Column::Kind::kInteger,
     0,
     [](const EphemerisRow& r) { return r.bad_weather.value_or(false) ? 1.0 : 0.0; },
     {"weather",
      {"avec --seed seulement : 1 si la nuit est perdue pour "
       "mauvais temps, sinon 0",
       "with --seed only: 1 if the night is lost to bad weather, else 0"}}},
});

}  // namespace column_values

using column_values::kColumns;
// Found by position, so weather must stay last: a column added after it would be taken for the
// weather. A run without a seed has to leave this column out, because its value function turns an
// empty bad_weather into 0, the same as a clear night.
inline constexpr std::size_t kWeatherColumn = kColumns.size() - 1;

// The help's entries, one for each group of columns, in their order.
std::span<const simulator::HelpEntry> ColumnHelp();

}  // namespace ephem
