// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's clock as jupiter-ephem reads it for a run without --from.
#pragma once

#include <ctime>

#include "core/clock_instant.h"

namespace ephem {

// The seconds since 1970-01-01 00:00:00 UTC, as std::time gives them: the
// computer's clock, or a stand-in in the tests.
using TimeSource = std::time_t (*)();

std::time_t SystemTime();

// The local clock, to the second, taken as Universal Time like the
// simulator's. A clock that cannot be read gives year 0, which the command
// line then refuses with a message. A reading of -1 is the instant
// 1969-12-31 23:59:59 UTC unless the source also set errno.
simulator::CivilTime ReadLocalClock(TimeSource read_time = SystemTime);

}  // namespace ephem
