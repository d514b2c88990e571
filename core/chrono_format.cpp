// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chrono_format.h"

#include <cmath>

#include "core/fixed_decimals.h"

namespace simulator {

std::string FormatThreeDecimals(double seconds) {
    if (!std::isfinite(seconds)) {
        return std::isnan(seconds) ? "nan" : (seconds < 0 ? "-inf" : "inf");
    }
    // 15 significant digits d.dddddddddddddd x 10^exponent, written without
    // the C library, whose decimal mark is a comma on a French desktop.
    const auto [digits, exponent] = RoundToSignificant(seconds, 15);

    // Integer count of thousandths, as decimal digits, rounded half up.
    const int kept = exponent + 1 + 3;  // digits before the rounding position
    std::string thousandths;
    if (kept >= 0) {
        thousandths = digits.substr(0, static_cast<std::size_t>(kept < 15 ? kept : 15));
        thousandths.append(static_cast<std::size_t>(kept > 15 ? kept - 15 : 0), '0');
        const bool round_up = kept < 15 && digits[static_cast<std::size_t>(kept)] >= '5';
        if (round_up) {
            int i = static_cast<int>(thousandths.size()) - 1;
            for (; i >= 0 && thousandths[static_cast<std::size_t>(i)] == '9'; --i) {
                thousandths[static_cast<std::size_t>(i)] = '0';
            }
            if (i >= 0) {
                ++thousandths[static_cast<std::size_t>(i)];
            } else {
                thousandths.insert(thousandths.begin(), '1');
            }
        }
    }
    if (thousandths.size() < 4) {
        thousandths.insert(0, 4 - thousandths.size(), '0');
    }
    const std::size_t point = thousandths.size() - 3;
    std::string text = thousandths.substr(0, point) + "." + thousandths.substr(point);
    const bool negative = seconds < 0 && text.find_first_not_of("0.") != std::string::npos;
    return negative ? "-" + text : text;
}

}  // namespace simulator
