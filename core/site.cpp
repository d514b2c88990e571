// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site.h"

#include <cmath>

#include "core/fixed_decimals.h"

namespace simulator {
namespace {

// |degrees| with `decimals` decimals and the language's decimal mark.
std::string Degrees(double degrees, int decimals, bool in_french) {
    // The sign is dropped here, so a caller has to carry it in a direction word: -3.36 with 2
    // decimals in French gives "3,36°".
    return std::string(FixedText(std::fabs(degrees), decimals, in_french ? ',' : '.').view()) + "°";
}

}  // namespace

std::string SiteText(bool in_french) {
    // Longitude counts positive to the west, so a negative value is east: -3.36 reads "est" or
    // "east". A longitude of exactly 0 would read west, a latitude of 0 north.
    const bool east = kSiteLongitudeDeg < 0;
    const bool north = kSiteLatitudeDeg >= 0;
    const std::string longitude = Degrees(kSiteLongitudeDeg, kSiteLongitudeDecimals, in_french) +
                                  " " +
                                  (in_french ? (east ? "est" : "ouest") : (east ? "east" : "west"));
    const std::string latitude =
        Degrees(kSiteLatitudeDeg, kSiteLatitudeDecimals, in_french) + " " +
        (in_french ? (north ? "nord" : "sud") : (north ? "north" : "south"));
    return "longitude " + longitude + ", latitude " + latitude;
}

}  // namespace simulator
