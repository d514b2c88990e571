// SPDX-License-Identifier: GPL-3.0-or-later
// A check of French typography in the texts the programs write: the space
// after « and before », ":", ";", "!" and "?" is a no-break one (U+00A0,
// or the narrow U+202F), never a plain space that a terminal or a page may
// break.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace test_support {

// The places of `text` where a plain space stands by one of those marks,
// each shown with a few characters around it; empty when there is none.
inline std::string PlainFrenchSpaces(std::string_view text) {
    constexpr std::array<std::string_view, 6> kFaults = {" :", " ;",      " !",
                                                         " ?", " \u00bb", "\u00ab "};
    std::string found;
    for (const std::string_view fault : kFaults) {
        for (std::size_t at = text.find(fault); at != std::string_view::npos;
             at = text.find(fault, at + 1)) {
            const std::size_t from = at < 12 ? 0 : at - 12;
            found += "[" + std::string(text.substr(from, at - from + fault.size() + 12)) + "] ";
        }
    }
    return found;
}

}  // namespace test_support
