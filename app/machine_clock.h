// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's clock over the window's clock seam: a QDateTime reading as
// the plain fields the machine works with, and the seam's elapsed time,
// which no correction of the computer's clock moves, as its steady clock.
#pragma once

#include <QDateTime>

#include "app/seams.h"
#include "core/simulator.h"

namespace simulator {

// The reading's wall-clock fields as they are, whatever its time spec.
ClockReading ReadingOf(const QDateTime& at);

class MachineClock final : public SimulatorClock {
  public:
    explicit MachineClock(Clock& clock) : clock_(clock) {}
    ClockReading Now() override { return ReadingOf(clock_.Now()); }
    std::int64_t SteadyMs() override { return clock_.ElapsedMs(); }

  private:
    Clock& clock_;
};

}  // namespace simulator
