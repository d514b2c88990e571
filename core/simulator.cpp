// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"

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

constexpr int kTimer1 = 0;
constexpr int kTimer2 = 1;
constexpr int kTimer3 = 2;
constexpr int kTimer4 = 3;
constexpr int kTimer5 = 4;

// Bodies of the field: Jupiter, then satellites I to IV.
constexpr int kBodyCount = 1 + kSatelliteCount;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, the
// calendar of the computer's clock.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// Clock reading as days since 1899-12-30 0 h, the fraction the time of day.
double DaysSince1899(const ClockReading& reading) {
    constexpr std::int64_t k1899To1970 = 25569;
    const CivilTime& t = reading.time;
    const double ms_of_day =
        ((t.hour * 60.0 + t.minute) * 60.0 + t.second) * 1000.0 + reading.millisecond;
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day) + k1899To1970) +
           ms_of_day / 86400000.0;
}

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

}  // namespace

Simulator::Simulator(SimulatorState& state, SimulatorClock& clock) : state_(state), clock_(clock) {}

std::vector<Effect> Simulator::TakeEffects() {
    return std::exchange(effects_, {});
}

void Simulator::OpenBox(MessageId message, Resume resume) {
    pending_box_ = message;
    resume_ = resume;
}

void Simulator::BoxClosed() {
    if (!Blocked()) {
        return;
    }
    pending_box_ = MessageId::kNone;
    switch (std::exchange(resume_, Resume::kNothing)) {
        case Resume::kNothing:
            return;
        case Resume::kAfterDaytimeMessage:
            return ShowJupiterMessage();
        case Resume::kAfterBadWeather:
            return FinishDayStep();
    }
}

void Simulator::SetTimer(int index, bool running) {
    view_.timers[static_cast<std::size_t>(index)] = running;
}

// ---- Shared operations ------------------------------------------------------

void Simulator::ReadClock() {
    const ClockReading now = WithinTheCalendar(clock_.Now());
    state_.NowStamp = DaysSince1899(now);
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

double Simulator::ClockHours() const {
    return simulator::ClockHours(LastReading());
}

// The title reads the clock for itself: the state's reading is left alone.
void Simulator::ShowTitleToday() {
    view_.title = {true, true, {}, WithinTheCalendar(clock_.Now()).time};
}

void Simulator::ShowTitle(const std::string& date_text) {
    view_.title = {true, false, date_text, WithinTheCalendar(clock_.Now()).time};
}

void Simulator::ResetView() {
    state_.SiteLongitude = kSiteLongitudeDeg;
    state_.SiteLatitude = kSiteLatitudeDeg;
    state_.TrackingOn = false;
    view_.tracking = TrackingCaption::kOff;
    state_.ChronoRunning = false;
    for (int body = 0; body < kBodyCount; ++body) {
        BodyShown(body) = false;
    }
    view_.cross_hair_vertical = FillColour::kRed;
    view_.cross_hair_horizontal = FillColour::kRed;
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;
    view_.field = FillColour::kBlack;
    for (ShapeView& square : view_.squares) {
        square.place = {state_.JupiterX, state_.JupiterY, false};
        square.fill = FillColour::kWhite;
    }
    view_.jupiter = {state_.JupiterX, state_.JupiterY - kJupiterPictureRise, false};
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
    view_.real_time_checked = true;
    view_.day_steps_checked = false;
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
    if (Blocked() || activated_) {
        return;
    }
    activated_ = true;
    Button7Click();
}

// ---- Satellites and sky -------------------------------------------------------

void Simulator::jupiter() {
    const SatellitePlacement placement = PlaceSatellites(state_.JulianDate);
    std::int32_t* const moon_dx[kSatelliteCount] = {&state_.MoonDx1, &state_.MoonDx2,
                                                    &state_.MoonDx3, &state_.MoonDx4};
    for (std::size_t s = 0; s < kSatelliteCount; ++s) {
        *moon_dx[s] = placement.moon_dx[s];
        view_.strip_marks[s] = placement.label_left[s];
        view_.squares[s].place.top = state_.JupiterY + placement.square_dy[s];
    }
}

void Simulator::planetes() {
    ReadClock();
    const SkyCheck sky =
        CheckSky(ClockMjd(LastReading()), state_.SiteLongitude, state_.SiteLatitude);
    CheckBodyVisibility(kBodySun, sky.sun.hour_angle_deg, sky.sun.altitude_deg);
    CheckBodyVisibility(kBodyJupiter, sky.jupiter.hour_angle_deg, sky.jupiter.altitude_deg);
}

// One body's turn of the check: the Sun's turn clears JupiterHidden and
// Jupiter's, which comes after it, sets it; the working values keep the last
// body's hour angle and altitude.
void Simulator::CheckBodyVisibility(int body, double hour_angle_deg, double altitude_deg) {
    state_.BodyHourAngle = hour_angle_deg;
    state_.BodyAltitude = altitude_deg;
    if (body == kBodySun) {
        state_.IsDaytime = SunAltitudeMeansDaytime(altitude_deg);
        view_.field = state_.IsDaytime ? FillColour::kBlue : FillColour::kBlack;
    }
    state_.JupiterHidden = body == kBodyJupiter && JupiterAltitudeMeansHidden(altitude_deg);
}

// ---- Telescope field and hand controller ------------------------------------

ControlPlace& Simulator::BodyPlace(int body) {
    return body == 0 ? view_.jupiter : view_.squares[static_cast<std::size_t>(body - 1)].place;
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
                BodyShown(body) = true;
                BodyPlace(body).visible = true;
            }
        }
        // Jupiter's picture stands with its centre column on the position.
        for (int body = 0; body < kBodyCount; ++body) {
            BodyPlace(body).left = FieldPosition(body) - (body == 0 ? kJupiterHalfWidth : 0);
        }
        // The drift reads the caption, not TrackingOn: the button is what the
        // pupil sees, and the two are kept in step by every handler.
        if (view_.tracking != TrackingCaption::kOn) {
            --state_.JupiterX;
        }
        // A body leaves the field past either limit; at a limit itself it
        // keeps its state.
        for (int body = 0; body < kBodyCount; ++body) {
            const int x = FieldPosition(body);
            if ((x < kFieldLeftLimit || x > kFieldRightLimit) && BodyShown(body)) {
                BodyShown(body) = false;
                BodyPlace(body).visible = false;
            }
        }
    }
    if (state_.JupiterHidden || state_.IsDaytime) {
        for (int body = 0; body < kBodyCount; ++body) {
            BodyPlace(body).visible = false;
            BodyShown(body) = false;
        }
        state_.JupiterX = kStartX;
    }
}

// "N" and "S": the squares each from their own top, Jupiter's picture from
// JupiterY.
void Simulator::MoveViewVertically(int step_px) {
    for (ShapeView& square : view_.squares) {
        square.place.top += step_px;
    }
    state_.JupiterY += step_px;
    view_.jupiter.top = state_.JupiterY - kJupiterPictureRise;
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
    const bool turn_on = view_.tracking != TrackingCaption::kOn;
    view_.tracking = turn_on ? TrackingCaption::kOn : TrackingCaption::kOff;
    state_.TrackingOn = turn_on;
}

// ---- Chronometer --------------------------------------------------------------

void Simulator::WriteChronoText(ChronoText::Kind kind, std::string seconds) {
    view_.chrono_text.kind = kind;
    view_.chrono_text.seconds = std::move(seconds);
    ++view_.chrono_text.writes;
}

void Simulator::Button6Click() {
    if (Blocked()) {
        return;
    }
    ReadClock();
    const double now_hours =
        astro::DmsToDecimal(state_.CurHour, state_.CurMin, state_.CurSec + state_.CurMSec / 1000.0);
    if (!state_.ChronoRunning) {
        state_.ChronoRunning = true;
        view_.chrono_button = ChronoCaption::kStop;
        state_.ChronoStart = 0;
        state_.ChronoStop = 0;
        state_.ChronoStart = now_hours;
        WriteChronoText(ChronoText::Kind::kRunning, {});
        return;
    }
    state_.ChronoRunning = false;
    view_.chrono_button = ChronoCaption::kStart;
    state_.ChronoStop = now_hours;
    if (state_.ChronoStop < state_.ChronoStart) {
        state_.ChronoStop += 24.0;
    }
    state_.ChronoElapsed = (state_.ChronoStop - state_.ChronoStart) * 3600.0;
    WriteChronoText(ChronoText::Kind::kElapsed, FormatThreeDecimals(state_.ChronoElapsed));
}

// ---- Time modes and title clock -----------------------------------------------

void Simulator::Button8Click() {
    if (Blocked()) {
        return;
    }
    view_.next_day_shown = false;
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
    state_.JupiterHidden = false;
    view_.next_day_shown = true;
    view_.field = FillColour::kBlack;
    SetTimer(kTimer1, false);
    SetTimer(kTimer5, false);
    SetTimer(kTimer3, true);
    SetTimer(kTimer2, true);
    SetTimer(kTimer4, true);
    view_.day_steps_checked = true;
    view_.real_time_checked = false;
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
    ShowTitle(state_.DateText);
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
    // The calendar ends on 9999-12-31: a step past it is refused, and the
    // view, the weather and the date stay as they were.
    if (state_.JulianDate + 1.0 > LastJulianDate()) {
        OpenBox(MessageId::kLastDay, Resume::kNothing);
        return;
    }
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;
    view_.jupiter.top = state_.JupiterY - kJupiterPictureRise;
    view_.tracking = TrackingCaption::kOff;
    state_.TrackingOn = false;
    if (view_.day_steps_checked) {
        state_.WeatherDraw = state_.Weather.Next(kWeatherDrawRange);
        if (!IsBadWeather(state_.WeatherDraw)) {
            state_.JupiterHidden = false;
        } else {
            state_.JupiterHidden = true;
            OpenBox(MessageId::kBadWeather, Resume::kAfterBadWeather);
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
    ShowTitle(state_.DateText);
}

// ---- Menu commands and observation messages -----------------------------------

// At most one box: both conditions give the combined text alone.
void Simulator::ShowObservationMessages() {
    if (state_.IsDaytime && state_.JupiterHidden) {
        return OpenBox(MessageId::kDayAndJupiterDown, Resume::kNothing);
    }
    if (state_.IsDaytime) {
        return OpenBox(MessageId::kDaytime, Resume::kAfterDaytimeMessage);
    }
    ShowJupiterMessage();
}

void Simulator::ShowJupiterMessage() {
    if (state_.JupiterHidden) {
        OpenBox(MessageId::kJupiterDown, Resume::kNothing);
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
        OpenBox(MessageId::kAbout, Resume::kNothing);
    }
}

void Simulator::onquorbelclick() {
    if (!Blocked()) {
        effects_.push_back(Effect::kOpenMakerPage);
    }
}

}  // namespace simulator
