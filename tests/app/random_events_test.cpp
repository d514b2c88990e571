// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator under seeded random sequences of events: every rule the
// machine keeps holds after every event, and the window shows the machine's
// View. JUPITER_HARNESS_SEED and JUPITER_HARNESS_EVENTS
// replay one seed, as a failure prints them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdlib>
#include <string>

#include "app/jupiter1.h"
#include "core/simulator.h"
#include "tests/app/event_harness.h"

namespace simulator::testing_support {
namespace {

std::int64_t EnvironmentNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

// 100 000 events in all, over a few seeds that start anywhere in 1990-2100.
constexpr std::uint64_t kSeeds = 4;
constexpr std::int64_t kEventsPerSeed = 25'000;

TEST(RandomEvents, EveryRuleHoldsAfterEveryEvent) {
    const std::int64_t replay_seed = EnvironmentNumber("JUPITER_HARNESS_SEED", -1);
    const std::int64_t events = EnvironmentNumber("JUPITER_HARNESS_EVENTS", kEventsPerSeed);
    std::int64_t total_events = 0;
    std::int64_t total_boxes = 0;
    std::int64_t total_ticks = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        const std::uint64_t run_seed =
            replay_seed >= 0 ? static_cast<std::uint64_t>(replay_seed) : seed;
        const SeedReport report = RunSeed(run_seed, events);
        EXPECT_FALSE(report.outcome.failed) << report.text;
        if (!report.outcome.failed) {
            EXPECT_EQ(report.outcome.events_run, events);
        }
        total_events += report.outcome.events_run;
        total_boxes += report.outcome.boxes_shown;
        total_ticks += report.outcome.ticks_run;
        if (replay_seed >= 0) {
            break;
        }
    }
    std::cout << "random events: " << total_events << " events (" << total_ticks
              << " timer ticks), " << total_boxes
              << " message boxes, every rule checked after each\n";
}

// Every kind of event comes up in a sequence, and the runs see boxes.
TEST(RandomEvents, SequencesHoldEveryKindOfEvent) {
    const std::vector<Event> events = EventSequence(1, kEventsPerSeed);
    std::vector<int> seen(static_cast<std::size_t>(EventKind::kClockToYearEnd) + 1, 0);
    for (const Event& event : events) {
        ++seen[static_cast<std::size_t>(event.kind)];
    }
    for (std::size_t kind = 0; kind < seen.size(); ++kind) {
        SCOPED_TRACE(Describe({static_cast<EventKind>(kind), 0}));
        EXPECT_GT(seen[kind], 0);
    }
    EXPECT_EQ(EventSequence(1, 100).size(), 100u);
    const std::vector<Event> again = EventSequence(1, kEventsPerSeed);
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(events[i].kind, again[i].kind) << i;
        ASSERT_EQ(events[i].amount_ms, again[i].amount_ms) << i;
    }
}

// A run through the real window: its widgets clicked, its timers fired, its
// boxes open while the events go on; after every event the rules hold and
// every control shows what the machine's View says.
TEST(RandomEvents, TheWindowShowsTheMachinesViewAfterEveryEvent) {
    const SeedReport report = RunSeed(5, 5'000, nullptr, Front::kWindow);
    EXPECT_FALSE(report.outcome.failed) << report.text;
    EXPECT_EQ(report.outcome.events_run, 5'000);
    EXPECT_GT(report.outcome.boxes_shown, 0);
}

struct InjectedFault {
    const char* what;
    AfterEvent fault;
    Front front = Front::kMachine;
};

// Faults put in on purpose after event 500 of seed 3: each is caught at once
// and reported with the seed and the prefix that shows it.
TEST(RandomEvents, ABrokenRuleIsReportedWithItsSeedAndShortestPrefix) {
    constexpr std::int64_t kFaultAt = 500;
    const InjectedFault kFaults[] = {
        {"JupiterY off its steps",
         [](std::int64_t i, Simulator&, SimulatorState& s, TForm1*) {
             if (i == kFaultAt)
                 s.JupiterY += 5;
         }},
        {"a timer out of its mode's table",
         [](std::int64_t i, Simulator&, SimulatorState& s, TForm1*) {
             if (i == kFaultAt)
                 s.TimerEnabled[1] = !s.TimerEnabled[1];
         }},
        {"+ 1 jour in the wrong mode",
         [](std::int64_t i, Simulator&, SimulatorState& s, TForm1*) {
             if (i == kFaultAt)
                 s.Button9Shown = !s.Button9Shown;
         }},
        {"a number not finite",
         [](std::int64_t i, Simulator&, SimulatorState& s, TForm1*) {
             if (i == kFaultAt)
                 s.SimMjd = std::nan("");
         }},
        {"a title at a time the clock never read",
         [](std::int64_t i, Simulator&, SimulatorState& s, TForm1*) {
             if (i == kFaultAt)
                 ++s.TitleClock.year;
         }},
        {"a square of the window away from its place in the View",
         [](std::int64_t i, Simulator&, SimulatorState&, TForm1* form) {
             if (i == kFaultAt) {
                 QWidget* square = form->findChild<QWidget*>(QStringLiteral("Shape4"));
                 square->move(square->pos() + QPoint(1, 0));
             }
         },
         Front::kWindow},
        {"a window title that is not the View's",
         [](std::int64_t i, Simulator&, SimulatorState&, TForm1* form) {
             if (i == kFaultAt)
                 form->setWindowTitle(QStringLiteral("Jupiter"));
         },
         Front::kWindow},
    };
    for (const InjectedFault& f : kFaults) {
        SCOPED_TRACE(f.what);
        const SeedReport report = RunSeed(3, 2000, f.fault, f.front);
        ASSERT_TRUE(report.outcome.failed);
        EXPECT_EQ(report.outcome.failed_at, kFaultAt);
        EXPECT_EQ(report.shortest_prefix, kFaultAt + 1);
        EXPECT_NE(report.text.find("seed 3"), std::string::npos) << report.text;
        EXPECT_NE(report.text.find("JUPITER_HARNESS_EVENTS=501"), std::string::npos) << report.text;
        EXPECT_NE(report.text.find("500: "), std::string::npos) << report.text;
    }
}

}  // namespace
}  // namespace simulator::testing_support
