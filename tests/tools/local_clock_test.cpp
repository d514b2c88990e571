// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/local_clock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace ephem {
namespace {

// The local clock read in Universal Time, whatever the machine's zone.
class UniversalZone {
  public:
    UniversalZone() {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UniversalZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

struct Reading {
    const char* what;
    TimeSource source;
    simulator::CivilTime expected;
};

// std::time gives -1 both for a failure, with errno set, and for the last
// second of 1969, without. Each reading starts with an errno left over by an
// earlier call, which says nothing about the clock.
const Reading kReadings[] = {
    {"the epoch", [] { return std::time_t{0}; }, {1970, 1, 1, 0, 0, 0}},
    {"the second before the epoch, a real instant",
     [] { return std::time_t{-1}; },
     {1969, 12, 31, 23, 59, 59}},
    {"a clock that reports a failure",
     [] {
         errno = EOVERFLOW;
         return std::time_t{-1};
     },
     {0, 1, 1, 0, 0, 0}},
    {"2026-03-20 21:00:00 UTC", [] { return std::time_t{1774040400}; }, {2026, 3, 20, 21, 0, 0}},
};

TEST(LocalClock, MinusOneIsAnInstantUnlessErrnoSaysTheClockFailed) {
    const UniversalZone utc;
    for (const Reading& reading : kReadings) {
        SCOPED_TRACE(reading.what);
        errno = EINVAL;  // left over from an earlier call
        EXPECT_EQ(ReadLocalClock(reading.source), reading.expected);
    }
}

}  // namespace
}  // namespace ephem
