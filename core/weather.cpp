// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weather.h"

#include "core/message_text.h"

namespace simulator {
namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::uint32_t kIncrement = 1u;

}  // namespace

int WeatherRandom::Next(int range) {
    // The seed moves before the range is tested, so every call uses up exactly one step, which is
    // what Skip counts on.
    seed_ = seed_ * kMultiplier + kIncrement;
    if (range <= 0) {
        return 0;
    }
    // The product needs 64 bits. Its upper half is always below range: a seed of 2147483648 with
    // range 10 gives 5.
    const std::uint64_t scaled =
        static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range);
    return static_cast<int>(scaled >> 32);
}

// n steps of s := a s + c are one step of s := A s + C with A = a^n and
// C = c (a^(n-1) + ... + 1), built from the binary digits of n; unsigned
// arithmetic wraps modulo 2^32 as the generator does.
void WeatherRandom::Skip(std::uint64_t draws) {
    std::uint32_t multiplier = kMultiplier;
    std::uint32_t increment = kIncrement;
    std::uint32_t total_multiplier = 1u;
    std::uint32_t total_increment = 0u;
    while (draws > 0) {
        if (draws & 1u) {
            total_multiplier *= multiplier;
            total_increment = total_increment * multiplier + increment;
        }
        // Doubles the stride: two steps of s := m s + i make m² s + (m + 1) i. The increment comes
        // first because it needs the multiplier before squaring.
        increment = (multiplier + 1u) * increment;
        multiplier *= multiplier;
        draws >>= 1;
    }
    seed_ = total_multiplier * seed_ + total_increment;
}

DayStepNights::DayStepNights(std::uint32_t seed, std::uint64_t first_night) : night_(first_night) {
    random_.set_seed(seed);
    // Night k uses draw k, so starting at night 3 skips 2 draws. The test keeps 0 - 1 from
    // wrapping to a huge count.
    random_.Skip(first_night > 0 ? first_night - 1 : 0);
}

bool DayStepNights::NextIsLost() {
    // Night 0 stops at the first operand and takes no draw; the night number advances either way.
    return night_++ > 0 && IsBadWeather(random_.Next(kWeatherDrawRange));
}

std::optional<std::uint32_t> ParseWeatherSeed(std::string_view text, std::string& error) {
    static const std::string kExpected = "attendu un entier de 0 à 4294967295";
    const std::string quoted = GuillemetQuoted(text);
    // A lone "-" is not taken as negative and fails as a non-number; "-0" is refused as negative.
    const bool negative = text.size() > 1 && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    bool all_digits = !digits.empty();
    for (const char c : digits) {
        all_digits = all_digits && c >= '0' && c <= '9';
    }
    if (!all_digits) {
        error = quoted + " n'est pas une graine ; "_fr + kExpected;
        return std::nullopt;
    }
    if (negative) {
        error = quoted + " est négatif ; "_fr + kExpected;
        return std::nullopt;
    }
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps value within 32 bits before the next multiplication, so a
        // text of any length cannot overflow it.
        if (value > 0xFFFFFFFFu) {
            error = quoted + " dépasse 4294967295 ; "_fr + kExpected;
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace simulator
