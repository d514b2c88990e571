// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up and the two time modes on the machine alone: the timers,
// checks and button of each state, the day steps' calendar and weather, the
// quick click on " + 1 jour", the real-time refresh and "Temps réel" chosen
// again.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/satellites.h"
#include "tests/core/machine_fixture.h"
#include "tests/support/tolerances.h"

namespace simulator::testing_support {
namespace {

using ::test_support::kJulianDateRoundoff;
using ::test_support::kTo6Decimals;

// Timer1 .. Timer5.
using Timers = std::array<bool, kTimerCount>;

// Checks that the start-up picks the field's colour by day or night alone, while Timer1 also needs
// Jupiter up: the third case keeps the black field of night yet leaves Timer1 stopped. The view is
// read straight after the Session is built, so these are the values before any tick or click.
TEST(ModesRules, StartUpByTheSky) {
    struct Case {
        const char* what;
        CivilTime at;
        FillColour field;
        bool timer1;
    };
    const Case cases[] = {
        {"night, Jupiter up", kNightJupiterUp, FillColour::kBlack, true},
        {"day", kDayJupiterUp, FillColour::kBlue, false},
        {"night, Jupiter down", kNightJupiterDown, FillColour::kBlack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session run(c.at);
        const View view = run.machine.view();
        EXPECT_EQ(view.field, c.field);
        // In the order Timer1 to Timer5. Timer3 runs in both modes, Timer5 belongs to real time,
        // and Timer2 and Timer4 belong to the day steps, so they must be off here.
        EXPECT_EQ(view.timers, (Timers{c.timer1, false, true, false, true}));
        EXPECT_TRUE(view.real_time_checked);
        EXPECT_FALSE(view.day_steps_checked);
        EXPECT_FALSE(view.next_day_shown);
        EXPECT_EQ(view.tracking, TrackingCaption::kOff);
        EXPECT_EQ(view.jupiter, (ControlPlace{500, 165, false}));
        EXPECT_TRUE(view.title.written && view.title.today);
        EXPECT_EQ(view.title.clock, c.at);
        EXPECT_EQ(run.state.SiteLongitude, -3.36);
        EXPECT_EQ(run.state.SiteLatitude, 44.0);
        // The satellites are placed, and the strip's marks moved, only when
        // observation is possible; until then the marks keep the design's.
        if (c.timer1) {
            // An exact comparison: the state must hold the very double that the clock's conversion
            // gives, with no second rounding on the way. The placement expected below is computed
            // again from that same value.
            EXPECT_EQ(run.state.JulianDate, ClockJulianDate(c.at));
            const SatellitePlacement want = PlaceSatellites(run.state.JulianDate);
            EXPECT_EQ(run.state.MoonDx4, want.moon_dx[3]);
            EXPECT_EQ(view.strip_marks, want.label_left);
            EXPECT_EQ(view.squares[2].place.top, 170 + want.square_dy[2]);
        } else {
            // Zero shows that no date was computed at all at the start-up, rather than one
            // computed and not drawn.
            EXPECT_EQ(run.state.JulianDate, 0.0);
            EXPECT_EQ(view.strip_marks, (std::array<int, 4>{432, 440, 456, 472}));
        }
    }
}

// Entering the mode takes two stages. The click swaps the timers and the checks and arms Timer2;
// Timer2's one run then stops itself and dates the simulation from the clock as it stands at that
// moment, not as it stood at the click.
TEST(ModesRules, DayStepModeStartsAtThePresentInstant) {
    Session run;
    run.machine.N1jourpas1Click();
    View view = run.machine.view();
    EXPECT_FALSE(run.state.IsDaytime);
    EXPECT_FALSE(run.state.JupiterHidden);
    EXPECT_TRUE(view.next_day_shown);
    EXPECT_TRUE(view.day_steps_checked);
    EXPECT_FALSE(view.real_time_checked);
    EXPECT_EQ(view.timers, (Timers{false, true, true, true, false}));

    // A Julian day begins at noon, so midnight falls in the middle of one. A date text worked out
    // with the wrong rounding would fall on 28/2/2001 here.
    run.clock.Set({2001, 3, 1, 0, 0, 3});  // a few seconds after midnight
    run.machine.Timer2Timer();
    view = run.machine.view();
    EXPECT_EQ(view.timers, (Timers{false, false, true, true, false}));
    EXPECT_EQ(run.state.DateText, "1/3/2001");
    EXPECT_FALSE(view.title.today);
    EXPECT_EQ(view.title.date_text, "1/3/2001");
    EXPECT_EQ(run.state.JulianDate, ClockJulianDate({2001, 3, 1, 0, 0, 3}));
    EXPECT_EQ(run.state.MoonDx2, PlaceSatellites(run.state.JulianDate).moon_dx[1]);
    // Timer4 moves the title's clock from second 3 to second 4 and must leave the step's date text
    // as it was.
    run.clock.AdvanceMs(1000);
    run.machine.Timer4Timer();
    EXPECT_EQ(run.machine.view().title.clock, (CivilTime{2001, 3, 1, 0, 0, 4}));
    EXPECT_EQ(run.machine.view().title.date_text, "1/3/2001");
}

// Ten steps from 27 December cross the end of the month and of the year. The draws are the same on
// each run of the test, so the table can name them; a draw of 8 or more is a lost night, which
// here makes step 3 the single bad one.
TEST(ModesRules, DayStepsFollowTheCalendarAndTheFixedWeather) {
    Session run;
    run.clock.Set({2000, 12, 27, 21, 30, 0});
    run.EnterDaySteps();
    const double start = run.state.JulianDate;
    const int draws[] = {0, 0, 8, 2, 2, 6, 3, 1, 3, 4};
    const char* dates[] = {"28/12/2000", "29/12/2000", "30/12/2000", "31/12/2000", "1/1/2001",
                           "2/1/2001",   "3/1/2001",   "4/1/2001",   "5/1/2001",   "6/1/2001"};
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        run.machine.Button9Click();
        EXPECT_EQ(run.state.WeatherDraw, draws[step]);
        EXPECT_EQ(run.state.JupiterHidden, draws[step] >= 8);
        EXPECT_EQ(run.machine.PendingBox(),
                  draws[step] >= 8 ? MessageId::kBadWeather : MessageId::kNone);
        // On a bad night the date moves when the box closes, so the dates are read after this
        // call. On a clear night no box is pending and the call must change nothing, or the dates
        // below would run ahead.
        run.machine.BoxClosed();
        EXPECT_EQ(run.state.DateText, dates[step]);
        EXPECT_EQ(run.machine.view().title.date_text, dates[step]);
        // Near 2.45 million a double resolves about 5e-10 day, some 40 microseconds, so the hour
        // comes back close to 21.5 but need not equal it.
        EXPECT_NEAR(run.state.SimHour, 21.5, kTo6Decimals);  // from the Julian date's fraction
    }
    // Whole days add to a Julian date of this size without rounding, hence the exact comparison.
    EXPECT_EQ(run.state.JulianDate - start, 10.0);
}

// The weather draws go on through the mode changes made before steps 10 and 20. If entering the
// day steps began them again, the third step after the change, step 12, would be bad like step 3;
// the list has 14 instead.
TEST(ModesRules, BadNightsAreCountedOverTheWholeRunWhateverTheModeChanges) {
    Session run;
    run.EnterDaySteps();
    std::vector<int> bad_steps;
    for (int step = 1; step <= 30; ++step) {
        if (step == 10 || step == 20) {
            run.machine.Button8Click();  // back to real time, then day steps again
            run.EnterDaySteps();
        }
        run.machine.Button9Click();
        run.machine.BoxClosed();
        if (run.state.JupiterHidden) {
            bad_steps.push_back(step);
        }
    }
    EXPECT_EQ(bad_steps, (std::vector<int>{3, 14, 17, 22, 29}));
}

// A day step puts Jupiter back to 500, 170 whatever the buttons did before it. The control's top
// is 165, five above the state's JupiterY, and the satellites' squares are offset from 170, not
// from the control's top.
TEST(ModesRules, DayStepResetsPositionAndTrackingAndPlacesSatellitesFrom170) {
    Session run;
    run.EnterDaySteps();
    run.machine.Button5Click();
    run.machine.Button1Click();
    run.machine.Button1Click();
    run.machine.Button3Click();
    run.machine.Button9Click();
    const View view = run.machine.view();
    EXPECT_EQ(run.state.JupiterX, 500);
    EXPECT_EQ(run.state.JupiterY, 170);
    EXPECT_EQ(view.jupiter.top, 165);
    EXPECT_EQ(view.tracking, TrackingCaption::kOff);
    const SatellitePlacement want = PlaceSatellites(run.state.JulianDate);
    EXPECT_EQ(view.squares[0].place.top, 170 + want.square_dy[0]);
    EXPECT_EQ(view.squares[3].place.top, 170 + want.square_dy[3]);
}

// A click on " + 1 jour" within the half second after "1 jour / pas" first
// runs the mode's start, which is then not run again: the click steps from
// the present instant, and the night it drew is the night shown.
TEST(ModesRules, AQuickClickStepsFromThePresentInstant) {
    Session run({2026, 3, 20, 21, 0, 0});
    // Dates the state from the clock, which gives the present instant the click is later measured
    // from.
    run.machine.Timer1Timer();
    const double present = run.state.JulianDate;
    run.clock.AdvanceMs(100);
    run.machine.N1jourpas1Click();
    run.clock.AdvanceMs(200);
    run.machine.Button9Click();
    EXPECT_FALSE(run.machine.view().timers[1]) << "the start is not run a second time";
    run.clock.AdvanceMs(300);
    // The window would fire Timer2 500 ms after the mode was chosen, but just if it were still
    // enabled. Running the start then would date the state from the clock again and undo the step.
    if (run.machine.view().timers[1]) {
        run.machine.Timer2Timer();  // as the window's timer would
    }
    EXPECT_EQ(run.state.WeatherDraw, 0);
    // The comparison tolerates about 0.16 ms at this size, so the 100 ms that passed before the
    // mode was chosen must not have entered the date.
    EXPECT_DOUBLE_EQ(run.state.JulianDate, present + 1.0);
    EXPECT_EQ(run.state.DateText, "21/3/2026");
    // The same nights as a click half a second later.
    Session later({2026, 3, 20, 21, 0, 0});
    later.machine.N1jourpas1Click();
    later.machine.Timer2Timer();
    later.machine.Button9Click();
    EXPECT_EQ(run.state.JulianDate, later.state.JulianDate);
    EXPECT_EQ(run.state.MoonDx3, later.state.MoonDx3);
    // The first session's clock is 600 ms ahead of this one, still within the same second, so even
    // the title's clock must agree.
    EXPECT_EQ(run.machine.view(), later.machine.view());
}

TEST(ModesRules, WeatherBoxHoldsTheStepWhileTheFieldKeepsTicking) {
    Session run;
    run.EnterDaySteps();
    run.machine.Button9Click();
    run.machine.Button9Click();
    run.Ticks(60);
    // Something must be on show before the bad night, or finding everything hidden below would
    // prove nothing.
    ASSERT_TRUE(run.state.ShownJupiter || run.state.ShownMoon1 || run.state.ShownMoon2 ||
                run.state.ShownMoon3 || run.state.ShownMoon4);
    const double before = run.state.JulianDate;
    run.machine.Button9Click();  // the third step: bad weather
    ASSERT_EQ(run.machine.PendingBox(), MessageId::kBadWeather);
    // The field's ticks and the title's timer go on while the box is open. They must hide Jupiter
    // and the four satellites without moving the date, which waits for BoxClosed.
    run.Ticks(10);
    run.machine.Timer4Timer();
    for (int body = 0; body < 5; ++body) {
        EXPECT_FALSE(run.Shown(body)) << body;
    }
    EXPECT_EQ(run.state.JulianDate, before) << "the date moves on once the box is closed";
    run.machine.BoxClosed();
    EXPECT_EQ(run.state.JulianDate, before + 1.0);
    EXPECT_EQ(run.state.JupiterX, 500);
    // The fourth draw is 2, under the limit of 8, so Jupiter comes back.
    run.machine.Button9Click();
    EXPECT_FALSE(run.state.JupiterHidden);
}

// Timer1 recomputes the date and the satellites, and Timer5 the title's clock; neither does the
// other's work. After 30 s and then 1 s more, the title reads 21:00:31.
TEST(ModesRules, RealTimeRefreshFollowsTheClockAndNoticesDaybreak) {
    Session run;
    const double start = run.state.JulianDate;
    run.clock.AdvanceMs(30000);
    run.machine.Timer1Timer();
    EXPECT_NEAR(run.state.JulianDate - start, 30.0 / 86400.0, kJulianDateRoundoff);
    EXPECT_EQ(run.state.MoonDx3, PlaceSatellites(run.state.JulianDate).moon_dx[2]);
    run.clock.AdvanceMs(1000);
    run.machine.Timer5Timer();
    EXPECT_EQ(run.machine.view().title.clock, (CivilTime{2023, 12, 15, 21, 0, 31}));

    run.Ticks(200);
    // Daybreak met while running differs from a start by day: Timer1 stays on, as a start at noon
    // would leave it off, and no box opens. The blue field comes with the refresh, but Jupiter is
    // hidden and put back to 500 by the next field tick.
    run.clock.Set({2023, 12, 16, 12, 0, 0});
    run.machine.Timer1Timer();
    EXPECT_TRUE(run.state.IsDaytime);
    EXPECT_EQ(run.machine.view().field, FillColour::kBlue);
    EXPECT_TRUE(run.machine.view().timers[0]) << "the refresh changes no timer";
    EXPECT_EQ(run.machine.PendingBox(), MessageId::kNone) << "the refresh shows no message";
    run.Ticks(1);
    EXPECT_FALSE(run.machine.view().jupiter.visible);
    EXPECT_EQ(run.state.JupiterX, 500);
}

TEST(ModesRules, RealTimeChosenAgainResetsTheViewAndTellsWhy) {
    struct Case {
        CivilTime at;
        MessageId message;
        bool timer1;
    };
    // The four pairings of day or night with Jupiter up or down. Each has its own message, and
    // night with Jupiter up, where observation is possible, has none.
    const Case cases[] = {
        {kNightJupiterUp, MessageId::kNone, true},
        {kDayJupiterUp, MessageId::kDaytime, false},
        {kNightJupiterDown, MessageId::kJupiterDown, false},
        {kDayJupiterDown, MessageId::kDayAndJupiterDown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDate(c.at) + " " + FormatClock(c.at));
        Session run;
        run.EnterDaySteps();
        run.machine.Button9Click();
        run.machine.Button1Click();
        // Arms Timer2 again, so that Button8Click has a pending start to cancel. Left armed, it
        // would put the machine back into day steps after real time was chosen.
        run.machine.N1jourpas1Click();  // and its start still to come
        run.clock.Set(c.at);
        run.machine.Button8Click();
        const View view = run.machine.view();
        EXPECT_FALSE(view.next_day_shown);
        EXPECT_TRUE(view.real_time_checked);
        EXPECT_FALSE(view.day_steps_checked);
        // Timer1 stopped by the day steps stays stopped when nothing can be
        // observed.
        EXPECT_EQ(view.timers, (Timers{c.timer1, false, true, false, true}));
        EXPECT_EQ(run.state.JupiterY, 170);
        // The day comes from the clock just set, not from the date the step had reached.
        EXPECT_EQ(run.state.SimDay, c.at.day);
        EXPECT_EQ(run.machine.PendingBox(), c.message);
    }
}

// Choosing real time by day neither starts nor stops Timer1. Coming from the day steps it was
// stopped and stays so; here it was running and goes on, though the field turns blue.
TEST(ModesRules, RealTimeChosenInDaytimeKeepsARunningRefreshRunning) {
    Session run;
    ASSERT_TRUE(run.machine.view().timers[0]);
    run.clock.Set(kDayJupiterUp);
    run.machine.Button8Click();
    EXPECT_TRUE(run.machine.view().timers[0]);
    EXPECT_EQ(run.machine.view().field, FillColour::kBlue);
}

}  // namespace
}  // namespace simulator::testing_support
