// SPDX-License-Identifier: GPL-3.0-or-later
// The one parser and the one help writer of the programs' command lines,
// on the window's table.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_text.h"
#include "core/session_start.h"

namespace simulator {
namespace {

StartDecision Read(const std::vector<std::string_view>& arguments) {
    return ReadSessionStart(arguments, FrontEnd::kDesktop, {});
}

// The value of an option is read with it, "--name VALUE" or "--name=VALUE",
// and the last one given counts.
TEST(ReadCommandLine, ValuesInBothFormsTheLastOneCounting) {
    const StartDecision start =
        Read({"--seed=5", "--zoom", "2", "--date", "2026-03-20 21:00", "--seed", "7"});
    ASSERT_EQ(start.action, StartDecision::Action::kRun) << start.text;
    EXPECT_EQ(start.session.weather_seed, 7u);
    EXPECT_EQ(start.front_end.zoom, 2);
    EXPECT_EQ(start.session.instant.time, (CivilTime{2026, 3, 20, 21, 0, 0}));
    // A value that starts with a dash is still the option's value.
    EXPECT_NE(Read({"--seed", "-1"}).text.find("--seed\u00a0: «\u00a0-1\u00a0» est négatif"),
              std::string::npos);
}

}  // namespace
}  // namespace simulator
