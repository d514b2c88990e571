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
constexpr Rect kClientArea{0, 0, kClientWidth, kClientHeight};

constexpr int Right(const Rect& r) {
    return r.left + r.width;
}
constexpr int Bottom(const Rect& r) {
    return r.top + r.height;
}

// The part of `r` inside `clip`, of zero width or height when none is.
constexpr Rect Intersection(const Rect& r, const Rect& clip) {
    const int left = std::max(r.left, clip.left);
    const int top = std::max(r.top, clip.top);
    return {left, top, std::max(0, std::min(Right(r), Right(clip)) - left),
            std::max(0, std::min(Bottom(r), Bottom(clip)) - top)};
}

constexpr bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// The smallest rectangle holding both.
constexpr Rect Union(const Rect& a, const Rect& b) {
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(Right(a), Right(b)) - left, std::max(Bottom(a), Bottom(b)) - top};
}

// Paints the client area's pixels inside a clip rectangle only.
class Canvas {
  public:
    Canvas(std::span<std::uint8_t> pixels, const Rect& clip)
        : pixels_(pixels), clip_(Intersection(clip, kClientArea)) {}

    // Pixels x0 .. x1 of row y, clipped.
    void Span(int y, int x0, int x1, Colour c) {
        if (y < clip_.top || y >= Bottom(clip_)) {
            return;
        }
        x0 = std::max(x0, clip_.left);
        x1 = std::min(x1, Right(clip_) - 1);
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
                if (x < clip_.left || y < clip_.top || x >= Right(clip_) || y >= Bottom(clip_) ||
                    s[3] == 0) {
                    continue;
                }
                Put(x, y, s[0], s[1], s[2]);
            }
        }
    }

    // The window's background over the whole clip rectangle: its first
    // row painted, the others copied from it.
    void Background() {
        if (Empty(clip_)) {
            return;
        }
        Span(clip_.top, clip_.left, Right(clip_) - 1, kButtonFace);
        const std::size_t bytes = 4 * static_cast<std::size_t>(clip_.width);
        const std::uint8_t* first = &pixels_[Offset(clip_.left, clip_.top)];
        for (int y = clip_.top + 1; y < Bottom(clip_); ++y) {
            std::memcpy(&pixels_[Offset(clip_.left, y)], first, bytes);
        }
    }

  private:
    static std::size_t Offset(int x, int y) {
        return 4 * (static_cast<std::size_t>(y) * kClientWidth + static_cast<std::size_t>(x));
    }

    std::span<std::uint8_t> pixels_;
    Rect clip_;
};

// The client area's part under a body of `width` x `height` pixels at
// `place`; none when it is hidden.
constexpr Rect Covered(const simulator::ControlPlace& place, int width, int height) {
    return place.visible ? Intersection({place.left, place.top, width, height}, kClientArea)
                         : Rect{};
}

// The field of `view` inside `clip`.
void Paint(const simulator::View& view, std::span<const DiscRow> disc, const Picture& jupiter,
           std::span<std::uint8_t> pixels, const Rect& clip) {
    Canvas canvas(pixels, clip);
    canvas.Background();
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

}  // namespace

void DrawField(const simulator::View& view, std::span<const DiscRow> disc, const Picture& jupiter,
               std::span<std::uint8_t> pixels) {
    Paint(view, disc, jupiter, pixels, kClientArea);
}

FieldPainter::Scene FieldPainter::SceneOf(const simulator::View& view) {
    return {view.field, view.cross_hair_vertical, view.cross_hair_horizontal, view.squares,
            view.jupiter};
}

std::span<const Rect> FieldPainter::Draw(const simulator::View& view) {
    const Scene scene = SceneOf(view);
    changed_.clear();
    if (!drawn_) {
        changed_.push_back(kClientArea);
    } else if (*drawn_ != scene) {
        ChangedRects(*drawn_, scene);
    }
    for (const Rect& rect : changed_) {
        Paint(view, disc_, jupiter_, pixels_, rect);
    }
    drawn_ = scene;
    return changed_;
}

// A colour that changes repaints everything; a body that moves, appears,
// hides or changes colour repaints where it was and where it is (one
// rectangle when the two touch).
void FieldPainter::ChangedRects(const Scene& was, const Scene& is) {
    if (was.field != is.field || was.cross_hair_vertical != is.cross_hair_vertical ||
        was.cross_hair_horizontal != is.cross_hair_horizontal) {
        changed_.push_back(kClientArea);
        return;
    }
    const auto moved = [this](const Rect& before, const Rect& after) {
        const Rect around_before{before.left - 1, before.top - 1, before.width + 2,
                                 before.height + 2};
        if (!Empty(before) && !Empty(after) && !Empty(Intersection(after, around_before))) {
            changed_.push_back(Union(before, after));
            return;
        }
        for (const Rect& r : {before, after}) {
            if (!Empty(r)) {
                changed_.push_back(r);
            }
        }
    };
    for (std::size_t i = 0; i < is.squares.size(); ++i) {
        if (was.squares[i] != is.squares[i]) {
            moved(Covered(was.squares[i].place, kSquareWidth, kSquareHeight),
                  Covered(is.squares[i].place, kSquareWidth, kSquareHeight));
        }
    }
    if (was.jupiter != is.jupiter) {
        moved(Covered(was.jupiter, kJupiterImageWidth, kJupiterImageHeight),
              Covered(is.jupiter, kJupiterImageWidth, kJupiterImageHeight));
    }
}

}  // namespace web
