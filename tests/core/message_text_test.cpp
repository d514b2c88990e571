// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace simulator {
namespace {

// French typography on texts written with plain spaces: the no-break space
// after « and before » and ":", the narrow one before ";", "!" and "?",
// and nothing else touched.
TEST(FrenchTypography, PutsTheNoBreakSpacesOfFrench) {
    struct Case {
        const char* text;
        const char* typeset;
    };
    const Case kCases[] = {
        {"« 1 jour / pas »", "«\u00a01 jour / pas\u00a0»"},
        {"Options :", "Options\u00a0:"},
        {"jour ; nuit", "jour\u202f; nuit"},
        {"Quitter ! Vraiment ?", "Quitter\u202f! Vraiment\u202f?"},
        {"menu « ? »", "menu «\u00a0?\u00a0»"},
        {"HH:MM, a;b, 2 × 3", "HH:MM, a;b, 2 × 3"},
        {"«\u00a0déjà\u00a0» : oui", "«\u00a0déjà\u00a0»\u00a0: oui"},
        {"deux  : espaces", "deux \u00a0: espaces"},
        {"fin :\nsuite", "fin\u00a0:\nsuite"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FrenchTypography(c.text), c.typeset);
    }
    EXPECT_EQ("« x » ; y"_fr, FrenchTypography("« x » ; y"));
    // The value a message quotes keeps its own spaces.
    EXPECT_EQ(GuillemetQuoted("a ; b"), "«\u00a0a ; b\u00a0»");
}

TEST(DisplayWidth, CountsCharactersNotBytes) {
    EXPECT_EQ(DisplayWidth(""), 0u);
    EXPECT_EQ(DisplayWidth("abc"), 3u);
    EXPECT_EQ(DisplayWidth("Ganymède"), 8u);
    EXPECT_EQ(DisplayWidth("«\u00a0x\u202f;"), 5u);
}

TEST(QuoteForMessage, KeepsTheMessageOnOneLineAndShort) {
    EXPECT_EQ(QuoteForMessage("a\nb\tc\x7f"), "a?b?c?");
    const std::string long_text(200, 'x');
    EXPECT_EQ(QuoteForMessage(long_text), std::string(60, 'x') + "…");
    // Cut after the 60th character, not the 60th byte: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) {
        accents += "é";
    }
    std::string sixty_accents;
    for (int i = 0; i < 60; ++i) {
        sixty_accents += "é";
    }
    EXPECT_EQ(QuoteForMessage(accents), sixty_accents + "…");
    EXPECT_EQ(QuoteForMessage(sixty_accents), sixty_accents);
}

struct QuotedBytes {
    const char* what;
    std::string text;
    std::string quoted;
};

// Each byte that starts no well-formed UTF-8 character is one '?'.
const QuotedBytes kQuotedBytes[] = {
    {"well-formed, 2 to 4 bytes", "é€𝄞", "é€𝄞"},
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     "a??b"},
    {"lead bytes that start nothing", "\xC0\xC1\xF5\xFF", "????"},
    {"overlong forms", "\xC0\xAF\xE0\x80\xAF", "?????"},
    {"surrogate", "\xED\xA0\x80", "???"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
    {"sequence cut by the end", "x\xE2\x82", "x??"},
    {"sequence cut by an ASCII byte", "\xE2\x82x", "??x"},
    {"C1 control",
     "a\xC2\x85"
     "b",
     "a?b"},
    {"line and paragraph separators", "a\u2028b\u2029c", "a?b?c"},
    {"no-break space is printable", "a\u00A0b", "a\u00A0b"},
};

TEST(QuoteForMessage, ShowsEachByteThatIsNotUtf8AsAQuestionMark) {
    for (const QuotedBytes& c : kQuotedBytes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuoteForMessage(c.text), c.quoted);
    }
}

// An argument of continuation bytes only has no character boundary at all:
// it is still cut after 60 characters, each a '?'.
TEST(QuoteForMessage, CutsAValueOfContinuationBytesOnly) {
    const std::string continuation(131000, '\x80');
    EXPECT_EQ(QuoteForMessage(continuation), std::string(60, '?') + "…");
}

}  // namespace
}  // namespace simulator
