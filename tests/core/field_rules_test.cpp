// SPDX-License-Identifier: GPL-3.0-or-later
// The telescope field and the hand controller on the machine alone: the
// drift, the field's strict limits, the show pass before the drift and the
// hiding passes after it, "N" and "S" within their limits, tracking, and the
// field emptied while nothing can be observed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/satellites.h"
#include "tests/core/machine_fixture.h"

namespace simulator::testing_support {
namespace {

// Drives the timer and button handlers of a fresh Session by hand, then checks the state and the
// View they leave. One Timer3Timer call is one tick: it places and shows the bodies from the
// current JupiterX, drifts one pixel left unless tracking is on, then hides what has left the
// field. A satellite stands at JupiterX minus its offset, so an offset of -1000 keeps it far to
// the right, at 1500 when Jupiter is at 500, and leaves Jupiter alone to be judged.
constexpr std::array<int, 4> kParked = {-1000, -1000, -1000, -1000};

// From 500, tick n sees 501 - n and leaves 500 - n. Tick 32 is the first to see less than 470
// (469), and tick 353 the first to leave less than 148 (147).
TEST(FieldRules, JupiterCrossesTheFieldFromTick32ToTick353) {
    Session run;
    run.ParkSatellites(-1000);
    int shown_at = 0, hidden_at = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        // The flag is read before the tick so that only a change is recorded, not each tick spent
        // in the field.
        const bool before = run.state.ShownJupiter;
        run.machine.Timer3Timer();
        if (!before && run.state.ShownJupiter) {
            shown_at = tick;
        }
        if (before && !run.state.ShownJupiter) {
            hidden_at = tick;
        }
    }
    EXPECT_EQ(shown_at, 32);
    EXPECT_EQ(hidden_at, 353);  // 321 ticks, 64.2 seconds at 200 ms a tick
}

// One step of a sequence: ticks of the field, or clicks.
struct Step {
    // A step written with its kind alone, such as {Step::kTracking}, happens once.
    enum Kind { kTicks, kEast, kWest, kTracking } kind;
    int times = 1;
};

// Stands in the rows where Jupiter ends hidden, since its image's place does not matter there.
constexpr int kAny = -1;

// Being strict, the limits change nothing at exactly 148 or 470: a hidden Jupiter is not shown
// there and a shown one is not hidden. Tracking rows hold it on a limit for 20 ticks to prove both
// halves.
struct Sequence {
    const char* name;
    int start_x;
    std::array<int, 4> moon_dx;
    std::vector<Step> steps;
    int want_x;
    std::array<int, 5> want_shown;  // Jupiter, I..IV: 1 shown, 0 hidden
    // The image's left edge is 7 pixels left of the position the last tick saw. While drifting it
    // is thus one pixel behind want_x: tick 32 sees 469, puts the image at 462 and leaves 468.
    // With tracking on there is no such lag: 148 gives 141.
    int want_image_left;            // kAny: not checked
};

// The show pass sees the position before the drift, the hiding passes the
// position after it, and the limits 148 and 470 are strict.
const Sequence kSequences[] = {
    {"from 500, tick 31: not yet", 500, kParked, {{Step::kTicks, 31}}, 469, {0, 0, 0, 0, 0}, kAny},
    {"from 500, tick 32: shown (sees 469)",
     500,
     kParked,
     {{Step::kTicks, 32}},
     468,
     {1, 0, 0, 0, 0},
     462},
    {"from 500, tick 352: still shown",
     500,
     kParked,
     {{Step::kTicks, 352}},
     148,
     {1, 0, 0, 0, 0},
     142},
    {"from 500, tick 353: hidden (147 after the drift)",
     500,
     kParked,
     {{Step::kTicks, 353}},
     147,
     {0, 0, 0, 0, 0},
     kAny},
    {"from 471, two ticks: sees 471 then 470",
     471,
     kParked,
     {{Step::kTicks, 2}},
     469,
     {0, 0, 0, 0, 0},
     kAny},
    {"from 471, third tick: shown, left edge 462",
     471,
     kParked,
     {{Step::kTicks, 3}},
     468,
     {1, 0, 0, 0, 0},
     462},
    {"shown at 148: drifted to 147 and hidden in the same tick",
     149,
     kParked,
     {{Step::kTicks, 2}},
     147,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, hidden at 148: stays hidden",
     148,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 20}},
     148,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, hidden at 470: stays hidden",
     470,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 20}},
     470,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, shown at 148: stays shown",
     150,
     kParked,
     {{Step::kTicks, 2}, {Step::kTracking}, {Step::kTicks, 20}},
     148,
     {1, 0, 0, 0, 0},
     141},
    {"tracking on, shown then moved to 470: stays shown",
     460,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 1}, {Step::kWest}, {Step::kTicks, 20}},
     470,
     {1, 0, 0, 0, 0},
     463},
    {"tracking on, moved past 470: hidden",
     460,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 1}, {Step::kWest, 2}, {Step::kTicks, 1}},
     480,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, E and O unbounded",
     300,
     kParked,
     {{Step::kTracking}, {Step::kEast, 50}, {Step::kWest}, {Step::kTicks, 2}},
     -190,
     {0, 0, 0, 0, 0},
     kAny},
    {"satellites 40 and 331 px west shown while Jupiter is outside",
     500,
     {40, -1000, -1000, 331},
     {{Step::kTicks, 1}},
     499,
     {0, 1, 0, 0, 1},
     kAny},
};

TEST(FieldRules, DriftSequences) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        // A new Session for each row, so that flags, tracking and position from one sequence
        // cannot reach the next.
        Session run;
        run.state.JupiterX = sequence.start_x;
        run.state.MoonDx1 = sequence.moon_dx[0];
        run.state.MoonDx2 = sequence.moon_dx[1];
        run.state.MoonDx3 = sequence.moon_dx[2];
        run.state.MoonDx4 = sequence.moon_dx[3];
        for (const Step& step : sequence.steps) {
            for (int n = 0; n < step.times; ++n) {
                switch (step.kind) {
                    case Step::kTicks:
                        run.machine.Timer3Timer();
                        break;
                    case Step::kEast:
                        // One click moves Jupiter 10 pixels left, and Button4Click 10 pixels
                        // right, with no limit: 300 - 50 * 10 + 10 = -190. Hiding waits for the
                        // next tick, which is why the row that moves past 470 ends with one.
                        run.machine.Button3Click();
                        break;
                    case Step::kWest:
                        run.machine.Button4Click();
                        break;
                    case Step::kTracking:
                        run.machine.Button5Click();
                        break;
                }
            }
        }
        EXPECT_EQ(run.state.JupiterX, sequence.want_x);
        const View view = run.machine.view();
        for (int body = 0; body < 5; ++body) {
            // Body 0 is Jupiter and bodies 1 to 4 are squares 0 to 3, hence the shift by one.
            const bool visible =
                body == 0 ? view.jupiter.visible
                          : view.squares[static_cast<std::size_t>(body - 1)].place.visible;
            EXPECT_EQ(visible, sequence.want_shown[body] == 1) << "body " << body;
        }
        if (sequence.want_image_left != kAny) {
            EXPECT_EQ(view.jupiter.left, sequence.want_image_left);
        }
    }
}

// The move pass places each square at its satellite's field position, before
// the drift; the View's squares are white and the cross-hair red.
TEST(FieldRules, SquaresStandAtTheirOffsetsFromJupiter) {
    Session run;
    run.state.MoonDx1 = 40;
    run.state.MoonDx2 = -40;
    run.state.MoonDx3 = 0;
    run.state.MoonDx4 = 331;  // far to the left: inside the field while Jupiter is not
    run.machine.Timer3Timer();
    const View view = run.machine.view();
    // Each is 500 minus the offset, 500 - 331 = 169 for the last, although the tick then leaves
    // Jupiter at 499. Hidden squares are placed as well; only 460 and 169 lie between the limits.
    const std::array<int, 4> lefts = {460, 540, 500, 169};
    const std::array<bool, 4> shown = {true, false, false, true};
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(view.squares[s].place.left, lefts[s]) << "satellite " << s + 1;
        EXPECT_EQ(view.squares[s].place.visible, shown[s]) << "satellite " << s + 1;
        EXPECT_EQ(view.squares[s].fill, FillColour::kWhite);
    }
    EXPECT_FALSE(view.jupiter.visible);
    // 500 - 7: the image is moved even while Jupiter is outside the field and hidden.
    EXPECT_EQ(view.jupiter.left, 493);
    EXPECT_EQ(view.cross_hair_vertical, FillColour::kRed);
    EXPECT_EQ(view.cross_hair_horizontal, FillColour::kRed);
}

TEST(FieldRules, TrackingStopsTheDriftAndReadsOnOrOff) {
    Session run;
    ASSERT_EQ(run.machine.view().tracking, TrackingCaption::kOff);
    // Kept as the reference for both halves: five ticks with tracking on leave it unchanged, and
    // five more after the second click take exactly 5 from it.
    const int x = run.state.JupiterX;
    run.machine.Button5Click();
    EXPECT_EQ(run.machine.view().tracking, TrackingCaption::kOn);
    run.Ticks(5);
    EXPECT_EQ(run.state.JupiterX, x);
    run.machine.Button5Click();
    EXPECT_EQ(run.machine.view().tracking, TrackingCaption::kOff);
    run.Ticks(5);
    EXPECT_EQ(run.state.JupiterX, x - 5);
}

TEST(FieldRules, NorthAndSouthStopAtTheirLimits) {
    struct Case {
        void (Simulator::*click)();
        int want[6];
    };
    // Steps are 10 pixels from 170. North reaches 130 at the fourth click and south 220 at the
    // fifth, so six clicks go beyond either limit and must leave the value there.
    const Case cases[] = {
        {&Simulator::Button1Click, {160, 150, 140, 130, 130, 130}},
        {&Simulator::Button2Click, {180, 190, 200, 210, 220, 220}},
    };
    for (const Case& c : cases) {
        Session run;
        ASSERT_EQ(run.state.JupiterY, 170);
        // Taken before any click, because a square's top is compared by how far it has moved and
        // not with a fixed distance from JupiterY.
        const int square_top = run.machine.view().squares[2].place.top;
        for (int i = 0; i < 6; ++i) {
            (run.machine.*c.click)();
            // No tick runs in this loop: a vertical click must move the image and the squares in
            // the View at once.
            const View view = run.machine.view();
            EXPECT_EQ(run.state.JupiterY, c.want[i]) << "click " << i + 1;
            EXPECT_EQ(view.jupiter.top, c.want[i] - 5);
            EXPECT_EQ(view.squares[2].place.top, square_top + c.want[i] - 170)
                << "each square moves from its own top";
        }
    }
}

TEST(FieldRules, ImpossibleObservationEmptiesTheFieldOnEveryTick) {
    Session run;
    // Jupiter appears at tick 32, so after 40 it is in the field and the next tick has something
    // to empty.
    run.Ticks(40);
    ASSERT_TRUE(run.state.ShownJupiter);
    run.state.JupiterHidden = true;
    run.machine.Button3Click();
    run.machine.Button1Click();
    run.Ticks(1);
    for (int body = 0; body < 5; ++body) {
        EXPECT_FALSE(run.Shown(body)) << body;
    }
    // Had the field stayed live, 40 ticks, the click and one more tick would give 449. Instead the
    // tick puts Jupiter back at 500 and does not drift it, so the horizontal click is lost.
    EXPECT_EQ(run.state.JupiterX, 500);
    EXPECT_EQ(run.state.JupiterY, 160) << "vertical moves are kept";
    run.machine.Button4Click();
    run.Ticks(1);
    EXPECT_EQ(run.state.JupiterX, 500);
    // The first cause is cleared before the second is set, to prove that daylight alone empties
    // the field. Starting from 300, well inside the limits, shows that the position is reset and
    // Jupiter is not shown.
    run.state.JupiterHidden = false;
    run.state.IsDaytime = true;
    run.state.JupiterX = 300;
    run.Ticks(1);
    EXPECT_EQ(run.state.JupiterX, 500);
    EXPECT_FALSE(run.machine.view().jupiter.visible);
    EXPECT_EQ(run.machine.view().field, FillColour::kBlue);
}

}  // namespace
}  // namespace simulator::testing_support
