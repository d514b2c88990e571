// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's one observing site, fixed: 3.36 degrees east, 44.0 north.
#pragma once

#include <string>

namespace simulator {

inline constexpr double kSiteLongitudeDeg = -3.36;  // degrees, positive WEST
inline constexpr double kSiteLatitudeDeg = 44.0;    // degrees, north positive
// The decimals the site is given to, in its texts.
inline constexpr int kSiteLongitudeDecimals = 2;
inline constexpr int kSiteLatitudeDecimals = 1;

// "longitude 3,36° est, latitude 44,0° nord", or in English with a
// decimal point: the site as the help and the manual pages name it.
std::string SiteText(bool in_french);

}  // namespace simulator
