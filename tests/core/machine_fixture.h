// SPDX-License-Identifier: GPL-3.0-or-later
// The machine on its own, on a clock that moves only when told: tests set
// the instant, call the inputs and read the state and the View.
#pragma once

#include <cstdint>

#include "core/clock_instant.h"
#include "core/simulator.h"

namespace simulator::testing_support {

// Time passes on both readings; a correction of the computer's clock
// (JumpMs) moves the wall clock alone.
class SteppedClock final : public SimulatorClock {
  public:
    explicit SteppedClock(const CivilTime& at, int millisecond = 0) { Set(at, millisecond); }
    ClockReading Now() override {
        return {FromSeconds(FloorDivide(wall_ms_, 1000)),
                static_cast<int>(wall_ms_ - FloorDivide(wall_ms_, 1000) * 1000)};
    }
    std::int64_t SteadyMs() override { return steady_ms_; }
    void AdvanceMs(std::int64_t ms) {
        wall_ms_ += ms;
        steady_ms_ += ms;
    }
    void JumpMs(std::int64_t ms) { wall_ms_ += ms; }
    // Time passes up to `at`, on both readings.
    void AdvanceTo(const CivilTime& at, int millisecond = 0) {
        AdvanceMs(ToSeconds(at) * 1000 + millisecond - wall_ms_);
    }
    void Set(const CivilTime& at, int millisecond = 0) {
        wall_ms_ = ToSeconds(at) * 1000 + millisecond;
    }

  private:
    std::int64_t wall_ms_ = 0;
    std::int64_t steady_ms_ = 0;
};

// Instants of known sky at the site (clock time taken as UT).
inline constexpr CivilTime kNightJupiterUp = {2023, 12, 15, 21, 0, 0};   // Sun -51, Jupiter +57
inline constexpr CivilTime kDayJupiterUp = {2023, 6, 21, 12, 0, 0};      // Sun +69, Jupiter +32
inline constexpr CivilTime kDayJupiterDown = {2000, 1, 1, 12, 0, 0};     // Sun +23, Jupiter -1.2
inline constexpr CivilTime kNightJupiterDown = {2023, 12, 15, 6, 0, 0};  // Sun below, Jupiter set

// A machine created and activated, its start-up message (if any) closed.
struct Session {
    SimulatorState state;
    SteppedClock clock;
    Simulator machine{state, clock};

    explicit Session(const CivilTime& at = kNightJupiterUp, std::uint32_t seed = 0) : clock(at) {
        state.Weather.set_seed(seed);
        machine.FormCreate();
        machine.FormActivate();
        machine.BoxClosed();
    }
    // "1 jour / pas", then its half-second start.
    void EnterDaySteps() {
        machine.N1jourpas1Click();
        clock.AdvanceMs(500);
        machine.Timer2Timer();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            machine.Timer3Timer();
        }
    }
    bool Shown(int body) const {
        const bool shown[5] = {state.ShownJupiter, state.ShownMoon1, state.ShownMoon2,
                               state.ShownMoon3, state.ShownMoon4};
        return shown[body];
    }
    void ParkSatellites(int offset) {
        state.MoonDx1 = state.MoonDx2 = state.MoonDx3 = state.MoonDx4 = offset;
    }
};

}  // namespace simulator::testing_support
