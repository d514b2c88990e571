// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator window's command line, read by the core's parser from the
// option table of app/core/window_options.h, before any window exists: a
// bad value is refused with one French line and no window at all.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/core/window_options.h"
#include "app/core/zoom.h"

namespace simulator {

struct WindowStart {
    using Action = WindowCommandLine::Action;
    Action action = Action::kRun;
    // The chosen start instant as wall-clock fields; none: the computer's
    // clock.
    std::optional<QDateTime> date;
    std::uint32_t weather_seed = 0;
    // Screen pixels per design pixel of the window.
    int zoom = kDefaultZoom;
    QString error;  // one French line, for kError
};

// `arguments` as QCoreApplication::arguments() has them, the program first.
WindowStart ParseWindowCommandLine(const QStringList& arguments);

}  // namespace simulator
