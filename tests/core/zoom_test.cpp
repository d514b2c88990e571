// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/zoom.h"
#include "app/core/message_text.h"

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
    EXPECT_EQ(ZoomRefusal("5"),
              "« 5 » n'est pas un zoom ; attendu un entier de 1 à 4, par exemple --zoom 2"_fr);
    // A value that is not text stays one printable line.
    EXPECT_EQ(ZoomRefusal("\n\xff"), ZoomRefusal("??"));
}

}  // namespace
}  // namespace simulator
