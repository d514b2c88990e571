// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's machine: every rule of the window, with no toolkit. Its
// rules read and write the one SimulatorState record and nothing else; the
// `View`, the state of every control the rules touch (positions,
// visibility, captions, colours, the title's parts, which timers run), is
// computed from it. A front-end forwards its events to the inputs below,
// which keep the names of the window's handlers, and draws the View after
// each; it decides nothing.
//
// Three things go out besides the View:
// - A message box, as an identifier (the words are the front-end's): an
//   input that opens one returns with PendingBox() set, and the handler
//   carries on from there when the front-end calls BoxClosed(). Timer ticks
//   still run while a box is pending, as under a modal box; clicks do not.
// - Effects the machine cannot carry out itself (open the help, open the
//   maker's page, quit), taken with TakeEffects().
// - Which timers run: View::timers. A front-end starts a timer when its flag
//   turns on and stops it when it turns off; a timer that stays on keeps its
//   rhythm. Each tick calls the timer's input.
//
// The only input from the outside world is the clock, through
// SimulatorClock: its wall clock for every date and time, its steady one for
// the chronometer's durations. Readings past 9999-12-31 23:59:59 are held there: the
// simulated instant never leaves the years 1 to 9999.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_instant.h"
#include "core/layout.h"
#include "core/satellites.h"
#include "core/simulator_state.h"

namespace simulator {

struct SessionStart;

// One reading of the computer's clock, local time used as Universal Time:
// the instant to the second and the milliseconds within it.
struct ClockReading {
    CivilTime time;
    int millisecond = 0;

    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// The clock the machine reads; front-ends and tests give their own.
class SimulatorClock {
  public:
    virtual ~SimulatorClock() = default;
    // The wall clock, which a correction of the computer's clock moves.
    virtual ClockReading Now() = 0;
    // Milliseconds from some fixed start, which no correction moves: what
    // durations are measured on. A clock whose readings never jump may leave
    // it to them, as this default does.
    virtual std::int64_t SteadyMs() {
        const ClockReading now = Now();
        return ToSeconds(now.time) * 1000 + now.millisecond;
    }
};

enum class BoxKind {
    kPlain,        // caption "Jupiter", no icon, one "OK"
    kInformation,  // caption "Information", the information icon, one "OK"
};

constexpr BoxKind KindOf(MessageId message) {
    return message == MessageId::kAbout ? BoxKind::kInformation : BoxKind::kPlain;
}

// What the machine asks the front-end to do, in the order asked.
enum class Effect {
    kOpenHelp,       // "?": the help document
    kOpenMakerPage,  // the logo: the maker's web page
    kQuit,           // "&Quitter": close the window, which ends the program
};

// The five timers: index 0 is Timer1 ... index 4 is Timer5.
inline constexpr std::array<int, kTimerCount> kTimerIntervalMs = {
    30000,  // Timer1: real-time refresh
    500,    // Timer2: start of day-step mode, once
    200,    // Timer3: field animation
    1000,   // Timer4: title clock, day-step mode
    1000,   // Timer5: title clock, real-time mode
};

enum class FillColour {
    kBlack,
    kWhite,
    kRed,
    kBlue,  // pure blue, red 0 green 0 blue 255: the daytime field
};

// A control's place in its parent's client area, pixels, and whether it is
// shown.
struct ControlPlace {
    int left = 0;
    int top = 0;
    bool visible = true;

    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

struct ShapeView {
    ControlPlace place;
    FillColour fill = FillColour::kBlack;

    friend bool operator==(const ShapeView&, const ShapeView&) = default;
};

// Button5's caption: "On" exactly while TrackingOn is set, else "Off".
enum class TrackingCaption { kOn, kOff };
// Button6's caption: "Start" while stopped, "Stop" while timing.
enum class ChronoCaption { kStart, kStop };

// Edit1's text, which the machine writes and never reads.
struct ChronoText {
    using Kind = ChronoTextKind;
    Kind kind = Kind::kEmpty;
    std::string seconds;  // "64.400": three decimals, a point, when kElapsed
    // Counts the machine's writes: a write of the text it already had still
    // replaces whatever the user typed in the box since.
    std::uint32_t writes = 0;

    friend bool operator==(const ChronoText&, const ChronoText&) = default;
};

// The title: " Mesure de la masse de Jupiter  (Simulateur )      ", the
// date, four spaces, the time. The front-end writes the date and the time
// in the user's formats.
struct TitleView {
    bool written = false;   // false until the first ShowTitle
    bool today = true;      // the date of `clock` (short date format), else `date_text`
    std::string date_text;  // DateText, day/month/year, when not `today`
    CivilTime clock;        // the clock reading the title was written at

    friend bool operator==(const TitleView&, const TitleView&) = default;
};

// A control where the window's layout puts it.
consteval ControlPlace DesignPlace(std::string_view name, bool visible) {
    const layout::Control& control = layout::ControlNamed(name);
    return {control.left, control.top, visible};
}

// Every control the rules touch. A View{} is the window's design; ViewOf
// gives the View of a state.
struct View {
    // Shape1, the telescope field.
    FillColour field = FillColour::kBlack;
    // Shape3 .. Shape6, the squares of satellites I .. IV.
    std::array<ShapeView, kSatelliteCount> squares{{
        {DesignPlace("Shape3", false), FillColour::kWhite},
        {DesignPlace("Shape4", false), FillColour::kWhite},
        {DesignPlace("Shape5", false), FillColour::kWhite},
        {DesignPlace("Shape6", false), FillColour::kWhite},
    }};
    // Shape7 and Shape8, the cross-hair's vertical and horizontal lines.
    FillColour cross_hair_vertical = FillColour::kRed;
    FillColour cross_hair_horizontal = FillColour::kRed;
    // Image1, Jupiter's picture.
    ControlPlace jupiter = DesignPlace("Image1", false);
    // Lefts of the strip's marks of I .. IV (Label2, Label3, Label5, Label7)
    // in their group box; their top stays the layout's.
    std::array<int, kSatelliteCount> strip_marks{layout::ControlNamed(layout::kStripMarks[0]).left,
                                                 layout::ControlNamed(layout::kStripMarks[1]).left,
                                                 layout::ControlNamed(layout::kStripMarks[2]).left,
                                                 layout::ControlNamed(layout::kStripMarks[3]).left};
    // Button5, Button6 and Edit1.
    TrackingCaption tracking = TrackingCaption::kOn;
    ChronoCaption chrono_button = ChronoCaption::kStart;
    ChronoText chrono_text;
    // Button9, " + 1 jour".
    bool next_day_shown = false;
    // The menu items Tempsrel1 and N1jourpas1.
    bool real_time_checked = false;
    bool day_steps_checked = false;
    // Timer1 .. Timer5.
    std::array<bool, kTimerCount> timers{false, false, true, false, true};
    TitleView title;

    friend bool operator==(const View&, const View&) = default;
};

// What the window's controls show in `state`.
View ViewOf(const SimulatorState& state);

class Simulator {
  public:
    // The machine works on `state` and reads `clock` for its whole life.
    // Nothing happens until FormCreate.
    Simulator(SimulatorState& state, SimulatorClock& clock);

    // ---- Inputs: the window's events ---------------------------------------
    // Clicks, menu commands and the activation are ignored while a box is
    // pending (the window takes no clicks under a modal box); ticks are not.
    void FormCreate();                         // the window's creation, once
    void FormActivate();                       // each activation; only the first shows messages
    void Timer1Timer();                        // 30 s: real-time refresh
    void Timer2Timer();                        // 500 ms once: start of day-step mode
    void Timer3Timer();                        // 200 ms: field animation
    void Timer4Timer();                        // 1 s: title clock, day-step mode
    void Timer5Timer();                        // 1 s: title clock, real-time mode
    void Button1Click();                       // "N"
    void Button2Click();                       // "S"
    void Button3Click();                       // "E"
    void Button4Click();                       // "O"
    void Button5Click();                       // tracking on/off
    void Button6Click();                       // chronometer start/stop
    void Button7Click();                       // the observation messages
    void Button8Click();                       // "Temps réel"
    void Button9Click();                       // " + 1 jour"
    void Tempsrel1Click() { Button8Click(); }  // the menu item runs Button8Click
    void N1jourpas1Click();                    // "1 jour / pas"
    void Quitter1Click();                      // "&Quitter"
    void N1Click();                            // "?"
    void Apropos1Click();                      // "A propos !"
    void onquorbelclick();                     // the logo
    // The pending box was closed: the handler that opened it goes on.
    void BoxClosed();
    // A start with --day-steps: "1 jour / pas" chosen and its start run at
    // once, so that the nights fall at the clock's instant itself.
    void StartInDaySteps();
    // The session's start (core/session_start.h), in place of FormCreate:
    // the weather's seed, the window's creation, then day steps if asked.
    // The clock reads the session's start instant.
    void Start(const SessionStart& start);

    // ---- Outputs -----------------------------------------------------------
    View view() const { return ViewOf(state_); }
    MessageId PendingBox() const { return state_.PendingBox; }
    // The effects asked since the last call, oldest first.
    std::vector<Effect> TakeEffects();

    // ---- Shared operations of the handlers ---------------------------------
    SimulatorState& state() { return state_; }
    // ReadClock fills the Cur fields from the clock;
    // LastReading and ClockHours give the last reading, to the second, and
    // its decimal hour.
    void ReadClock();
    CivilTime LastReading() const;
    // The last reading's time of day, milliseconds.
    std::int64_t ReadingMsOfDay() const;
    double ClockHours() const;
    void ResetView();
    void StartObservation();
    // Places the satellites for JulianDate: MoonDx1..4, the squares' tops,
    // the strip's marks.
    void jupiter();
    // Examines the sky at the clock's instant: IsDaytime, JupiterHidden and
    // the field's colour.
    void planetes();

  private:
    bool Blocked() const { return state_.PendingBox != MessageId::kNone; }
    void OpenBox(MessageId message, BoxResume resume);
    void SetTimer(int index, bool running);
    void ShowTitleToday();
    void ShowDateTextTitle();
    void StartRealTime();
    void TakeSimulatedDateFromClock();
    void StepSimulatedDate();
    void FinishDayStep();
    void ShowObservationMessages();
    void ShowJupiterMessage();
    void CheckBodyVisibility(int body, double altitude_deg);
    void MoveViewVertically(int step_px);
    int& BodyLeft(int body);
    bool& BodyShown(int body);
    int FieldPosition(int body) const;
    void WriteChronoText(ChronoTextKind kind);

    SimulatorState& state_;
    SimulatorClock& clock_;
    // What the front-end is asked to do, until it takes it.
    std::vector<Effect> effects_;
};

}  // namespace simulator
