// SPDX-License-Identifier: GPL-3.0-or-later
// The one record of the simulator's state, shared by every handler of the
// machine (simulator.h). Fields keep the names and the order the handlers
// are written against; all start at zero, false or empty.
#pragma once

#include <cstdint>
#include <string>

#include "core/weather.h"

namespace simulator {

struct SimulatorState {
    // Last clock reading: days since 1899-12-30 0 h, local time. Written by
    // every reading and read by nothing; the decoded fields below are what
    // the handlers use.
    double NowStamp = 0;
    std::uint16_t CurYear = 0, CurMonth = 0, CurDay = 0;
    std::uint16_t CurHour = 0, CurMin = 0, CurSec = 0, CurMSec = 0;
    double SiteLongitude = 0;  // degrees, positive west (east negative)
    double SiteLatitude = 0;   // degrees, north positive
    double ChronoStart = 0;    // decimal hours
    double ChronoStop = 0;     // decimal hours, 24 added across midnight
    double ChronoElapsed = 0;  // seconds
    std::int32_t WeatherDraw = 0;
    std::int32_t SimYear = 0;
    std::int32_t JupiterX = 0;  // pixels: Jupiter's centre in the window
    std::int32_t JupiterY = 0;  // pixels: vertical reference of the view
    std::int32_t SimMonth = 0;
    std::int32_t SimDay = 0;
    std::int32_t MoonDx1 = 0, MoonDx2 = 0, MoonDx3 = 0, MoonDx4 = 0;  // pixels, positive left
    std::string DateText;
    std::string DayText, MonthText, YearText;
    double JulianDate = 0;  // days
    bool IsDaytime = false;
    bool JupiterHidden = false;
    bool ChronoRunning = false;
    // Kept in step with Button5's caption, which is what the drift reads: the
    // button is the state the pupil sees, so no rule reads this flag.
    bool TrackingOn = false;
    bool ShownJupiter = false;
    bool ShownMoon1 = false, ShownMoon2 = false, ShownMoon3 = false, ShownMoon4 = false;
    double SimHour = 0;  // decimal hours
    // The last body the sky check examined (Jupiter): kept for the record,
    // read by nothing outside the check.
    double BodyHourAngle = 0;  // degrees
    double BodyAltitude = 0;   // degrees
    double SimMjd = 0;         // days

    // The weather generator, seeded 0 at program start and never again.
    WeatherRandom Weather;
};

}  // namespace simulator
