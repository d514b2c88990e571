// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/message_text.h"

#include <algorithm>
#include <array>

namespace simulator {
namespace {

constexpr std::string_view kOpeningGuillemet = "\u00ab";
constexpr std::string_view kClosingGuillemet = "\u00bb";

constexpr std::array<std::string_view, 12> kMonthNames = {
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// The characters that change the direction of writing of what follows
// them: the Arabic letter mark, the left-to-right and right-to-left marks,
// the embeddings, overrides and isolates and their ends.
constexpr std::array<std::string_view, 12> kDirectionControls = {
    "\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c",
    "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069"};

bool IsDirectionControl(std::string_view character) {
    return std::find(kDirectionControls.begin(), kDirectionControls.end(), character) !=
           kDirectionControls.end();
}

// Characters that would break the message's one line, act on the terminal
// or show the rest of the line reversed: C0 and C1 controls, DEL, the
// Unicode line and paragraph separators and the direction controls.
// `character` is one well-formed UTF-8 character.
bool IsControlCharacter(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead < 0x20 || lead == 0x7F;
    }
    const auto second = static_cast<unsigned char>(character[1]);
    if (lead == 0xC2) {
        return second <= 0x9F;  // U+0080..U+009F
    }
    return character == "\u2028" || character == "\u2029" || IsDirectionControl(character);
}

// The typographic space that stands for a plain space between `before`
// (the text up to the space) and `after` (the text after it), or the plain
// space itself.
std::string_view SpaceBetween(std::string_view before, std::string_view after) {
    if (before.ends_with(kOpeningGuillemet) || after.starts_with(kClosingGuillemet) ||
        after.starts_with(':')) {
        return kNoBreakSpace;
    }
    if (after.starts_with(';') || after.starts_with('!') || after.starts_with('?')) {
        return kNarrowNoBreakSpace;
    }
    return " ";
}

}  // namespace

std::string FrenchTypography(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            out += SpaceBetween(text.substr(0, i), text.substr(i + 1));
        } else {
            out += text[i];
        }
    }
    return out;
}

std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, tighter after some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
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

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

bool HoldsHiddenControl(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return true;
    }
    return std::any_of(kDirectionControls.begin(), kDirectionControls.end(),
                       [&](std::string_view mark) { return text.find(mark) != text.npos; });
}

std::string QuoteForMessage(std::string_view text) {
    constexpr int kMaxCharacters = 60;
    std::string quoted;
    int characters = 0;
    while (!text.empty()) {
        if (characters == kMaxCharacters) {
            quoted += "…";
            break;
        }
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            quoted += '?';
            text.remove_prefix(1);
        } else {
            const std::string_view character = text.substr(0, length);
            quoted += IsControlCharacter(character) ? std::string_view("?") : character;
            text.remove_prefix(length);
        }
        ++characters;
    }
    return quoted;
}

std::string GuillemetQuoted(std::string_view text) {
    std::string quoted(kOpeningGuillemet);
    quoted += kNoBreakSpace;
    quoted += QuoteForMessage(text);
    quoted += kNoBreakSpace;
    quoted += kClosingGuillemet;
    return quoted;
}

std::string_view MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";
}

}  // namespace simulator
