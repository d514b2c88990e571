// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/wasm/field_picture.h"

#include <algorithm>
#include <cstring>

namespace web {
namespace {

struct Colour {
    std::uint8_t r, g, b;
};

// The window's background, the button face of its style.
constexpr Colour kButtonFace{239, 239, 239};
constexpr Colour kBlack{0, 0, 0};

constexpr Colour ColourOf(simulator::FillColour fill) {
    switch (fill) {
        case simulator::FillColour::kBlack:
            return {0, 0, 0};
        case simulator::FillColour::kWhite:
            return {255, 255, 255};
        case simulator::FillColour::kRed:
            return {255, 0, 0};
        case simulator::FillColour::kBlue:
            return {0, 0, 255};
    }
    return kBlack;
}

// The window's controls, left, top, width, height in the client area.
struct Rect {
    int left, top, width, height;
};
namespace layout = simulator::layout;
constexpr Rect RectOf(const layout::Control& c) {
    return {c.left, c.top, c.width, c.height};
}
constexpr Rect kField = RectOf(layout::kField);
constexpr Rect kCrossHairVertical = RectOf(layout::kCrossHairVertical);
constexpr Rect kCrossHairHorizontal = RectOf(layout::kCrossHairHorizontal);
constexpr int kSquareWidth = layout::kSquare.width;
constexpr int kSquareHeight = layout::kSquare.height;
constexpr int kJupiterImageWidth = layout::kJupiterImage.width;
constexpr int kJupiterImageHeight = layout::kJupiterImage.height;

class Canvas {
  public:
    explicit Canvas(std::span<std::uint8_t> pixels) : pixels_(pixels) {}

    // Pixels x0 .. x1 of row y, clipped to the client area.
    void Span(int y, int x0, int x1, Colour c) {
        if (y < 0 || y >= kClientHeight) {
            return;
        }
        x0 = std::max(x0, 0);
        x1 = std::min(x1, kClientWidth - 1);
        for (int x = x0; x <= x1; ++x) {
            Put(x, y, c.r, c.g, c.b);
        }
    }

    void Put(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = &pixels_[4 * (static_cast<std::size_t>(y) * kClientWidth + x)];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    }

    // A rectangle shape: the fill inside a 1-pixel black outline on its
    // bounds' outer pixels.
    void Shape(const Rect& r, Colour fill) {
        for (int y = r.top; y < r.top + r.height; ++y) {
            const bool edge_row = y == r.top || y == r.top + r.height - 1;
            if (edge_row) {
                Span(y, r.left, r.left + r.width - 1, kBlack);
                continue;
            }
            Span(y, r.left, r.left, kBlack);
            Span(y, r.left + 1, r.left + r.width - 2, fill);
            Span(y, r.left + r.width - 1, r.left + r.width - 1, kBlack);
        }
    }

    // A picture at (left, top), clipped to `width` x `height` of its own
    // pixels; transparent pixels leave what is under them.
    void Draw(const Picture& picture, int left, int top, int width, int height) {
        for (int py = 0; py < std::min(height, picture.height); ++py) {
            for (int px = 0; px < std::min(width, picture.width); ++px) {
                const int x = left + px;
                const int y = top + py;
                const std::uint8_t* s =
                    &picture.rgba[4 * (static_cast<std::size_t>(py) * picture.width + px)];
                if (x < 0 || y < 0 || x >= kClientWidth || y >= kClientHeight || s[3] == 0) {
                    continue;
                }
                Put(x, y, s[0], s[1], s[2]);
            }
        }
    }

  private:
    std::span<std::uint8_t> pixels_;
};

}  // namespace

void DrawField(const simulator::View& view, std::span<const DiscRow> disc, const Picture& jupiter,
               std::span<std::uint8_t> pixels) {
    Canvas canvas(pixels);
    canvas.Span(0, 0, kClientWidth - 1, kButtonFace);
    constexpr std::size_t kRowBytes = 4 * kClientWidth;
    for (std::size_t y = 1; y < kClientHeight; ++y) {
        std::memcpy(&pixels[y * kRowBytes], pixels.data(), kRowBytes);
    }
    // The controls bottom to top, as the window stacks them.
    const Colour field = ColourOf(view.field);
    for (const DiscRow& row : disc) {
        const int y = kField.top + row.y;
        canvas.Span(y, kField.left + row.outer_left, kField.left + row.outer_right, kBlack);
        if (row.fill_left <= row.fill_right) {
            canvas.Span(y, kField.left + row.fill_left, kField.left + row.fill_right, field);
        }
    }
    for (const simulator::ShapeView& square : view.squares) {
        if (square.place.visible) {
            canvas.Shape({square.place.left, square.place.top, kSquareWidth, kSquareHeight},
                         ColourOf(square.fill));
        }
    }
    canvas.Shape(kCrossHairVertical, ColourOf(view.cross_hair_vertical));
    canvas.Shape(kCrossHairHorizontal, ColourOf(view.cross_hair_horizontal));
    if (view.jupiter.visible) {
        canvas.Draw(jupiter, view.jupiter.left, view.jupiter.top, kJupiterImageWidth,
                    kJupiterImageHeight);
    }
}

}  // namespace web
