// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro/matlib.h"
#include "astro/timlib.h"
#include "core/chrono_format.h"
#include "core/session_start.h"
#include "core/site.h"
#include "core/skycheck.h"
#include "core/weather.h"

namespace simulator {
namespace {

constexpr int kStartX = 500;  // right of the field
constexpr int kStartY = 170;
constexpr int kFieldLeftLimit = 148;
constexpr int kFieldRightLimit = 470;
constexpr int kControllerStep = 10;
constexpr int kNorthLimit = 139;
constexpr int kSouthLimit = 211;
constexpr int kJupiterHalfWidth = 7;    // the 15-pixel picture's centre column
constexpr int kJupiterPictureRise = 5;  // the picture's top stands 5 px above JupiterY

constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// A clock time of day, milliseconds, in decimal hours.
double ClockTimeHours(std::int64_t ms_of_day) {
    const auto hour = static_cast<int>(ms_of_day / kMsPerHour);
    const auto minute = static_cast<int>(ms_of_day / 60'000 % 60);
    const auto second = static_cast<int>(ms_of_day / 1000 % 60);
    return astro::DmsToDecimal(hour, minute, second + static_cast<int>(ms_of_day % 1000) / 1000.0);
}

constexpr int kTimer1 = 0;
constexpr int kTimer2 = 1;
constexpr int kTimer3 = 2;
constexpr int kTimer4 = 3;
constexpr int kTimer5 = 4;

// Bodies of the field: Jupiter, then satellites I to IV.
constexpr int kBodyCount = 1 + kSatelliteCount;

// The simulated calendar ends with the years the answer key covers: a clock
// beyond them stands at their first or last millisecond.
ClockReading WithinTheCalendar(const ClockReading& reading) {
    if (reading.time.year > kLastYear) {
        return {{kLastYear, 12, 31, 23, 59, 59}, 999};
    }
    if (reading.time.year < kFirstYear) {
        return {{kFirstYear, 1, 1, 0, 0, 0}, 0};
    }
    return reading;
}

// The Julian Date of the calendar's last second, 9999-12-31 23:59:59.
double LastJulianDate() {
    return static_cast<double>(LastAcceptedSeconds()) / static_cast<double>(kSecondsPerDay) +
           astro::kMjdToJd;
}

FillColour FieldColour(bool is_daytime) {
    return is_daytime ? FillColour::kBlue : FillColour::kBlack;
}

}  // namespace

// Shapes keep the fills of the design: the squares white, the cross-hair red.
View ViewOf(const SimulatorState& s) {
    View v;
    v.field = FieldColour(s.IsDaytime);
    const bool shown_moons[kSatelliteCount] = {s.ShownMoon1, s.ShownMoon2, s.ShownMoon3,
                                               s.ShownMoon4};
    for (std::size_t m = 0; m < kSatelliteCount; ++m) {
        v.squares[m].place = {s.SquareLeft[m], s.SquareTop[m], shown_moons[m]};
        v.strip_marks[m] = s.StripMarkLeft[m];
    }
    v.jupiter = {s.JupiterLeft, s.JupiterY - kJupiterPictureRise, s.ShownJupiter};
    v.tracking = s.TrackingOn ? TrackingCaption::kOn : TrackingCaption::kOff;
    v.chrono_button = s.Button6ReadsStop ? ChronoCaption::kStop : ChronoCaption::kStart;
    v.chrono_text.kind = s.Edit1Kind;
    if (s.Edit1Kind == ChronoTextKind::kElapsed) {
        v.chrono_text.seconds = FormatThreeDecimals(s.ChronoElapsed);
    }
    v.chrono_text.writes = s.Edit1Writes;
    v.next_day_shown = s.Button9Shown;
    v.real_time_checked = s.Tempsrel1Checked;
    v.day_steps_checked = s.N1jourpas1Checked;
    v.timers = s.TimerEnabled;
    v.title.written = s.TitleWritten;
    v.title.today = s.TitleToday;
    if (!s.TitleToday) {
        v.title.date_text = s.DateText;  // a day-step title is always written with DateText
    }
    v.title.clock = s.TitleClock;
    return v;
}

Simulator::Simulator(SimulatorState& state, SimulatorClock& clock) : state_(state), clock_(clock) {}

std::vector<Effect> Simulator::TakeEffects() {
    return std::exchange(effects_, {});
}

void Simulator::OpenBox(MessageId message, BoxResume resume) {
    state_.PendingBox = message;
    state_.Resume = resume;
}

void Simulator::BoxClosed() {
    if (!Blocked()) {
        return;
    }
    state_.PendingBox = MessageId::kNone;
    switch (std::exchange(state_.Resume, BoxResume::kNothing)) {
        case BoxResume::kNothing:
            return;
        case BoxResume::kAfterDaytimeMessage:
            return ShowJupiterMessage();
        case BoxResume::kAfterBadWeather:
            return FinishDayStep();
    }
}

void Simulator::SetTimer(int index, bool running) {
    state_.TimerEnabled[static_cast<std::size_t>(index)] = running;
}

// ---- Shared operations ------------------------------------------------------

void Simulator::ReadClock() {
    const ClockReading now = WithinTheCalendar(clock_.Now());
    state_.CurYear = static_cast<std::uint16_t>(now.time.year);
    state_.CurMonth = static_cast<std::uint16_t>(now.time.month);
    state_.CurDay = static_cast<std::uint16_t>(now.time.day);
    state_.CurHour = static_cast<std::uint16_t>(now.time.hour);
    state_.CurMin = static_cast<std::uint16_t>(now.time.minute);
    state_.CurSec = static_cast<std::uint16_t>(now.time.second);
    state_.CurMSec = static_cast<std::uint16_t>(now.millisecond);
}

CivilTime Simulator::LastReading() const {
    return {state_.CurYear, state_.CurMonth, state_.CurDay,
            state_.CurHour, state_.CurMin,   state_.CurSec};
}

std::int64_t Simulator::ReadingMsOfDay() const {
    return ((state_.CurHour * 60 + state_.CurMin) * 60 + state_.CurSec) * std::int64_t{1000} +
           state_.CurMSec;
}

double Simulator::ClockHours() const {
    return simulator::ClockHours(LastReading());
}

// The title reads the clock for itself: the state's reading is left alone.
void Simulator::ShowTitleToday() {
    state_.TitleWritten = true;
    state_.TitleToday = true;
    state_.TitleClock = WithinTheCalendar(clock_.Now()).time;
}

// Day-step titles are all written with DateText, which the View shows.
void Simulator::ShowDateTextTitle() {
    state_.TitleWritten = true;
    state_.TitleToday = false;
    state_.TitleClock = WithinTheCalendar(clock_.Now()).time;
}

void Simulator::ResetView() {
    state_.SiteLongitude = kSiteLongitudeDeg;
    state_.SiteLatitude = kSiteLatitudeDeg;
    state_.TrackingOn = false;  // Button5 reads "Off"
    state_.ChronoRunning = false;
    for (int body = 0; body < kBodyCount; ++body) {
        BodyShown(body) = false;  // hidden
    }
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;
    // The field turns black here and takes its colour from IsDaytime, which
    // the sky check that always follows sets.
    for (std::size_t m = 0; m < kSatelliteCount; ++m) {
        state_.SquareLeft[m] = state_.JupiterX;
        state_.SquareTop[m] = state_.JupiterY;
    }
    state_.JupiterLeft = state_.JupiterX;
}

void Simulator::StartObservation() {
    if (state_.JupiterHidden || state_.IsDaytime) {
        return;
    }
    SetTimer(kTimer1, true);
    SetTimer(kTimer3, true);
    ReadClock();
    state_.SimHour = ClockHours();
    state_.JulianDate = ClockJulianDate(LastReading());
    jupiter();
    state_.TrackingOn = false;
}

// ---- Start-up -----------------------------------------------------------------

void Simulator::FormCreate() {
    StartRealTime();
}

// The start-up's steps from the title on, which "Temps réel" repeats.
void Simulator::StartRealTime() {
    ShowTitleToday();
    state_.Tempsrel1Checked = true;
    state_.N1jourpas1Checked = false;
    ResetView();
    ReadClock();
    TakeSimulatedDateFromClock();
    planetes();
    StartObservation();
}

void Simulator::TakeSimulatedDateFromClock() {
    state_.SimDay = state_.CurDay;
    state_.SimMonth = state_.CurMonth;
    state_.SimYear = state_.CurYear;
}

void Simulator::FormActivate() {
    if (Blocked() || state_.Activated) {
        return;
    }
    state_.Activated = true;
    Button7Click();
}

// ---- Satellites and sky -------------------------------------------------------

void Simulator::jupiter() {
    const SatellitePlacement placement = PlaceSatellites(state_.JulianDate);
    std::int32_t* const moon_dx[kSatelliteCount] = {&state_.MoonDx1, &state_.MoonDx2,
                                                    &state_.MoonDx3, &state_.MoonDx4};
    for (std::size_t s = 0; s < kSatelliteCount; ++s) {
        *moon_dx[s] = placement.moon_dx[s];
        state_.StripMarkLeft[s] = placement.label_left[s];
        state_.SquareTop[s] = state_.JupiterY + placement.square_dy[s];
    }
}

void Simulator::planetes() {
    ReadClock();
    const SkyCheck sky =
        CheckSky(ClockMjd(LastReading()), state_.SiteLongitude, state_.SiteLatitude);
    CheckBodyVisibility(kBodySun, sky.sun.altitude_deg);
    CheckBodyVisibility(kBodyJupiter, sky.jupiter.altitude_deg);
}

// One body's turn of the check: the Sun's turn sets IsDaytime (and with it
// the field's colour) and clears JupiterHidden; Jupiter's, which comes after
// it, sets JupiterHidden.
void Simulator::CheckBodyVisibility(int body, double altitude_deg) {
    if (body == kBodySun) {
        state_.IsDaytime = SunAltitudeMeansDaytime(altitude_deg);
    }
    state_.JupiterHidden = body == kBodyJupiter && JupiterAltitudeMeansHidden(altitude_deg);
}

// ---- Telescope field and hand controller ------------------------------------

int& Simulator::BodyLeft(int body) {
    return body == 0 ? state_.JupiterLeft : state_.SquareLeft[static_cast<std::size_t>(body - 1)];
}

bool& Simulator::BodyShown(int body) {
    bool* const shown[kBodyCount] = {&state_.ShownJupiter, &state_.ShownMoon1, &state_.ShownMoon2,
                                     &state_.ShownMoon3, &state_.ShownMoon4};
    return *shown[body];
}

// Jupiter stands at JupiterX itself, each satellite its offset to the left.
int Simulator::FieldPosition(int body) const {
    const std::int32_t offsets[kBodyCount] = {0, state_.MoonDx1, state_.MoonDx2, state_.MoonDx3,
                                              state_.MoonDx4};
    return state_.JupiterX - offsets[body];
}

void Simulator::Timer3Timer() {
    if (!state_.JupiterHidden && !state_.IsDaytime) {
        for (int body = 0; body < kBodyCount; ++body) {
            const int x = FieldPosition(body);
            if (x > kFieldLeftLimit && x < kFieldRightLimit && !BodyShown(body)) {
                BodyShown(body) = true;  // and the control shown
            }
        }
        // Jupiter's picture stands with its centre column on the position.
        for (int body = 0; body < kBodyCount; ++body) {
            BodyLeft(body) = FieldPosition(body) - (body == 0 ? kJupiterHalfWidth : 0);
        }
        // The drift reads Button5's caption, which is TrackingOn.
        if (!state_.TrackingOn) {
            --state_.JupiterX;
        }
        // A body leaves the field past either limit; at a limit itself it
        // keeps its state.
        for (int body = 0; body < kBodyCount; ++body) {
            const int x = FieldPosition(body);
            if ((x < kFieldLeftLimit || x > kFieldRightLimit) && BodyShown(body)) {
                BodyShown(body) = false;  // and the control hidden
            }
        }
    }
    if (state_.JupiterHidden || state_.IsDaytime) {
        for (int body = 0; body < kBodyCount; ++body) {
            BodyShown(body) = false;
        }
        state_.JupiterX = kStartX;
    }
}

// "N" and "S": the squares each from their own top, Jupiter's picture from
// JupiterY.
void Simulator::MoveViewVertically(int step_px) {
    for (int& top : state_.SquareTop) {
        top += step_px;
    }
    state_.JupiterY += step_px;  // and Image1's top with it
}

void Simulator::Button1Click() {
    if (!Blocked() && state_.JupiterY >= kNorthLimit) {
        MoveViewVertically(-kControllerStep);
    }
}

void Simulator::Button2Click() {
    if (!Blocked() && state_.JupiterY <= kSouthLimit) {
        MoveViewVertically(kControllerStep);
    }
}

void Simulator::Button3Click() {
    if (!Blocked()) {
        state_.JupiterX -= kControllerStep;
    }
}

void Simulator::Button4Click() {
    if (!Blocked()) {
        state_.JupiterX += kControllerStep;
    }
}

void Simulator::Button5Click() {
    if (Blocked()) {
        return;
    }
    state_.TrackingOn = !state_.TrackingOn;  // and the caption with it
}

// ---- Chronometer --------------------------------------------------------------

void Simulator::WriteChronoText(ChronoTextKind kind) {
    state_.Edit1Kind = kind;
    ++state_.Edit1Writes;
}

void Simulator::Button6Click() {
    if (Blocked()) {
        return;
    }
    ReadClock();
    if (!state_.ChronoRunning) {
        state_.ChronoRunning = true;
        state_.Button6ReadsStop = true;
        state_.ChronoStart = 0;
        state_.ChronoStop = 0;
        state_.ChronoStart = ClockTimeHours(ReadingMsOfDay());
        state_.ChronoStartSteadyMs = clock_.SteadyMs();
        WriteChronoText(ChronoTextKind::kRunning);
        return;
    }
    state_.ChronoRunning = false;
    state_.Button6ReadsStop = false;
    // The stop's clock time is the start's moved on by the steady clock: a
    // correction of the computer's clock during the timing changes nothing,
    // and a plain timing gives the very time the wall clock reads.
    const std::int64_t elapsed_ms =
        std::max<std::int64_t>(0, clock_.SteadyMs() - state_.ChronoStartSteadyMs);
    const auto start_ms = static_cast<std::int64_t>(
        std::llround(state_.ChronoStart * static_cast<double>(kMsPerHour)));
    state_.ChronoStop = ClockTimeHours((start_ms + elapsed_ms) % kMsPerDay);
    if (state_.ChronoStop < state_.ChronoStart) {
        state_.ChronoStop += 24.0;
    }
    state_.ChronoElapsed = (state_.ChronoStop - state_.ChronoStart) * 3600.0;
    WriteChronoText(ChronoTextKind::kElapsed);
}

// ---- Time modes and title clock -----------------------------------------------

void Simulator::Button8Click() {
    if (Blocked()) {
        return;
    }
    state_.Button9Shown = false;
    SetTimer(kTimer4, false);
    SetTimer(kTimer2, false);
    SetTimer(kTimer5, true);
    StartRealTime();
    ShowObservationMessages();
}

void Simulator::Timer1Timer() {
    planetes();
    ReadClock();
    TakeSimulatedDateFromClock();
    state_.JulianDate = ClockJulianDate(LastReading());
    jupiter();
}

void Simulator::Timer5Timer() {
    ShowTitleToday();
}

void Simulator::N1jourpas1Click() {
    if (Blocked()) {
        return;
    }
    state_.IsDaytime = false;
    state_.JupiterHidden = false;  // the field black
    state_.Button9Shown = true;
    SetTimer(kTimer1, false);
    SetTimer(kTimer5, false);
    SetTimer(kTimer3, true);
    SetTimer(kTimer2, true);
    SetTimer(kTimer4, true);
    state_.N1jourpas1Checked = true;
    state_.Tempsrel1Checked = false;
}

// The simulated date of JulianDate, written day/month/year without leading
// zeros, into the title.
void Simulator::StepSimulatedDate() {
    state_.SimMjd = state_.JulianDate - astro::kMjdToJd;
    const CivilTime date = CalendarDateOfMjd(state_.SimMjd, state_.SimHour);
    state_.SimDay = date.day;
    state_.SimMonth = date.month;
    state_.SimYear = date.year;
    state_.DayText = std::to_string(state_.SimDay);
    state_.MonthText = std::to_string(state_.SimMonth);
    state_.YearText = std::to_string(state_.SimYear);
    state_.DateText = state_.DayText + '/' + state_.MonthText + '/' + state_.YearText;
    ShowDateTextTitle();
}

void Simulator::StartInDaySteps() {
    N1jourpas1Click();
    Timer2Timer();
}

void Simulator::Start(const SessionStart& start) {
    state_.Weather.set_seed(start.weather_seed);
    FormCreate();
    if (start.day_steps) {
        StartInDaySteps();
    }
}

void Simulator::Timer2Timer() {
    ReadClock();
    state_.SimHour = ClockHours();
    state_.JulianDate = ClockJulianDate(LastReading());
    StepSimulatedDate();
    jupiter();
    SetTimer(kTimer2, false);
}

void Simulator::Button9Click() {
    if (Blocked()) {
        return;
    }
    // A click within the half second after "1 jour / pas" runs the mode's
    // pending start first, which then does not run again: left to come
    // after the click, it would put the date back and leave the click's
    // weather draw spent, every later night a day away from the answer key.
    if (state_.TimerEnabled[kTimer2]) {
        Timer2Timer();
    }
    // The calendar ends on 9999-12-31: a step past it is refused, and the
    // view, the weather and the date stay as they were.
    if (state_.JulianDate + 1.0 > LastJulianDate()) {
        OpenBox(MessageId::kLastDay, BoxResume::kNothing);
        return;
    }
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;  // and Image1's top
    state_.TrackingOn = false;  // Button5 reads "Off"
    if (state_.N1jourpas1Checked) {
        state_.WeatherDraw = state_.Weather.Next(kWeatherDrawRange);
        if (!IsBadWeather(state_.WeatherDraw)) {
            state_.JupiterHidden = false;
        } else {
            state_.JupiterHidden = true;
            OpenBox(MessageId::kBadWeather, BoxResume::kAfterBadWeather);
            return;
        }
    }
    FinishDayStep();
}

// The rest of " + 1 jour", after the weather's box when there is one.
void Simulator::FinishDayStep() {
    state_.JulianDate += 1.0;
    StepSimulatedDate();
    jupiter();
}

void Simulator::Timer4Timer() {
    ShowDateTextTitle();
}

// ---- Menu commands and observation messages -----------------------------------

// At most one box: both conditions give the combined text alone.
void Simulator::ShowObservationMessages() {
    if (state_.IsDaytime && state_.JupiterHidden) {
        return OpenBox(MessageId::kDayAndJupiterDown, BoxResume::kNothing);
    }
    if (state_.IsDaytime) {
        return OpenBox(MessageId::kDaytime, BoxResume::kAfterDaytimeMessage);
    }
    ShowJupiterMessage();
}

void Simulator::ShowJupiterMessage() {
    if (state_.JupiterHidden) {
        OpenBox(MessageId::kJupiterDown, BoxResume::kNothing);
    }
}

void Simulator::Button7Click() {
    if (!Blocked()) {
        ShowObservationMessages();
    }
}

void Simulator::Quitter1Click() {
    if (!Blocked()) {
        effects_.push_back(Effect::kQuit);
    }
}

void Simulator::N1Click() {
    if (!Blocked()) {
        effects_.push_back(Effect::kOpenHelp);
    }
}

void Simulator::Apropos1Click() {
    if (!Blocked()) {
        OpenBox(MessageId::kAbout, BoxResume::kNothing);
    }
}

void Simulator::onquorbelclick() {
    if (!Blocked()) {
        effects_.push_back(Effect::kOpenMakerPage);
    }
}

}  // namespace simulator
