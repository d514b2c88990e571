// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/machine_clock.h"

namespace simulator {

// Both halves come from the one QDateTime; the milliseconds travel beside the fields, which stop
// at whole seconds.
ClockReading ReadingOf(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return {{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()},
            time.msec()};
}

}  // namespace simulator
