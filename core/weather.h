// SPDX-License-Identifier: GPL-3.0-or-later
// The day-step mode's weather: a linear congruential generator whose draws
// decide which nights are clouded over. The sequence is fixed by its seed
// (0 unless the user chose one at start-up), so a class sees the same
// weather every run, and jupiter-ephem --seed gives the same nights.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator {

class WeatherRandom {
  public:
    // A draw in 0 .. range-1, for range >= 1 (a range of 0 or less gives 0,
    // though the seed still advances): seed := seed * 134775813 + 1 modulo
    // 2^32, then (seed * range) / 2^32.
    int Next(int range);

    // Moves the seed on as `draws` calls of Next would, in log2(draws) steps.
    void Skip(std::uint64_t draws);

    std::uint32_t seed() const { return seed_; }
    void set_seed(std::uint32_t seed) { seed_ = seed; }

  private:
    std::uint32_t seed_ = 0;
};

// Each day step draws from 0 to 9; 8 and 9 (one night in five) are bad
// weather, when Jupiter cannot be observed.
inline constexpr int kWeatherDrawRange = 10;
inline constexpr int kFirstBadWeatherDraw = 8;
inline constexpr bool IsBadWeather(int draw) {
    return draw >= kFirstBadWeatherDraw;
}

// The nights of a run of day steps started with `seed`: night 0 is the one
// shown on entering "1 jour / pas", with no draw, and is never lost; night k
// is the k-th click on " + 1 jour", lost when its draw is bad weather.
class DayStepNights {
  public:
    // Ready to tell night `first_night` and the ones after it.
    DayStepNights(std::uint32_t seed, std::uint64_t first_night);
    // Whether the next night is lost.
    bool NextIsLost();

  private:
    WeatherRandom random_;
    std::uint64_t night_;
};

// A weather seed as the user writes it: decimal digits, 0 to 4294967295.
// On failure `error` gets a French sentence naming the text and the
// expected form.
std::optional<std::uint32_t> ParseWeatherSeed(std::string_view text, std::string& error);

}  // namespace simulator
