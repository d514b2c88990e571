// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/window_options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/core/weather.h"

namespace simulator {
namespace {

TEST(WindowOptions, TableRowsAreCompleteAndDistinct) {
    std::set<std::string_view> names;
    for (const WindowOption& option : kWindowOptions) {
        SCOPED_TRACE(std::string(option.name));
        EXPECT_TRUE(names.insert(option.name).second) << "named twice";
        EXPECT_FALSE(option.name.starts_with("-")) << "names are written without their dashes";
        EXPECT_FALSE(option.description_fr.empty());
        EXPECT_FALSE(option.description_en.empty());
    }
    EXPECT_TRUE(names.count(kWindowOptionDate) && names.count(kWindowOptionSeed) &&
                names.count(kWindowOptionHelp) && names.count(kWindowOptionVersion));
}

TEST(WindowOptions, HelpNamesEveryOptionOnLinesThatFitATerminal) {
    const std::string help = WindowHelpText();
    for (const WindowOption& option : kWindowOptions) {
        std::string usage = "--" + std::string(option.name);
        if (!option.value_name.empty()) {
            usage += " " + std::string(option.value_name);
        }
        EXPECT_NE(help.find("[" + usage + "]"), std::string::npos) << usage;
        EXPECT_NE(help.find("  " + usage + " "), std::string::npos) << usage;
    }
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t characters = 0;
        for (const char c : line) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        EXPECT_LE(characters, 79u) << line;
    }
}

TEST(WeatherSeed, ReadsZeroTo2To32Minus1AndNamesABadValue) {
    struct Case {
        const char* text;
        long long want;  // -1: refused
        const char* error_part;
    };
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
            ASSERT_TRUE(seed.has_value()) << error;
            EXPECT_EQ(*seed, static_cast<std::uint32_t>(c.want));
        } else {
            EXPECT_FALSE(seed.has_value());
            EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
            EXPECT_NE(error.find("attendu un entier de 0 à 4294967295"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace simulator
