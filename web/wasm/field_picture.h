// SPDX-License-Identifier: GPL-3.0-or-later
// The telescope field as the page draws it: the window's client area,
// 572 x 407 RGBA pixels, with what the window paints under its controls
// (the field's disc, the satellites' squares, the cross-hair, Jupiter's
// picture) on the window's background, each to the pixel as the Qt window
// paints it. The texts and the controls are the page's HTML elements, laid
// over this picture in the window's order.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/field_disc.h"
#include "core/layout.h"
#include "core/simulator.h"

namespace web {

using simulator::layout::kClientHeight;
using simulator::layout::kClientWidth;

// One row of the field's disc as the window's circle shape draws it.
using simulator::DiscRow;

// A picture's pixels, row by row, four bytes R, G, B, A each.
struct Picture {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba;
};

// Draws the field of `view` into `pixels` (kClientWidth x kClientHeight,
// RGBA): the whole client area is painted, the window's background first.
// `jupiter` is Jupiter's picture, drawn where the view places Image1.
void DrawField(const simulator::View& view, std::span<const DiscRow> disc, const Picture& jupiter,
               std::span<std::uint8_t> pixels);

}  // namespace web
