// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a text at every separator, as the CSV and table checks read rows.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace test_support
