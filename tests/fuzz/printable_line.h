// SPDX-License-Identifier: GPL-3.0-or-later
// The property every refusal of jupiter-ephem keeps: one short line that a
// terminal prints as it is, in well-formed UTF-8, with no control character.
#pragma once

#include <cstddef>
#include <string_view>

namespace fuzzing {

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
inline std::size_t CharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Non-empty, at most `max_bytes`, well-formed UTF-8 with no C0 or C1 control
// character, no DEL and no line or paragraph separator.
inline bool IsOnePrintableLine(std::string_view text, std::size_t max_bytes) {
    if (text.empty() || text.size() > max_bytes) {
        return false;
    }
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            return false;
        }
        const std::string_view c = text.substr(0, length);
        const auto lead = static_cast<unsigned char>(c[0]);
        if ((length == 1 && (lead < 0x20 || lead == 0x7F)) ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(c[1]) <= 0x9F) ||
            c == "\u2028" || c == "\u2029") {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace fuzzing
