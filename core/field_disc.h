// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a circle shape as the window paints it: the largest circle
// centred in the shape's bounds, a 1-pixel outline drawn as a line drawer
// draws it (one pixel per column where the curve runs flatter than 45
// degrees, one per row where it runs steeper, each at the nearest pixel),
// and the fill inside the outline. The page's field is drawn from these
// rows; a test of the window checks that its circle shape paints exactly
// them.
#pragma once

#include <cstdint>
#include <vector>

namespace simulator {

// One row of the circle, in the shape's own pixels: the outline from
// outer_left to outer_right, the fill from fill_left to fill_right inside it
// (none when fill_left > fill_right).
struct DiscRow {
    std::int16_t y;
    std::int16_t outer_left;
    std::int16_t outer_right;
    std::int16_t fill_left;
    std::int16_t fill_right;

    friend bool operator==(const DiscRow&, const DiscRow&) = default;
};

// The rows of the circle in bounds of `width` x `height`, top to bottom.
// The diameter, the smaller of the two, must be odd (the centre then falls
// on a pixel), as the telescope field's is.
std::vector<DiscRow> CircleRows(int width, int height);

}  // namespace simulator
