// SPDX-License-Identifier: GPL-3.0-or-later
// The one record of the simulator's state, shared by every handler of the
// machine (simulator.h). The first fields keep the names and the order the
// handlers are written against; all start at zero, false or empty. The
// window's own state follows them: what its controls show that no field
// above already says, so that the View (simulator.h) is computed from this
// record alone and nothing is held twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/clock_instant.h"
#include "core/layout.h"
#include "core/weather.h"

namespace simulator {

// The message boxes the machine opens. The texts live with the front-end
// (app/texts.h for the window), under these names.
enum class MessageId {
    kNone,
    kDayAndJupiterDown,  // plain box: daytime and Jupiter below the horizon
    kDaytime,            // plain box: daytime
    kJupiterDown,        // plain box: Jupiter below the horizon
    kBadWeather,         // plain box: a night of bad weather (" + 1 jour")
    kLastDay,            // plain box: " + 1 jour" on the calendar's last day
    kAbout,              // information box: "A propos !"
};

// Where a handler stopped for its box, to go on from there once it closes.
enum class BoxResume {
    kNothing,
    kAfterDaytimeMessage,  // the observation messages: then Jupiter's
    kAfterBadWeather,      // " + 1 jour": the step of the date
};

// Edit1's text, which the machine writes and never reads.
enum class ChronoTextKind {
    kEmpty,    // as at start-up
    kRunning,  // "En cours !"
    kElapsed,  // ChronoElapsed with three decimals, then " s"
};

inline constexpr int kTimerCount = 5;

struct SimulatorState {
    std::uint16_t CurYear = 0, CurMonth = 0, CurDay = 0;
    std::uint16_t CurHour = 0, CurMin = 0, CurSec = 0, CurMSec = 0;
    double SiteLongitude = 0;  // degrees, positive west (east negative)
    double SiteLatitude = 0;   // degrees, north positive
    double ChronoStart = 0;    // decimal hours
    double ChronoStop = 0;     // decimal hours, 24 added across midnight
    double ChronoElapsed = 0;  // seconds; what Edit1 shows after a timing
    std::int32_t WeatherDraw = 0;
    std::int32_t SimYear = 0;
    std::int32_t JupiterX = 0;  // pixels: Jupiter's centre in the window
    std::int32_t JupiterY = 0;  // pixels: vertical reference of the view
    std::int32_t SimMonth = 0;
    std::int32_t SimDay = 0;
    std::int32_t MoonDx1 = 0, MoonDx2 = 0, MoonDx3 = 0, MoonDx4 = 0;  // pixels, positive left
    std::string DateText;
    std::string DayText, MonthText, YearText;
    double JulianDate = 0;   // days
    bool IsDaytime = false;  // also the field's colour: blue while set, else black
    bool JupiterHidden = false;
    bool ChronoRunning = false;
    // Button5's caption reads "On" exactly while this is set: the drift
    // reads it as the caption.
    bool TrackingOn = false;
    // Whether Image1 and Shape3 .. Shape6 are shown.
    bool ShownJupiter = false;
    bool ShownMoon1 = false, ShownMoon2 = false, ShownMoon3 = false, ShownMoon4 = false;
    double SimHour = 0;  // decimal hours
    double SimMjd = 0;   // days

    // The weather generator, seeded 0 at program start and never again.
    WeatherRandom Weather;

    // ---- The window's state ------------------------------------------------
    // Lefts of Shape3 .. Shape6 and of Image1, as the last tick's move pass
    // (or the last reset) left them: they trail JupiterX by the drift and by
    // the hand controller's clicks until the next tick.
    std::array<int, 4> SquareLeft{
        layout::ControlNamed("Shape3").left, layout::ControlNamed("Shape4").left,
        layout::ControlNamed("Shape5").left, layout::ControlNamed("Shape6").left};
    int JupiterLeft = layout::ControlNamed("Image1").left;
    // Tops of Shape3 .. Shape6: each moves from its own top ("N", "S") and
    // is set anew when the satellites are placed. Image1's top is always
    // JupiterY - 5.
    std::array<int, 4> SquareTop{
        layout::ControlNamed("Shape3").top, layout::ControlNamed("Shape4").top,
        layout::ControlNamed("Shape5").top, layout::ControlNamed("Shape6").top};
    // Lefts of the strip's marks I .. IV in their group box.
    std::array<int, 4> StripMarkLeft{layout::ControlNamed(layout::kStripMarks[0]).left,
                                     layout::ControlNamed(layout::kStripMarks[1]).left,
                                     layout::ControlNamed(layout::kStripMarks[2]).left,
                                     layout::ControlNamed(layout::kStripMarks[3]).left};
    // Button6's caption: "Stop" when set, else "Start". "Temps réel" stops a
    // timing and leaves it reading "Stop".
    bool Button6ReadsStop = false;
    // Edit1: what it shows, and how many times the machine wrote it (a write
    // of the same text still replaces what the user typed there).
    ChronoTextKind Edit1Kind = ChronoTextKind::kEmpty;
    std::uint32_t Edit1Writes = 0;
    // The steady clock's reading at the chronometer's start, milliseconds.
    std::int64_t ChronoStartSteadyMs = 0;
    // The menu's check items, and whether " + 1 jour" is shown.
    bool Tempsrel1Checked = false;
    bool N1jourpas1Checked = false;
    bool Button9Shown = false;
    // Timer1 .. Timer5 running, as the window's design starts them.
    std::array<bool, kTimerCount> TimerEnabled{false, false, true, false, true};
    // The title: unwritten until the first ShowTitle; then today's date (in
    // the user's short format) or DateText, and the clock's reading then.
    bool TitleWritten = false;
    bool TitleToday = true;
    CivilTime TitleClock;
    // The window's activation shows the observation messages the first
    // time only.
    bool Activated = false;
    // The box open over the window, and where its handler goes on.
    MessageId PendingBox = MessageId::kNone;
    BoxResume Resume = BoxResume::kNothing;
};

}  // namespace simulator
