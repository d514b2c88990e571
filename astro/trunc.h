// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions of reals to integers by truncation toward zero, defined for
// every double: values beyond the target range saturate at its ends and NaN
// gives 0, where a plain cast would be undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace astro {

inline int TruncToInt32(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (x <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(x);
}

inline std::int64_t TruncToInt64(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= 9223372036854775807.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (x <= -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(x);
}

}  // namespace astro
