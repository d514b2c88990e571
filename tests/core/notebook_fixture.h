// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook of `count` nights with every kind of cell: sides, units,
// distances with decimals, lost nights and empty cells. The same for a
// test and for the helper program that saves it in a loop.
#pragma once

#include "core/notebook.h"

namespace simulator::notebook::testing_support {

inline const GroupKey kGroup{2, {2026, 3, 20, 21, 0, 0}};

inline Notebook FilledNotebook(int count) {
    std::vector<Night> nights;
    const std::int64_t start = ToSeconds(kGroup.start);
    for (int n = 0; n < count; ++n) {
        Night night;
        night.instant = FromSeconds(start + n * kSecondsPerDay);
        night.sky = n % 5 == 3 ? Sky::kBadWeather : Sky::kClear;
        if (night.sky == Sky::kClear) {
            for (std::size_t s = 0; s < kSatelliteCount; ++s) {
                const int k = n * 4 + static_cast<int>(s);
                Measure& m = night.measures[s];
                m.side = k % 3 == 0 ? Side::kNone : k % 3 == 1 ? Side::kEast : Side::kWest;
                m.unit = static_cast<Unit>(k % 3);
                if (k % 7 != 0) {
                    m.distance = (k % 23) + (k % 8) * 0.125;
                }
            }
        }
        nights.push_back(night);
    }
    return Notebook(kGroup, nights);
}

}  // namespace simulator::notebook::testing_support
