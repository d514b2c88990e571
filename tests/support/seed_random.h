// SPDX-License-Identifier: GPL-3.0-or-later
// SplitMix64: small, fast and the same everywhere, so that a seed names one
// sequence of events on every machine.
#pragma once

#include <cstdint>

namespace test_support {

class SeedRandom {
  public:
    explicit SeedRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1, for n >= 1.
    std::int64_t Below(std::int64_t n) {
        return static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(n));
    }

  private:
    std::uint64_t state_;
};

}  // namespace test_support
