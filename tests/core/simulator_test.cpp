// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's machine on its own, with no toolkit linked: the help's
// worked example replayed click for click, the boxes that hold a handler
// until they close, and the calendar's last day.
#include "core/simulator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/timlib.h"
#include "tests/core/machine_fixture.h"

namespace simulator {
namespace {

using testing_support::Session;
using testing_support::SteppedClock;

// One row of the help's worked example: the step, the title's date, and
// Callisto's offset in pixels, or none on a night of bad weather.
struct ExampleRow {
    int step = 0;
    std::string date;
    std::optional<int> callisto_px;
};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The table between the help's two markers, as the pupil reads it.
std::vector<ExampleRow> WorkedExample() {
    std::ifstream file(JUPITER_HELP_SOURCE);
    EXPECT_TRUE(file) << "cannot read " << JUPITER_HELP_SOURCE;
    std::vector<ExampleRow> rows;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("% début du tableau de l'exemple", 0) == 0) {
            inside = true;
        } else if (line.rfind("% fin du tableau de l'exemple", 0) == 0) {
            inside = false;
        } else if (inside && line.size() > 2 && line[0] == '|' && line[2] >= '0' &&
                   line[2] <= '9') {
            std::vector<std::string> cells;
            std::stringstream stream(line.substr(1));
            for (std::string cell; std::getline(stream, cell, '|');) {
                cells.push_back(Trimmed(cell));
            }
            ExampleRow row{std::stoi(cells.at(0)), cells.at(1), std::nullopt};
            std::string pixels = cells.at(2);
            const std::string minus = "\u2212";
            if (pixels.rfind(minus, 0) == 0) {
                pixels = "-" + pixels.substr(minus.size());
            }
            if (pixels != "mauvais temps") {
                row.callisto_px = std::stoi(pixels);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The help's worked example: started at 2026-03-20 21:00 with seed 0, then
// "1 jour / pas" at once and 32 clicks on " + 1 jour".
TEST(Simulator, ReplaysTheHelpsWorkedExample) {
    const std::vector<ExampleRow> example = WorkedExample();
    ASSERT_EQ(example.size(), 33u);
    Session run({2026, 3, 20, 21, 0, 0});
    run.clock.AdvanceMs(2000);
    run.EnterDaySteps();
    for (const ExampleRow& row : example) {
        SCOPED_TRACE(testing::Message() << "step " << row.step << ", " << row.date);
        bool bad = false;
        if (row.step > 0) {
            run.clock.AdvanceMs(4000);
            run.machine.Button9Click();
            bad = run.machine.PendingBox() == MessageId::kBadWeather;
            run.machine.BoxClosed();
        }
        EXPECT_EQ(run.state.DateText, row.date);
        EXPECT_FALSE(run.machine.view().title.today);
        EXPECT_EQ(run.machine.view().title.date_text, row.date);
        EXPECT_EQ(bad, !row.callisto_px.has_value());
        EXPECT_EQ(run.state.JupiterHidden, bad);
        if (row.callisto_px) {
            EXPECT_EQ(run.state.MoonDx4, *row.callisto_px);
        }
    }
}

// A box holds its handler: the bad night's date moves on only once the box
// is closed; meanwhile the field's tick runs and empties the field, and the
// window takes no clicks.
TEST(Simulator, ABoxHoldsItsHandlerUntilItCloses) {
    Session run({2023, 12, 15, 21, 0, 0});
    run.EnterDaySteps();
    run.machine.Button9Click();
    run.machine.Button9Click();
    ASSERT_EQ(run.machine.PendingBox(), MessageId::kNone);
    const double before = run.state.JulianDate;
    run.machine.Button9Click();  // the third night of seed 0 is bad
    ASSERT_EQ(run.machine.PendingBox(), MessageId::kBadWeather);
    EXPECT_TRUE(run.state.JupiterHidden);
    EXPECT_EQ(run.state.JulianDate, before);
    run.state.ShownMoon1 = true;
    run.machine.Timer3Timer();
    EXPECT_FALSE(run.machine.view().squares[0].place.visible);
    EXPECT_FALSE(run.state.ShownMoon1);
    const std::int32_t y = run.state.JupiterY;
    run.machine.Button1Click();
    run.machine.Button5Click();
    EXPECT_EQ(run.state.JupiterY, y);
    EXPECT_EQ(run.machine.view().tracking, TrackingCaption::kOff);
    run.machine.BoxClosed();
    EXPECT_EQ(run.machine.PendingBox(), MessageId::kNone);
    EXPECT_EQ(run.state.JulianDate, before + 1.0);
}

// The observation messages, one box at most; "A propos !" in the
// information box; the effects in the order asked.
TEST(Simulator, MessagesAndEffects) {
    struct Case {
        CivilTime at;
        MessageId message;
    };
    const Case cases[] = {
        {{2023, 12, 15, 21, 0, 0}, MessageId::kNone},             // night, Jupiter up
        {{2023, 6, 21, 12, 0, 0}, MessageId::kDaytime},           // Sun +69, Jupiter +32
        {{2000, 1, 1, 12, 0, 0}, MessageId::kDayAndJupiterDown},  // Sun +23, Jupiter -1.2
        {{2023, 12, 15, 6, 0, 0}, MessageId::kJupiterDown},       // night, Jupiter set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDate(c.at) + " " + FormatClock(c.at));
        SimulatorState state;
        SteppedClock clock(c.at);
        Simulator machine(state, clock);
        machine.FormCreate();
        EXPECT_EQ(machine.PendingBox(), MessageId::kNone) << "the creation shows nothing";
        machine.FormActivate();
        EXPECT_EQ(machine.PendingBox(), c.message);
        machine.BoxClosed();
        EXPECT_EQ(machine.PendingBox(), MessageId::kNone) << "one box at most";
        machine.FormActivate();
        EXPECT_EQ(machine.PendingBox(), MessageId::kNone) << "the first activation only";
        machine.Button8Click();
        EXPECT_EQ(machine.PendingBox(), c.message) << "\"Temps réel\" shows the same";
        machine.BoxClosed();
    }
    Session run({2023, 12, 15, 21, 0, 0});
    run.machine.Apropos1Click();
    EXPECT_EQ(run.machine.PendingBox(), MessageId::kAbout);
    EXPECT_EQ(KindOf(MessageId::kAbout), BoxKind::kInformation);
    run.machine.N1Click();  // under the box: no click
    run.machine.BoxClosed();
    run.machine.N1Click();
    run.machine.onquorbelclick();
    run.machine.Quitter1Click();
    EXPECT_EQ(run.machine.TakeEffects(),
              (std::vector<Effect>{Effect::kOpenHelp, Effect::kOpenMakerPage, Effect::kQuit}));
    EXPECT_TRUE(run.machine.TakeEffects().empty());
}

// The calendar ends on 9999-12-31: the running clock stops at its last
// second, and a day step from the last day is refused with a box that
// leaves the date, the view and the weather as they were.
TEST(Simulator, NothingGoesPastTheLastDayOf9999) {
    Session clock_run({9999, 12, 31, 23, 59, 50});
    for (int second = 0; second < 20; ++second) {
        clock_run.clock.AdvanceMs(1000);
        clock_run.machine.Timer5Timer();
        clock_run.machine.Timer1Timer();
        const CivilTime shown = clock_run.machine.view().title.clock;
        EXPECT_EQ(shown.year, 9999) << "after " << second + 1 << " s";
    }
    EXPECT_EQ(clock_run.machine.view().title.clock, (CivilTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(clock_run.state.CurYear, 9999);
    EXPECT_LE(clock_run.state.JulianDate,
              static_cast<double>(LastAcceptedSeconds()) / kSecondsPerDay + astro::kMjdToJd);

    Session run({9999, 12, 30, 21, 0, 0});
    run.EnterDaySteps();
    EXPECT_EQ(run.state.DateText, "30/12/9999");
    run.machine.Button9Click();
    run.machine.BoxClosed();
    EXPECT_EQ(run.state.DateText, "31/12/9999");
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(testing::Message() << "click " << click + 1 << " on the last day");
        run.machine.Button5Click();  // tracking on: a refused step leaves it so
        const double julian_date = run.state.JulianDate;
        const std::uint32_t seed = run.state.Weather.seed();
        const View view = run.machine.view();
        run.machine.Button9Click();
        EXPECT_EQ(run.machine.PendingBox(), MessageId::kLastDay);
        run.machine.BoxClosed();
        EXPECT_EQ(run.state.DateText, "31/12/9999");
        EXPECT_EQ(run.state.JulianDate, julian_date);
        EXPECT_EQ(run.state.Weather.seed(), seed);
        EXPECT_EQ(run.machine.view(), view);
        run.machine.Button5Click();
    }
}

// The start of --day-steps is the state of choosing "1 jour / pas" and
// letting its half second run, with no half second: even at noon, where
// real time had the field blue and a message waiting.
TEST(SimulatorDaySteps, StartInDayStepsIsTheModeChosenThenAtOnce) {
    const CivilTime noon{2026, 3, 20, 12, 0, 0};
    SimulatorState state;
    SteppedClock clock(noon);
    Simulator machine(state, clock);
    machine.FormCreate();
    EXPECT_TRUE(state.IsDaytime);
    machine.StartInDaySteps();
    machine.FormActivate();
    EXPECT_EQ(machine.PendingBox(), MessageId::kNone);
    EXPECT_FALSE(state.IsDaytime);
    EXPECT_FALSE(state.JupiterHidden);
    EXPECT_EQ(machine.view().field, FillColour::kBlack);
    EXPECT_EQ(state.JulianDate, ClockJulianDate(noon));
    EXPECT_EQ(state.DateText, "20/3/2026");

    Session chosen(noon);
    chosen.machine.N1jourpas1Click();
    chosen.machine.Timer2Timer();
    EXPECT_EQ(machine.view(), chosen.machine.view());
    EXPECT_EQ(state.JulianDate, chosen.state.JulianDate);
    const std::array<int, 4> moon_dx = {state.MoonDx1, state.MoonDx2, state.MoonDx3, state.MoonDx4};
    EXPECT_EQ(moon_dx, (std::array<int, 4>{chosen.state.MoonDx1, chosen.state.MoonDx2,
                                           chosen.state.MoonDx3, chosen.state.MoonDx4}));
}

}  // namespace
}  // namespace simulator
