// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's names for the simulator's clock instant: the rows, the options
// and the formats work on the same readings, conversions and texts as the
// window.
#pragma once

#include "app/core/clock_instant.h"

namespace ephem {

using simulator::CheckCivilTime;
using simulator::CivilTime;
using simulator::FirstAcceptedSeconds;
using simulator::FormatClock;
using simulator::FormatDate;
using simulator::FromSeconds;
using simulator::kSecondsPerDay;
using simulator::LastAcceptedSeconds;
using simulator::ParseInstant;
using simulator::QuoteForMessage;
using simulator::ToSeconds;

}  // namespace ephem
