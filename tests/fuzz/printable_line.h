// SPDX-License-Identifier: GPL-3.0-or-later
// The property every refusal of jupiter-ephem keeps: one short line that a
// terminal prints as it is, in well-formed UTF-8, with no control character.
#pragma once

#include <cstddef>
#include <string_view>

namespace fuzzing {

// Decodes the character at the start of `text` by its code point, as a
// check independent of the program's own reading of UTF-8: its length in
// bytes (0 if it is not well formed: a stray or missing continuation byte,
// an overlong form, a surrogate, beyond U+10FFFF) and the code point.
inline std::size_t DecodeCharacter(std::string_view text, char32_t& code_point) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, smallest = 0x80, code_point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, smallest = 0x800, code_point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, smallest = 0x10000, code_point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < smallest || surrogate || code_point > 0x10FFFF) {
        return 0;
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
        char32_t c = 0;
        const std::size_t length = DecodeCharacter(text, c);
        if (length == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace fuzzing
