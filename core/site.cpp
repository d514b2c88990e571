// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site.h"

#include <charconv>
#include <cmath>

namespace simulator {
namespace {

// |degrees| with `decimals` decimals and the language's decimal mark.
std::string Degrees(double degrees, int decimals, bool in_french) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(degrees),
                                   std::chars_format::fixed, decimals)
                         .ptr;
    std::string written(text, end);
    if (in_french) {
        written[written.find('.')] = ',';
    }
    return written + "°";
}

}  // namespace

std::string SiteText(bool in_french) {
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
