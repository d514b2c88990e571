// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's clock over the window's clock seam: a QDateTime reading as
// the plain fields the machine works with.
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

  private:
    Clock& clock_;
};

}  // namespace simulator
