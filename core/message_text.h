// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the programs' French messages and help: French typography,
// a user's value quoted safely on one line, the width of a UTF-8 text on a
// terminal, the names of the months.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace simulator {

// The spaces of French typography: a no-break space after « and before »
// and ":", a narrow one before ";", "!" and "?".
inline constexpr std::string_view kNoBreakSpace = "\u00a0";
inline constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

// `text`, written with plain spaces, with the spaces of French typography:
// "« x » ; y : z !" becomes "«\u00a0x\u00a0»\u202f; y\u00a0: z\u202f!".
// Only a single plain space next to those marks changes.
std::string FrenchTypography(std::string_view text);

// "…"_fr: a French literal of a message with its typography, for the texts
// that a message puts around the values it quotes.
inline namespace french_literals {
inline std::string operator""_fr(const char* text, std::size_t size) {
    return FrenchTypography({text, size});
}
}  // namespace french_literals

// The length in bytes of the well-formed UTF-8 character at the start of
// `text` (not empty), or 0 when its first byte starts none: a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF
// or a cut sequence.
std::size_t Utf8SequenceLength(std::string_view text);

// Characters on a terminal of a UTF-8 text: its code points.
std::size_t DisplayWidth(std::string_view text);

// Whether `text` holds a NUL byte or a character that changes the direction
// of writing (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069):
// a value that would end early or read otherwise than it is written.
bool HoldsHiddenControl(std::string_view text);

// The text of a user's value, made safe to quote in a one-line message,
// read character by character whatever its bytes: control characters
// (direction controls among them) and bytes that are not well-formed UTF-8
// become '?', and a value longer than 60 characters is cut after the 60th,
// with "…".
std::string QuoteForMessage(std::string_view text);

// The same between « and », with their no-break spaces, as every message
// quotes a value.
std::string GuillemetQuoted(std::string_view text);

// The French name of a month 1 to 12, in lower case ("janvier" ...
// "décembre"); empty for any other number.
std::string_view MonthName(int month);

}  // namespace simulator
