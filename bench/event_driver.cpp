// SPDX-License-Identifier: GPL-3.0-or-later
// A long, fixed sequence of events played on the simulator's machine, with
// every control's place, visibility, fill and caption and the state's flags
// printed after each: two builds of the machine that print the same lines
// behave the same. The clock starts at a fixed instant and moves on by
// scripted amounts (never backwards); the events are drawn from a fixed
// seed among all the machine's inputs, a timer's tick only while it runs
// and " + 1 jour" only while shown, as in the window.
//
//   event_driver [EVENTS] [--no-quick-click]
//
// --no-quick-click leaves out the clicks on " + 1 jour" made while the
// day-step mode's half-second start is still to come.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/clock_instant.h"
#include "core/inputs.h"
#include "core/simulator.h"
#include "tests/support/seed_random.h"

namespace {

using namespace simulator;

using ::test_support::SeedRandom;

// Milliseconds since MJD 0; the wall clock and the steady one never part.
class DriverClock final : public SimulatorClock {
  public:
    explicit DriverClock(const CivilTime& start) : ms_(ToSeconds(start) * 1000) {}
    ClockReading Now() override {
        return {FromSeconds(FloorDivide(ms_, 1000)),
                static_cast<int>(ms_ - FloorDivide(ms_, 1000) * 1000)};
    }
#ifndef EVENT_DRIVER_WITHOUT_STEADY_CLOCK
    std::int64_t SteadyMs() override {
        return ms_;
    }
#endif
    void Advance(std::int64_t ms) {
        ms_ += ms;
    }

  private:
    std::int64_t ms_;
};

// How far the clock moves before an event: mostly a fraction of a second,
// sometimes minutes, hours or days.
std::int64_t StepBefore(SeedRandom& random) {
    switch (random.Below(16)) {
        case 0:
            return 0;
        case 1:
            return 1 + random.Below(60'000);
        case 2:
            return 3'600'000 + random.Below(86'400'000);
        case 3:
            return 86'400'000 * (1 + random.Below(40));
        default:
            return random.Below(700);
    }
}

class Output {
  public:
    void Add(const char* format, auto... values) {
        char text[256];
        const int n = std::snprintf(text, sizeof text, format, values...);
        line_.append(text, static_cast<std::size_t>(n));
    }
    void Add(std::string_view text) { line_.append(text); }
    void Flush() {
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), stdout);
        line_.clear();
    }

  private:
    std::string line_;
};

void AddPlace(Output& out, const ControlPlace& place) {
    out.Add(" %d,%d,%d", place.left, place.top, place.visible ? 1 : 0);
}

void PrintAfter(Output& out, long long index, std::string_view input, Simulator& machine,
                const SimulatorState& s) {
    const View& v = machine.view();
    out.Add("%lld ", index);
    out.Add(input);
    out.Add(" | field %d", static_cast<int>(v.field));
    for (const ShapeView& square : v.squares) {
        AddPlace(out, square.place);
        out.Add("/%d", static_cast<int>(square.fill));
    }
    out.Add(" cross %d %d jupiter", static_cast<int>(v.cross_hair_vertical),
            static_cast<int>(v.cross_hair_horizontal));
    AddPlace(out, v.jupiter);
    out.Add(" strip %d %d %d %d", v.strip_marks[0], v.strip_marks[1], v.strip_marks[2],
            v.strip_marks[3]);
    out.Add(" b5 %d b6 %d edit %d:%s:%u b9 %d menu %d %d timers %d%d%d%d%d",
            static_cast<int>(v.tracking), static_cast<int>(v.chrono_button),
            static_cast<int>(v.chrono_text.kind), v.chrono_text.seconds.c_str(),
            static_cast<unsigned>(v.chrono_text.writes), v.next_day_shown ? 1 : 0,
            v.real_time_checked ? 1 : 0, v.day_steps_checked ? 1 : 0, v.timers[0] ? 1 : 0,
            v.timers[1] ? 1 : 0, v.timers[2] ? 1 : 0, v.timers[3] ? 1 : 0, v.timers[4] ? 1 : 0);
    const CivilTime& c = v.title.clock;
    out.Add(" title %d %d [%s] %04d-%02d-%02d %02d:%02d:%02d", v.title.written ? 1 : 0,
            v.title.today ? 1 : 0, v.title.date_text.c_str(), c.year, c.month, c.day, c.hour,
            c.minute, c.second);
    out.Add(" box %d |", static_cast<int>(machine.PendingBox()));
    for (const Effect effect : machine.TakeEffects()) {
        out.Add(" effect %d", static_cast<int>(effect));
    }
    out.Add(" day %d hidden %d chrono %d tracking %d shown %d%d%d%d%d", s.IsDaytime ? 1 : 0,
            s.JupiterHidden ? 1 : 0, s.ChronoRunning ? 1 : 0, s.TrackingOn ? 1 : 0,
            s.ShownJupiter ? 1 : 0, s.ShownMoon1 ? 1 : 0, s.ShownMoon2 ? 1 : 0,
            s.ShownMoon3 ? 1 : 0, s.ShownMoon4 ? 1 : 0);
    out.Add(" x %d y %d dx %d %d %d %d jd %.17g simhour %.17g", s.JupiterX, s.JupiterY, s.MoonDx1,
            s.MoonDx2, s.MoonDx3, s.MoonDx4, s.JulianDate, s.SimHour);
    out.Add(" sim %d-%d-%d [%s] draw %d seed %u", s.SimYear, s.SimMonth, s.SimDay,
            s.DateText.c_str(), s.WeatherDraw, static_cast<unsigned>(s.Weather.seed()));
    // The chronometer's times to the millisecond: the same timing reached
    // by two roundings of doubles must print the same.
    out.Add(" chrono %.0f %.0f %.6f", s.ChronoStart * 3.6e6, s.ChronoStop * 3.6e6, s.ChronoElapsed);
    out.Flush();
}

// The field's tick half the time, as in the window; otherwise any input,
// the window's creation seldom.
const InputRow& PickInput(SeedRandom& random) {
    const InputRow& tick = kInputs[static_cast<std::size_t>(Input::kTimer3Timer)];
    if (random.Below(2) == 0) {
        return tick;
    }
    const InputRow& row =
        kInputs[static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(kInputs.size())))];
    return row.input == Input::kFormCreate && random.Below(10) != 0 ? tick : row;
}

bool Playable(Input input, const View& view, bool quick_clicks) {
    for (std::size_t t = 0; t < kTimerInputs.size(); ++t) {
        if (input == kTimerInputs[t]) {
            return view.timers[t];
        }
    }
    if (input == Input::kButton9Click) {
        return view.next_day_shown && (quick_clicks || !view.timers[1]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long events = 200'000;
    bool quick_clicks = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-quick-click") == 0) {
            quick_clicks = false;
        } else {
            events = std::atoll(argv[i]);
        }
    }
    SeedRandom random(20261221);
    SimulatorState state;
    DriverClock clock({2026, 3, 20, 21, 0, 0});
    Simulator machine(state, clock);
    state.Weather.set_seed(7);
    Output out;
    machine.FormCreate();
    PrintAfter(out, -2, "FormCreate", machine, state);
    machine.FormActivate();
    PrintAfter(out, -1, "FormActivate", machine, state);
    for (long long index = 0; index < events; ++index) {
        clock.Advance(StepBefore(random));
        const InputRow& row = PickInput(random);
        const bool played = Playable(row.input, machine.view(), quick_clicks);
        if (played) {
            Dispatch(machine, row.input);
        }
        PrintAfter(out, index, played ? row.name : "-", machine, state);
    }
    return 0;
}
