// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random sequences of events on the simulator's machine: clicks on
// every button, the menu commands, the logo, ticks of the running timers
// (also while a message box is open), answers to the boxes, and a clock that
// moves on by a millisecond to several days, crosses midnight and year ends
// and is put back by an hour. After every event the rules the machine keeps
// are checked; a broken one stops the run, which is then replayed from
// scratch to find the shortest prefix of the sequence that breaks it. A run
// can go through the real window instead, its widgets clicked and its timers
// fired, and then also checks that the window shows the machine's View,
// control by control.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace simulator {
class Simulator;
class TForm1;
struct SimulatorState;
}  // namespace simulator

namespace simulator::testing_support {

enum class EventKind {
    kButton1,       // "N"
    kButton2,       // "S"
    kButton3,       // "E"
    kButton4,       // "O"
    kButton5,       // tracking on/off
    kButton6,       // chronometer
    kButton9,       // " + 1 jour", when shown
    kRealTime,      // menu "Temps réel"
    kDayStep,       // menu "1 jour / pas"
    kHelp,          // menu "?"
    kAbout,         // menu "A propos !"
    kLogo,          // click on the logo
    kQuitAndStart,  // "&Quitter", then the program started again
    kTick1,         // a tick of each timer, when it runs
    kTick2,
    kTick3,
    kTick4,
    kTick5,
    kAnswerBox,        // the open message box is closed with "OK"
    kClockForward,     // the clock moves on by `amount_ms`
    kClockBackHour,    // the computer's clock is put back by an hour
    kClockToMidnight,  // the clock is set `amount_ms` before the next midnight
    kClockToYearEnd,   // the clock is set `amount_ms` before the next 1 January
};

struct Event {
    EventKind kind;
    std::int64_t amount_ms = 0;
};

// The events of a seed, the same on every machine.
std::vector<Event> EventSequence(std::uint64_t seed, std::int64_t count);

std::string Describe(const Event& event);

struct RunOutcome {
    std::int64_t events_run = 0;   // events of the sequence taken, box answers included
    std::int64_t checks = 0;       // invariant checks made (one after each event)
    std::int64_t boxes_shown = 0;  // message boxes opened
    std::int64_t ticks_run = 0;    // ticks of running timers (a tick of a stopped one is void)
    bool failed = false;           // a rule broke
    std::int64_t failed_at = -1;   // after this event (-1: at the start, before any)
    std::string violation;         // the broken rule, with the values seen
};

// A hook run after the event of the given index, with the machine, its
// state and the window (null on the machine alone): tests break them through
// it on purpose, to see that the checks catch it.
using AfterEvent = std::function<void(std::int64_t index, Simulator& machine, SimulatorState& state,
                                      TForm1* form)>;

// Where the events go: to the machine alone, or through the real window.
enum class Front { kMachine, kWindow };

// Runs `events` on a fresh machine (or window) started at `start` (clock
// time).
RunOutcome RunEvents(const std::vector<Event>& events, const QDateTime& start,
                     const AfterEvent& after_event = nullptr, Front front = Front::kMachine);

// The start instant of a seed: anywhere in years 1990 to 2100, day or night.
QDateTime StartInstant(std::uint64_t seed);

// What a failed seed prints: the seed, the broken rule and the shortest
// failing prefix, found by replaying prefixes from scratch.
struct SeedReport {
    RunOutcome outcome;
    std::int64_t shortest_prefix = 0;  // events; 0 when the seed passed
    std::string text;
};

SeedReport RunSeed(std::uint64_t seed, std::int64_t count, const AfterEvent& after_event = nullptr,
                   Front front = Front::kMachine);

}  // namespace simulator::testing_support
