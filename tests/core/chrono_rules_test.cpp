// SPDX-License-Identifier: GPL-3.0-or-later
// The chronometer on the machine alone: its captions, its text, the
// elapsed seconds to the millisecond across midnight, a timing stopped by
// "Temps réel", durations that a correction of the computer's clock during
// the timing leaves alone, and the seconds' three decimals.
#include <gtest/gtest.h>

#include <string>

#include "core/chrono_format.h"
#include "tests/core/machine_fixture.h"
#include "tests/support/tolerances.h"

namespace simulator::testing_support {
namespace {

// Edit1's text as the window shows it.
std::string Edit1(const View& view) {
    switch (view.chrono_text.kind) {
        case ChronoText::Kind::kEmpty:
            return "";
        case ChronoText::Kind::kRunning:
            return "En cours !";
        case ChronoText::Kind::kElapsed:
            return view.chrono_text.seconds + " s";
    }
    return "?";
}

struct Instant {
    CivilTime at;
    int millisecond;
};

// Starts the chronometer at `start` and stops it at `stop`, time passing
// between them; the text shown then.
std::string Time(Session& run, const Instant& start, const Instant& stop) {
    run.clock.AdvanceTo(start.at, start.millisecond);
    run.machine.Button6Click();
    const View timing = run.machine.view();
    EXPECT_EQ(timing.chrono_button, ChronoCaption::kStop);
    EXPECT_EQ(Edit1(timing), "En cours !");
    EXPECT_TRUE(run.state.ChronoRunning);
    run.clock.AdvanceTo(stop.at, stop.millisecond);
    run.machine.Button6Click();
    const View stopped = run.machine.view();
    EXPECT_EQ(stopped.chrono_button, ChronoCaption::kStart);
    EXPECT_FALSE(run.state.ChronoRunning);
    return Edit1(stopped);
}

CivilTime At(int day, int hour, int minute, int second) {
    return {2023, 12, day, hour, minute, second};
}

TEST(ChronoRules, StartsEmptyReadingStart) {
    Session run;
    const View view = run.machine.view();
    EXPECT_EQ(view.chrono_button, ChronoCaption::kStart);
    EXPECT_EQ(Edit1(view), "");
}

TEST(ChronoRules, ElapsedSecondsWithThreeDecimals) {
    struct Case {
        Instant start, stop;
        const char* want;
    };
    const Case cases[] = {
        {{At(15, 22, 0, 0), 250}, {At(15, 22, 1, 4), 650}, "64.400 s"},
        {{At(15, 23, 59, 50), 0}, {At(16, 0, 0, 5), 500}, "15.500 s"},  // across midnight
        {{At(16, 1, 0, 0), 123}, {At(16, 1, 0, 0), 123}, "0.000 s"},
        {{At(16, 9, 0, 0), 0}, {At(16, 10, 30, 0), 1}, "5400.001 s"},
        {{At(16, 20, 0, 0), 999}, {At(16, 20, 0, 1), 0}, "0.001 s"},
    };
    Session run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(Time(run, c.start, c.stop), c.want);
    }
}

// A correction of the computer's clock during a timing (an automatic one
// after boot) changes nothing: the duration is the steady clock's.
TEST(ChronoRules, AClockCorrectionDuringATimingChangesNothing) {
    struct Case {
        const char* what;
        std::int64_t jump_ms;
    };
    const Case cases[] = {
        {"clock put back 60 s", -60'000},
        {"clock put forward 10 min", 600'000},
        {"clock put back across midnight", -22 * 3'600'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session run({2023, 12, 15, 21, 0, 0});
        run.machine.Button6Click();
        run.clock.AdvanceMs(1'000);
        run.clock.JumpMs(c.jump_ms);
        run.clock.AdvanceMs(2'000);
        run.machine.Button6Click();
        EXPECT_EQ(Edit1(run.machine.view()), "3.000 s");
        EXPECT_NEAR(run.state.ChronoElapsed, 3.0, ::test_support::kTo9Decimals);
    }
}

TEST(ChronoRules, RealTimeModeStopsTheTimingButLeavesTheDisplay) {
    Session run;
    run.machine.Button6Click();
    const std::uint32_t writes = run.machine.view().chrono_text.writes;
    run.machine.Button8Click();
    EXPECT_FALSE(run.state.ChronoRunning);
    View view = run.machine.view();
    EXPECT_EQ(view.chrono_button, ChronoCaption::kStop);
    EXPECT_EQ(Edit1(view), "En cours !");
    EXPECT_EQ(view.chrono_text.writes, writes) << "the text is not written again";
    // The next click, on a button still reading "Stop", starts a new timing.
    run.clock.AdvanceMs(10'000);
    run.machine.Button6Click();
    EXPECT_TRUE(run.state.ChronoRunning);
    view = run.machine.view();
    EXPECT_EQ(Edit1(view), "En cours !");
    EXPECT_EQ(view.chrono_text.writes, writes + 1) << "a new write replaces what was typed";
    run.clock.AdvanceMs(2'500);
    run.machine.Button6Click();
    EXPECT_EQ(Edit1(run.machine.view()), "2.500 s");
}

TEST(FormatThreeDecimals, RoundsToTheNearestThousandthWithAPoint) {
    struct Case {
        double seconds;
        const char* want;
    };
    const Case cases[] = {
        {64.4, "64.400"},         {0.0, "0.000"},
        {1.2345, "1.235"},        {1.2344, "1.234"},
        {0.0005, "0.001"},        {0.0004999, "0.000"},
        {9.9995, "10.000"},       {3600.0, "3600.000"},
        {86399.999, "86399.999"}, {123456.78951, "123456.790"},
        {0.5, "0.500"},           {64.39999999999, "64.400"},
        {1e-20, "0.000"},         {1e20, "100000000000000000000.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatThreeDecimals(c.seconds), c.want) << c.seconds;
    }
}

}  // namespace
}  // namespace simulator::testing_support
