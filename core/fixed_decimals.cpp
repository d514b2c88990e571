// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fixed_decimals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace simulator {
namespace {

// WriteFixed<0> .. WriteFixed<9>, by their number of decimals.
template <int... Decimals>
constexpr auto FastWriters(std::integer_sequence<int, Decimals...>) {
    return std::array<std::size_t (*)(char*, double, char), sizeof...(Decimals)>{
        WriteFixed<Decimals>...};
}
constexpr auto kFastWriters = FastWriters(std::make_integer_sequence<int, 10>());

// A finite double's magnitude exactly, in decimal: the integer `digits`
// (no leading zeros, "0" for zero) times 10^-scale. A double is m x 2^e with
// an integer m below 2^53; for e < 0 that is m x 5^-e / 10^-e, so every
// double has a finite decimal expansion, at most 767 significant digits.
struct ExactDecimal {
    std::string digits;
    int scale = 0;
};

// An unsigned integer in base 10^9, least significant limb first.
class BigDecimal {
  public:
    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    // factor < 2^32, so that limb x factor + carry stays within 64 bits.
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
        }
    }

    std::string Digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

  private:
    static constexpr std::uint32_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

ExactDecimal ExactDecimalOf(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1), or 0
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (mantissa != 0 && mantissa % 2 == 0 && exponent < 0) {
        mantissa /= 2;
        ++exponent;
    }
    BigDecimal number(mantissa);
    if (mantissa == 0) {
        return {"0", 0};
    }
    constexpr int kPowerOfTwoStep = 29;   // 2^29 < 2^32
    constexpr int kPowerOfFiveStep = 13;  // 5^13 < 2^32
    constexpr std::uint32_t kFiveToThe13 = 1220703125;
    if (exponent >= 0) {
        for (int left = exponent; left > 0; left -= kPowerOfTwoStep) {
            number.Multiply(std::uint32_t{1} << std::min(left, kPowerOfTwoStep));
        }
        return {number.Digits(), 0};
    }
    int left = -exponent;
    for (; left >= kPowerOfFiveStep; left -= kPowerOfFiveStep) {
        number.Multiply(kFiveToThe13);
    }
    for (; left > 0; --left) {
        number.Multiply(5);
    }
    return {number.Digits(), -exponent};
}

// `digits` less its last `dropped` digits, rounded to nearest, ties to
// even. May come out one digit longer ("999" + "5" gives "1000"); an empty
// result is "0".
std::string RoundOff(const std::string& digits, std::size_t dropped) {
    if (dropped == 0) {
        return digits;
    }
    std::string padded = digits;
    if (padded.size() <= dropped) {
        padded.insert(0, dropped + 1 - padded.size(), '0');
    }
    const std::size_t cut = padded.size() - dropped;
    std::string kept = padded.substr(0, cut);
    const char first_dropped = padded[cut];
    const bool beyond_half = padded.find_first_not_of('0', cut + 1) != std::string::npos;
    const bool odd = (kept.back() - '0') % 2 == 1;
    if (first_dropped > '5' || (first_dropped == '5' && (beyond_half || odd))) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    return kept;
}

std::size_t WriteNonFinite(char* dest, double value) {
    const char* text =
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    const std::size_t size = std::strlen(text);
    std::memcpy(dest, text, size);
    return size;
}

}  // namespace

std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark) {
    if (decimals >= 0 && decimals < static_cast<int>(kFastWriters.size())) {
        return kFastWriters[static_cast<std::size_t>(decimals)](dest, value, decimal_mark);
    }
    return WriteFixedExact(dest, value, decimals, decimal_mark);
}

std::size_t WriteFixedExact(char* dest, double value, int decimals, char decimal_mark) {
    if (!std::isfinite(value)) {
        return WriteNonFinite(dest, value);
    }
    decimals = std::clamp(decimals, 0, kMostFixedDecimals);
    const ExactDecimal exact = ExactDecimalOf(std::fabs(value));
    std::string scaled =
        exact.scale > decimals
            ? RoundOff(exact.digits, static_cast<std::size_t>(exact.scale - decimals))
            : exact.digits + std::string(static_cast<std::size_t>(decimals - exact.scale), '0');
    const std::size_t width =
        static_cast<std::size_t>(decimals) + 1;  // at least "0" before the mark
    if (scaled.size() < width) {
        scaled.insert(0, width - scaled.size(), '0');
    }
    char* p = dest;
    // A value that rounds to zero has no sign.
    if (std::signbit(value) && scaled.find_first_not_of('0') != std::string::npos) {
        *p++ = '-';
    }
    const std::size_t whole = scaled.size() - static_cast<std::size_t>(decimals);
    p = std::copy_n(scaled.data(), whole, p);
    if (decimals > 0) {
        *p++ = decimal_mark;
        p = std::copy(scaled.begin() + static_cast<std::ptrdiff_t>(whole), scaled.end(), p);
    }
    return static_cast<std::size_t>(p - dest);
}

SignificantDigits RoundToSignificant(double value, int count) {
    const ExactDecimal exact = ExactDecimalOf(std::fabs(value));
    const auto wanted = static_cast<std::size_t>(std::max(count, 1));
    if (exact.digits == "0") {
        return {std::string(wanted, '0'), 0};
    }
    int exponent = static_cast<int>(exact.digits.size()) - 1 - exact.scale;
    std::string digits = exact.digits.size() > wanted
                             ? RoundOff(exact.digits, exact.digits.size() - wanted)
                             : exact.digits + std::string(wanted - exact.digits.size(), '0');
    if (digits.size() > wanted) {  // rounded up to the next power of ten
        digits.pop_back();
        ++exponent;
    }
    return {digits, exponent};
}

FixedText::FixedText(double value, int decimals, char decimal_mark)
    : size(WriteFixed(text, value, decimals, decimal_mark)) {}

}  // namespace simulator
