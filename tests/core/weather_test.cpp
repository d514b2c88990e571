// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weather.h"

#include <gtest/gtest.h>

namespace simulator {
namespace {

TEST(WeatherRandom, FirstTwentyDrawsOfARun) {
    // The weather of the first twenty day steps of every run, worked out
    // independently from the recurrence seed := seed * 134775813 + 1 mod 2^32,
    // draw := (seed * 10) >> 32, from seed 0 (a few lines of Python).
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

TEST(WeatherRandom, SkipMovesTheSeedAsThatManyDraws) {
    for (const std::uint32_t seed : {0u, 1u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
        for (const std::uint64_t draws : {0ull, 1ull, 2ull, 3ull, 39ull, 1000ull, 65537ull}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << draws << " draws");
            WeatherRandom stepped;
            stepped.set_seed(seed);
            for (std::uint64_t i = 0; i < draws; ++i) {
                stepped.Next(10);
            }
            WeatherRandom skipped;
            skipped.set_seed(seed);
            skipped.Skip(draws);
            EXPECT_EQ(skipped.seed(), stepped.seed());
        }
    }
    // The generator's period is 2^32: a full turn comes back to the seed.
    WeatherRandom turn;
    turn.set_seed(12345u);
    turn.Skip(1ull << 32);
    EXPECT_EQ(turn.seed(), 12345u);
}

TEST(WeatherRandom, BadWeatherIsEightAndNine) {
    for (int draw = 0; draw < kWeatherDrawRange; ++draw) {
        EXPECT_EQ(IsBadWeather(draw), draw == 8 || draw == 9) << draw;
    }
}

}  // namespace
}  // namespace simulator
