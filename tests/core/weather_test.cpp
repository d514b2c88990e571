#include "app/core/weather.h"

#include <gtest/gtest.h>

namespace simulator {
namespace {

TEST(WeatherRandom, FirstTwentyDrawsOfARun) {
    // The weather of the first twenty day steps of every run.
    const int want[] = {0, 0, 8, 2, 2, 6, 3, 1, 3, 4, 0, 4, 0, 8, 0, 2, 9, 3, 7, 3};
    WeatherRandom random;
    for (int step = 0; step < 20; ++step) {
        EXPECT_EQ(random.Next(10), want[step]) << "step " << step + 1;
    }
}

TEST(WeatherRandom, RecurrenceWrapsModulo2To32AndScalesByTheHighWord) {
    WeatherRandom random;
    random.set_seed(0xFFFFFFFFu);
    // (2^32 - 1) * 134775813 + 1 modulo 2^32 = 2^32 - 134775812.
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.seed(), 4160191484u);
    random.set_seed(0xFFFFFFFFu);
    EXPECT_EQ(random.Next(2147483647), static_cast<int>((4160191484ull * 2147483647ull) >> 32));
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-5), 0);
}

}  // namespace
}  // namespace simulator
