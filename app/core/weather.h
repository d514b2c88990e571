// The day-step mode's weather: a linear congruential generator whose draws
// decide which nights are clouded over. The sequence is fixed (seed 0 at
// program start), so a class sees the same weather every run.
#pragma once

#include <cstdint>

namespace simulator {

class WeatherRandom {
  public:
    // A draw in 0 .. range-1, for range >= 1 (a range of 0 or less gives 0,
    // though the seed still advances): seed := seed * 134775813 + 1 modulo
    // 2^32, then (seed * range) / 2^32.
    int Next(int range);

    std::uint32_t seed() const { return seed_; }
    void set_seed(std::uint32_t seed) { seed_ = seed; }

  private:
    std::uint32_t seed_ = 0;
};

}  // namespace simulator
