// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/local_clock.h"

#include <algorithm>
#include <cerrno>

namespace ephem {

std::time_t SystemTime() {
    return std::time(nullptr);
}

simulator::CivilTime ReadLocalClock(TimeSource read_time) {
    errno = 0;
    const std::time_t now = read_time();
    const bool failed = now == static_cast<std::time_t>(-1) && errno != 0;
    std::tm local{};
    if (failed || localtime_r(&now, &local) == nullptr) {
        return {0, 1, 1, 0, 0, 0};
    }
    // A leap second reads as the last second of its minute.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace ephem
