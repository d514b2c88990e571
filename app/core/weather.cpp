/*
 * Turns a wrapping 32-bit seed into bounded draws, with a 64-bit product so that the scaling
 * cannot overflow.
 */
#include "app/core/weather.h"

namespace simulator {

int WeatherRandom::Next(int range) {
    seed_ = seed_ * 134775813u + 1u;
    if (range <= 0) {
        return 0;
    }
    const std::uint64_t scaled =
        static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range);
    return static_cast<int>(scaled >> 32);
}

}  // namespace simulator
