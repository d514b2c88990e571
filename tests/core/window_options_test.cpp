// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "core/message_text.h"
#include "core/session_start.h"
#include "core/weather.h"

namespace simulator {
namespace {

// Each row is complete in both languages, its id is its place, and it takes
// a value exactly when the parser wants one.
TEST(WindowOptions, TableRowsAreCompleteAndDistinct) {
    // The set keeps views of the table's own names, and a failed insertion is what reveals a
    // duplicate.
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kWindowOptions.size(); ++i) {
        const OptionRow& option = kWindowOptions[i];
        SCOPED_TRACE(std::string(option.name));
        EXPECT_EQ(option.id, static_cast<int>(i));
        EXPECT_TRUE(names.insert(option.name).second) << "named twice";
        EXPECT_TRUE(option.name.starts_with("--"));
        EXPECT_FALSE(option.text.french.empty());
        EXPECT_FALSE(option.text.english.empty());
        // The value's placeholder is given in both languages or in neither; the French one alone
        // then decides below which refusal to look for.
        EXPECT_EQ(option.value.french.empty(), option.value.english.empty());
        // The argument lists hold views, so the strings they point into are named locals that
        // outlive the calls to the parser.
        const std::string name(option.name);
        const std::vector<std::string_view> alone = {name};
        const std::string with_value = name + "=1";
        const std::vector<std::string_view> given = {with_value};
        const auto refusal = [](const std::vector<std::string_view>& arguments) {
            return ReadSessionStart(arguments, FrontEnd::kDesktop, {}).text;
        };
        // Each kind of option is given the wrong way round: one without a value gets "=1", as in
        // "--help=1", and one that needs a value stands alone, as in "--date". Both must be
        // refused, which ties the table to what the parser does.
        if (option.value.french.empty()) {
            EXPECT_NE(refusal(given).find("ne prend pas de valeur"), std::string::npos);
        } else {
            EXPECT_NE(refusal(alone).find("attend une valeur"), std::string::npos);
        }
    }
}

// --help names every option in its usage line and its list, on lines that
// fit a terminal and break only at plain spaces, so that a no-break space
// keeps "«" with its word and ":" with the word before it.
TEST(WindowOptions, HelpNamesEveryOptionOnLinesThatFitATerminal) {
    const std::string help = WindowHelpText();
    for (const OptionRow& option : kWindowOptions) {
        std::string usage(option.name);
        if (!option.value.french.empty()) {
            usage += " " + std::string(option.value.french);
        }
        // The usage line shows the option in brackets, as "[--seed N]"; the list shows it after a
        // line break and two spaces, with a space after it. The two searches can't be satisfied by
        // the same place.
        EXPECT_NE(help.find("[" + usage + "]"), std::string::npos) << usage;
        EXPECT_NE(help.find("\n  " + usage + " "), std::string::npos) << usage;
    }
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        // The width is measured in columns, since "é" or "«" takes more than one byte in UTF-8 and
        // line.size() would count too much.
        EXPECT_LE(DisplayWidth(line), 79u);
        EXPECT_FALSE(line.ends_with(" "));
        EXPECT_FALSE(line.starts_with(":") || line.starts_with(";") || line.starts_with("»"));
    }
}

TEST(WeatherSeed, ReadsZeroTo2To32Minus1AndNamesABadValue) {
    struct Case {
        const char* text;
        // Wider than the seed, so that it holds both 4294967295 and the -1 that marks a refusal.
        long long want;  // -1: refused
        const char* error_part;
    };
    // Leading zeros are accepted, but a plus sign or a leading space is not. The 23-digit value
    // exceeds even 64 bits, so it must be reported as too large and not wrap to some accepted
    // seed.
    const Case cases[] = {
        {"0", 0, ""},
        {"7", 7, ""},
        {"000042", 42, ""},
        {"4294967295", 4294967295LL, ""},
        {"4294967296", -1, "« 4294967296 » dépasse 4294967295"},
        {"99999999999999999999999", -1, "dépasse 4294967295"},
        {"-1", -1, "« -1 » est négatif"},
        {"", -1, "«  » n'est pas une graine"},
        {"12a", -1, "« 12a » n'est pas une graine"},
        {"+3", -1, "n'est pas une graine"},
        {" 3", -1, "n'est pas une graine"},
        {"-", -1, "« - » n'est pas une graine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto seed = ParseWeatherSeed(c.text, error);
        if (c.want >= 0) {
            // ASSERT leaves the test on failure, so the empty optional is never dereferenced on
            // the next line.
            ASSERT_TRUE(seed.has_value()) << error;
            EXPECT_EQ(*seed, static_cast<std::uint32_t>(c.want));
        } else {
            EXPECT_FALSE(seed.has_value());
            // The table's parts use plain spaces; FrenchTypography gives them the spacing of the
            // real message before the search.
            EXPECT_NE(error.find(FrenchTypography(c.error_part)), std::string::npos) << error;
            EXPECT_NE(error.find("attendu un entier de 0 à 4294967295"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace simulator
