// SPDX-License-Identifier: GPL-3.0-or-later
// The page's field kept drawn from View to View: after any run of changes
// its pixels are those of a whole drawing, and the rectangles it names hold
// every pixel that changed.
#include "web/wasm/field_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace web {
namespace {

using simulator::FillColour;

// A disc of the field's size (not the window's own rows, which the page
// takes from the window): a filled circle of radius 150 with its outline.
std::vector<DiscRow> Disc() {
    std::vector<DiscRow> rows;
    // The rows are centred on y = 168, so those from 18 to 318 carry the circle and the 18 above
    // and below it add nothing to the list.
    for (int y = 0; y < 337; ++y) {
        const int dy = y - 168;
        if (std::abs(dy) > 150) {
            continue;
        }
        int half = 0;
        // Grows to the largest whole half-width still inside the circle: 150 on the centre row,
        // 120 at dy = 90 (120² + 90² = 150²), and 0 at dy = ±150.
        while ((half + 1) * (half + 1) + dy * dy <= 150 * 150) {
            ++half;
        }
        const auto row = [](int v) { return static_cast<std::int16_t>(v); };
        // The last two columns lie one pixel inside the first two. On the top and bottom rows half
        // is 0, which makes them 205 and 203, a range with nothing in it.
        rows.push_back(
            {row(y), row(204 - half), row(204 + half), row(205 - half), row(203 + half)});
    }
    return rows;
}

// A 15 x 14 picture with transparent corners.
std::vector<std::uint8_t> JupiterPixels() {
    std::vector<std::uint8_t> rgba(4 * 15 * 14);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 15; ++x) {
            std::uint8_t* p = &rgba[4 * (y * 15 + x)];
            p[0] = static_cast<std::uint8_t>(10 * x);
            p[1] = static_cast<std::uint8_t>(15 * y);
            p[2] = 99;
            // Alpha is 0 in the 2 x 2 block at the top left and 255 elsewhere, so a drawing has to
            // show the field through those four pixels.
            p[3] = (x < 2 && y < 2) ? 0 : 255;
        }
    }
    return rgba;
}

// Members are initialised in the order they are declared: the disc and the pixels must stay above
// the picture, and the picture above the painter built from it.
struct Fixture {
    std::vector<DiscRow> disc = Disc();
    std::vector<std::uint8_t> jupiter_pixels = JupiterPixels();
    Picture jupiter{15, 14, jupiter_pixels};
    FieldPainter painter{disc, jupiter};

    // Copies the rectangles into a vector, since a span has no equality operator for EXPECT_EQ to
    // use.
    std::vector<Rect> Changes(const simulator::View& view) {
        const std::span<const Rect> changed = painter.Draw(view);
        return {changed.begin(), changed.end()};
    }

    // The reference picture: drawn from nothing into a new buffer, so it owes nothing to earlier
    // Views.
    std::vector<std::uint8_t> Whole(const simulator::View& view) const {
        std::vector<std::uint8_t> pixels(4 * kClientWidth * kClientHeight);
        DrawField(view, disc, jupiter, pixels);
        return pixels;
    }
};

// Right and bottom edges are exclusive: a rectangle at left 319 of width 6 holds columns 319 to
// 324.
bool Inside(const std::span<const Rect> rects, int x, int y) {
    for (const Rect& r : rects) {
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
            return true;
        }
    }
    return false;
}

TEST(FieldPainter, AfterAnyChangesIsTheWholeDrawingAndNamesWhatChanged) {
    Fixture f;
    simulator::View view;
    // The fixed seed repeats the same 400 steps on each run. The plain remainder keeps them the
    // same with another standard library too, which a distribution would not.
    std::mt19937 random(28);
    const auto draw = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const FillColour colours[] = {FillColour::kBlack, FillColour::kWhite, FillColour::kRed,
                                  FillColour::kBlue};
    std::vector<std::uint8_t> before(4 * kClientWidth * kClientHeight);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // Mostly drifts of a pixel or two, as Timer3 makes them; now and then
        // a jump, a body hidden or shown (also across the client area's
        // edges), or a colour changed.
        for (simulator::ControlPlace* place :
             {&view.jupiter, &view.squares[0].place, &view.squares[1].place, &view.squares[2].place,
              &view.squares[3].place}) {
            // Ten draws in twelve fall to the default, a drift of 0 to 2 pixels left and of at
            // most one up or down.
            switch (draw(12)) {
                case 0:
                    place->visible = !place->visible;
                    break;
                case 1:
                    place->left = draw(600) - 20;
                    place->top = draw(440) - 20;
                    break;
                default:
                    place->left -= draw(3);
                    place->top += draw(3) - 1;
            }
        }
        if (draw(20) == 0) {
            view.squares[static_cast<std::size_t>(draw(4))].fill = colours[draw(4)];
        }
        if (draw(60) == 0) {
            view.field = colours[draw(4)];
        }
        if (draw(80) == 0) {
            view.cross_hair_vertical = colours[draw(4)];
        }
        if (draw(80) == 0) {
            view.cross_hair_horizontal = colours[draw(4)];
        }
        const std::span<const Rect> changed = f.painter.Draw(view);
        const std::vector<std::uint8_t> whole = f.Whole(view);
        const std::span<const std::uint8_t> kept = f.painter.pixels();
        // With both ends given, std::equal compares the lengths as well as the bytes.
        ASSERT_TRUE(std::equal(kept.begin(), kept.end(), whole.begin(), whole.end()));
        for (int y = 0; y < kClientHeight; ++y) {
            for (int x = 0; x < kClientWidth; ++x) {
                const std::size_t i = 4 * (static_cast<std::size_t>(y) * kClientWidth + x);
                // Step 0 is left out because there is no earlier drawing to compare with. The
                // check goes one way: a rectangle may hold unchanged pixels here, and the next
                // test pins the exact rectangles.
                if (step > 0 && std::memcmp(&before[i], &whole[i], 4) != 0) {
                    ASSERT_TRUE(Inside(changed, x, y))
                        << "(" << x << ", " << y << ") changed unnamed";
                }
            }
        }
        before = whole;
    }
}

// The lists are compared in order as well as in content: the square's rectangles come before
// Jupiter's.
TEST(FieldPainter, RepaintsOnlyWhatMoved) {
    Fixture f;
    simulator::View view;
    view.jupiter = {300, 160, true};
    view.squares[1].place = {320, 170, true};
    EXPECT_EQ(f.Changes(view), (std::vector<Rect>{{0, 0, kClientWidth, kClientHeight}}));
    EXPECT_EQ(f.Changes(view), std::vector<Rect>{}) << "nothing changed";

    view.jupiter.left -= 1;
    view.squares[1].place.left -= 1;
    // A move of one pixel gives one rectangle around both places: the square's columns 320 to 324
    // become 319 to 324, hence width 6. Jupiter's rectangle is 15 high although its picture has 14
    // rows.
    EXPECT_EQ(f.Changes(view), (std::vector<Rect>{{319, 170, 6, 5}, {299, 160, 16, 15}}));

    view.squares[1].place = {200, 100, true};
    view.jupiter.visible = false;
    // Places far apart stay two rectangles, the old one first, instead of one large one between
    // them. The hidden Jupiter names just the place it left.
    EXPECT_EQ(f.Changes(view),
              (std::vector<Rect>{{319, 170, 5, 5}, {200, 100, 5, 5}, {299, 160, 15, 15}}));

    view.field = FillColour::kBlue;
    EXPECT_EQ(f.Changes(view), (std::vector<Rect>{{0, 0, kClientWidth, kClientHeight}}));
}

}  // namespace
}  // namespace web
