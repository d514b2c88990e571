// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_disc.h"

#include <algorithm>
#include <cmath>

namespace simulator {
namespace {

// The curve's other coordinate at `offset` from the centre, to the nearest
// pixel: r² − offset² is a whole number and never the square of a half.
int NearestOnCircle(int radius, int offset) {
    return static_cast<int>(
        std::lround(std::sqrt(static_cast<double>(radius * radius - offset * offset))));
}

}  // namespace

std::vector<DiscRow> CircleRows(int width, int height) {
    const int diameter = std::min(width, height);
    const int radius = (diameter - 1) / 2;
    const int centre_x = (width - diameter) / 2 + radius;
    const int centre_y = (height - diameter) / 2 + radius;
    // Per distance from the centre row, the outline's nearest and farthest
    // columns from the centre column, over one quadrant.
    std::vector<int> nearest(radius + 1, radius + 1);
    std::vector<int> farthest(radius + 1, -1);
    const auto plot = [&](int dx, int dy) {
        nearest[dy] = std::min(nearest[dy], dx);
        farthest[dy] = std::max(farthest[dy], dx);
    };
    for (int d = 0; d <= radius; ++d) {
        const int other = NearestOnCircle(radius, d);
        if (other >= d) {
            plot(d, other);  // flatter than 45 degrees: one pixel per column
            plot(other, d);  // steeper: one pixel per row
        }
    }
    std::vector<DiscRow> rows;
    rows.reserve(diameter);
    for (int y = centre_y - radius; y <= centre_y + radius; ++y) {
        const int dy = std::abs(y - centre_y);
        rows.push_back({static_cast<std::int16_t>(y),
                        static_cast<std::int16_t>(centre_x - farthest[dy]),
                        static_cast<std::int16_t>(centre_x + farthest[dy]),
                        static_cast<std::int16_t>(centre_x - nearest[dy] + 1),
                        static_cast<std::int16_t>(centre_x + nearest[dy] - 1)});
    }
    return rows;
}

}  // namespace simulator
