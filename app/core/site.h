// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's one observing site, fixed: 3.36 degrees east, 44.0 north.
#pragma once

namespace simulator {

inline constexpr double kSiteLongitudeDeg = -3.36;  // degrees, positive WEST
inline constexpr double kSiteLatitudeDeg = 44.0;    // degrees, north positive

}  // namespace simulator
