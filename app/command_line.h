// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line, read by the core's session start
// (core/session_start.h) before any window exists: a bad value is refused
// with one French line and no window at all.
#pragma once

#include <QDateTime>
#include <QStringList>

#include "core/session_start.h"

namespace simulator {

// `arguments` as QCoreApplication::arguments() has them, the program first;
// `now` the computer's clock.
StartDecision ReadWindowStart(const QStringList& arguments, const QDateTime& now);

// The reading's wall-clock fields as they are (Qt::UTC, so that no time-zone
// or daylight-saving rule shifts or refuses them), as the window's chosen
// clock starts from them.
QDateTime WallClockOf(const ClockReading& reading);

}  // namespace simulator
