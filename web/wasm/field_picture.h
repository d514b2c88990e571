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
#include <optional>
#include <span>
#include <vector>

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

// A rectangle of the client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Draws the field of `view` into `pixels` (kClientWidth x kClientHeight,
// RGBA): the whole client area is painted, the window's background first.
// `jupiter` is Jupiter's picture, drawn where the view places Image1.
void DrawField(const simulator::View& view, std::span<const DiscRow> disc, const Picture& jupiter,
               std::span<std::uint8_t> pixels);

// The field kept drawn from one View to the next: each drawing paints again
// only the rectangles where the bodies were and now are (the whole client
// area the first time and when a colour changes), and names them, so that
// the page copies only those to its canvas. The pixels are always those
// DrawField paints for the same View.
class FieldPainter {
  public:
    FieldPainter(std::span<const DiscRow> disc, const Picture& jupiter)
        : disc_(disc), jupiter_(jupiter) {}

    // The rectangles painted again for `view`, none when it shows what the
    // last drawing showed.
    std::span<const Rect> Draw(const simulator::View& view);

    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // The rectangles of the last drawing.
    std::span<const Rect> changes() const { return changed_; }

  private:
    // What the field shows of a View.
    struct Scene {
        simulator::FillColour field;
        simulator::FillColour cross_hair_vertical;
        simulator::FillColour cross_hair_horizontal;
        std::array<simulator::ShapeView, simulator::kSatelliteCount> squares;
        simulator::ControlPlace jupiter;

        friend bool operator==(const Scene&, const Scene&) = default;
    };
    static Scene SceneOf(const simulator::View& view);
    void ChangedRects(const Scene& was, const Scene& is);

    std::span<const DiscRow> disc_;
    Picture jupiter_;
    std::array<std::uint8_t, 4 * kClientWidth * kClientHeight> pixels_{};
    std::optional<Scene> drawn_;
    std::vector<Rect> changed_;
};

}  // namespace web
