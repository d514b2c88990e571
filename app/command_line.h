// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator window's command line, read by the core's parser from the
// option table of core/window_options.h, before any window exists: a
// bad value is refused with one French line and no window at all.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/window_options.h"
#include "core/zoom.h"

namespace simulator {

class OffsetClock;
class TForm1;

struct WindowStart {
    using Action = WindowCommandLine::Action;
    Action action = Action::kRun;
    // The chosen start instant as wall-clock fields; none: the computer's
    // clock.
    std::optional<QDateTime> date;
    std::uint32_t weather_seed = 0;
    // Start in "1 jour / pas" at the start instant (--day-steps).
    bool day_steps = false;
    // Screen pixels per design pixel of the window.
    int zoom = kDefaultZoom;
    // Alone on the screen at the largest zoom that fits.
    bool full_screen = false;
    // The session form first, filled in from the other options.
    bool prepare = false;
    QString error;  // one French line, for kError
};

// `arguments` as QCoreApplication::arguments() has them, the program first.
WindowStart ParseWindowCommandLine(const QStringList& arguments);

// What the command line asks of the window once it exists: with
// --day-steps, the machine's start in "1 jour / pas", the chosen clock (if
// any) put back to its chosen instant first, so that the nights fall at
// that instant to the second, whatever the start-up took.
void ApplyStartMode(const WindowStart& start, TForm1& form, OffsetClock* chosen_clock);

}  // namespace simulator
