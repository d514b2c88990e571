// SPDX-License-Identifier: GPL-3.0-or-later
// The one parser and the one help writer of the programs' command lines,
// on the window's table.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_text.h"
#include "core/window_options.h"

namespace simulator {
namespace {

WindowCommandLine Read(const std::vector<std::string_view>& arguments) {
    return ReadWindowCommandLine(arguments);
}

// The value of an option is read with it, "--name VALUE" or "--name=VALUE",
// and the last one given counts.
TEST(ReadCommandLine, ValuesInBothFormsTheLastOneCounting) {
    const WindowCommandLine line =
        Read({"--seed=5", "--zoom", "2", "--date", "2026-03-20 21:00", "--seed", "7"});
    ASSERT_EQ(line.action, WindowCommandLine::Action::kRun) << line.error;
    EXPECT_EQ(line.weather_seed, 7u);
    EXPECT_EQ(line.zoom, 2);
    EXPECT_EQ(line.date, (CivilTime{2026, 3, 20, 21, 0, 0}));
    // A value that starts with a dash is still the option's value.
    EXPECT_NE(Read({"--seed", "-1"}).error.find("--seed\u00a0: «\u00a0-1\u00a0» est négatif"),
              std::string::npos);
}

}  // namespace
}  // namespace simulator
