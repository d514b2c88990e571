// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/zoom.h"
#include "core/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace simulator {
namespace {

TEST(ParseZoom, WholeNumbersFromOneToTheLargest) {
    for (int zoom = kDefaultZoom; zoom <= kLargestZoom; ++zoom) {
        EXPECT_EQ(ParseZoom(std::to_string(zoom)), zoom);
    }
    EXPECT_EQ(ParseZoom("02"), 2);
}

TEST(ParseZoom, AnyOtherTextIsRefused) {
    const char* const refused[] = {"",   "0",  "5",   "-1", "+2", " 2",  "2 ",        "2.0",
                                   "2x", "x2", "1e1", "10", "٢",  "two", "4294967298"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseZoom(text).has_value());
    }
}

TEST(ZoomRefusal, NamesTheValueAndTheExpectedForm) {
    EXPECT_EQ(ZoomRefusal("5", "--zoom 2"),
              "« 5 » n'est pas un zoom ; attendu un entier de 1 à 4, par exemple --zoom 2"_fr);
    // A value that is not text stays one printable line.
    EXPECT_EQ(ZoomRefusal("\n\xff", "zoom=2"), ZoomRefusal("??", "zoom=2"));
}

TEST(FullScreenZoom, LargestWholeZoomFromTwoElseTheLargestThatFits) {
    // The window with its menu bar, design pixels.
    constexpr int kWidth = 572;
    constexpr int kHeight = 424;
    const struct {
        int screen_width, screen_height;
        double zoom;
    } screens[] = {
        {1024, 768, 1024.0 / kWidth},  // projector: 2 does not fit, the width decides
        {1280, 800, 800.0 / kHeight},  // projector: 2 does not fit, the height decides
        {800, 600, 800.0 / kWidth},    // no more than 1.40
        {640, 400, 400.0 / kHeight},   // smaller than the window: all of it, smaller
        {1920, 1080, 2},               // 2.55 would fit, but 2 is whole
        {2560, 1440, 3},
        {3840, 2160, 5},
        {kWidth * 2, kHeight * 2, 2},  // exactly
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.screen_width) + " x " +
                     std::to_string(screen.screen_height));
        const double zoom =
            FullScreenZoom(screen.screen_width, screen.screen_height, kWidth, kHeight);
        EXPECT_DOUBLE_EQ(zoom, screen.zoom);
        EXPECT_LE(kWidth * zoom, screen.screen_width);
        EXPECT_LE(kHeight * zoom, screen.screen_height);
    }
}

}  // namespace
}  // namespace simulator
