// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/event_harness.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>

#include "app/jupiter1.h"
#include "app/machine_clock.h"
#include "app/shape.h"
#include "app/view_values.h"
#include "astro/timlib.h"
#include "core/satellites.h"
#include "core/simulator.h"
#include "tests/app/window_fixture.h"
#include "tests/support/seed_random.h"

namespace simulator::testing_support {
namespace {

using ::test_support::SeedRandom;

// Drives the simulator through a seeded random sequence of clicks, timer ticks and clock steps,
// and checks a set of rules after the start and after the events it runs. EventSequence and
// StartInstant turn a seed into events and a first clock reading, and a Runner plays them either
// through the real window or straight on the machine. Events that come while a message box is open
// run nested inside the input that opened it, so the Runner's position in the sequence is shared
// between the outer loop and the box loop. When a rule breaks, RunSeed replays the sequence with
// fresh Runners to find the shortest failing prefix, then drops events it can do without, and
// writes a report.
constexpr std::int64_t kSecondMs = 1000;
constexpr std::int64_t kMinuteMs = 60 * kSecondMs;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;
constexpr std::int64_t kDayMs = 24 * kHourMs;

// The weight is relative: an event comes with the chance weight / TotalWeight(), so the table need
// not add up to a round number. With the present sum of 958, Timer3's 250 makes about 26 percent
// of the draws.
struct WeightedEvent {
    EventKind kind;
    int weight;
};

// How often each event comes, in thousandths or so: the field's tick and the
// small clock steps most often, the rare corrections of the clock seldom.
constexpr std::array<WeightedEvent, 23> kWeights = {{
    {EventKind::kTick3, 250},        {EventKind::kTick5, 60},
    {EventKind::kTick4, 60},         {EventKind::kTick1, 30},
    {EventKind::kTick2, 30},         {EventKind::kClockForward, 250},
    {EventKind::kClockBackHour, 5},  {EventKind::kClockToMidnight, 8},
    {EventKind::kClockToYearEnd, 3}, {EventKind::kButton1, 20},
    {EventKind::kButton2, 20},       {EventKind::kButton3, 20},
    {EventKind::kButton4, 20},       {EventKind::kButton5, 25},
    {EventKind::kButton6, 25},       {EventKind::kButton9, 50},
    {EventKind::kRealTime, 15},      {EventKind::kDayStep, 20},
    {EventKind::kHelp, 5},           {EventKind::kAbout, 5},
    {EventKind::kLogo, 5},           {EventKind::kQuitAndStart, 2},
    {EventKind::kAnswerBox, 30},
}};

constexpr int TotalWeight() {
    int total = 0;
    for (const WeightedEvent& w : kWeights) {
        total += w.weight;
    }
    return total;
}

// A step of the clock: from a millisecond to several days.
std::int64_t ForwardStep(SeedRandom& random) {
    // Each case picks a scale rather than a length, so steps of one millisecond come as often as
    // steps of days. The ranges join without overlapping in the last three: 1 to just under 60
    // minutes, 1 to just under 24 hours, then 1 to just under 6 days.
    switch (random.Below(8)) {
        case 0:
            return 1;
        case 1:
            return 1 + random.Below(999);
        case 2:
            return 200;
        case 3:
            return kSecondMs;
        case 4:
            return 30 * kSecondMs;
        case 5:
            return (1 + random.Below(59)) * kMinuteMs + random.Below(kMinuteMs);
        case 6:
            return (1 + random.Below(23)) * kHourMs + random.Below(kHourMs);
        default:
            return (1 + random.Below(5)) * kDayMs + random.Below(kDayMs);
    }
}

// Tells which events may run while a box is open. WhileBoxOpen stops at the first event for which
// this is false and leaves it in the sequence, so a new event kind that needs a click has to fall
// into the default branch.
bool TakesNoClick(EventKind kind) {
    switch (kind) {
        case EventKind::kTick1:
        case EventKind::kTick2:
        case EventKind::kTick3:
        case EventKind::kTick4:
        case EventKind::kTick5:
        case EventKind::kClockForward:
        case EventKind::kClockBackHour:
        case EventKind::kClockToMidnight:
        case EventKind::kClockToYearEnd:
            return true;
        default:
            return false;
    }
}

// Left of the strip's marks I..IV in the window's design, in the strip.
constexpr std::array<int, kSatelliteCount> kDesignMarks = {432, 440, 456, 472};

// The clock of the run. Readings are kept in UTC form so that no time-zone
// rule of the test machine moves them; the window reads them as local time.
class HarnessClock final : public Clock {
  public:
    // Time stands still between clock events: the Runner sets this value at the start and in
    // SetClock, and no real time flows in. That is what makes a replay of the same events
    // meaningful.
    QDateTime now;
    QDateTime Now() override { return now; }
};

// Declared ahead because the boxes hold a reference to the runner while the runner holds the boxes
// by value. For the same reason Open is defined below the Runner, where WhileBoxOpen is known.
class Runner;

// The window's boxes: they run the next events of the sequence while they
// are open, as the nested event loop of a modal box runs the timers.
class HarnessBoxes final : public MessageBoxes {
  public:
    // The Runner passes itself here while it is still being constructed, so the constructor may
    // only store the reference and must not call into it.
    explicit HarnessBoxes(Runner& runner) : runner_(runner) {}
    void ShowPlain(QWidget*, const QString&) override { Open(); }
    void ShowInformation(QWidget*, const QString&) override { Open(); }

  private:
    // Blocks like a modal dialog: it returns when the run counts the box as closed, and only then
    // does the handler that opened the box go on.
    void Open();
    Runner& runner_;
};

// Searches the whole tree below the parent by object name and yields null when no object of type T
// has that name. Input relies on the null to tell a button from a menu action.
template <typename T>
T* Named(const QObject& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

CivilTime ToSecond(const QDateTime& at) {
    return ReadingOf(at).time;
}

class Runner {
  public:
    Runner(const std::vector<Event>& events, const QDateTime& start, const AfterEvent& after_event,
           Front front)
        : events_(events),
          after_event_(after_event),
          front_(front),
          machine_clock_(clock_),
          boxes_(*this) {
        // Has to be set before Run, whose Launch builds the machine or the window on this clock.
        clock_.now = start;
    }

    // Starts the program, checks the start, then plays the events one by one until a rule breaks
    // or the sequence ends. Events eaten by a box are counted through next_ too, so events_run
    // covers them as well as those of this loop.
    RunOutcome Run() {
        readings_ = {clock_.now};
        Launch();
        // With no event consumed yet the index is -1, which the report prints as the start. If the
        // activation opened a box that consumed events, it is the index of the last of them.
        Check(next_ - 1, false);
        while (!Failed() && next_ < static_cast<std::int64_t>(events_.size())) {
            // The position moves on before the event is executed, because a box opened by this
            // event must carry on with the one after it and not run the same event again.
            const std::int64_t index = next_++;
            // The list begins with the reading before the event; SetClock appends to it, also for
            // steps made inside a box. CheckTitle accepts a changed title that bears one of these
            // readings.
            readings_ = {clock_.now};
            const Event& event = events_[static_cast<std::size_t>(index)];
            const bool title_tick = Execute(event);
            // Noted only after the handler has run, since the rule depends on the daytime and
            // hidden flags as the start of real time leaves them. It has to come before Finish,
            // which compares Timer1 with the result.
            if (event.kind == EventKind::kRealTime || event.kind == EventKind::kQuitAndStart) {
                NoteRealTimeStart();
            }
            Finish(index, title_tick);
        }
        outcome_.events_run = next_;
        return outcome_;
    }

    // Runs the events that come while a box is open: ticks and clock steps,
    // until the box is answered or the user clicks elsewhere (which first
    // closes the box).
    void WhileBoxOpen() {
        // Called once for each box, from HarnessBoxes::Open in the window or from Input on the
        // bare machine. It consumes events from the shared position next_, and the outer loop
        // later resumes wherever it stops.
        ++outcome_.boxes_shown;
        ++open_boxes_;
        if (open_boxes_ > 1) {
            Fail(next_ - 1, "two message boxes open at once");
        }
        // A failure also ends the wait, so that a nested call unwinds to Run at once. Running out
        // of events closes the box in the same way.
        while (!Failed() && next_ < static_cast<std::int64_t>(events_.size())) {
            const Event& event = events_[static_cast<std::size_t>(next_)];
            if (event.kind == EventKind::kAnswerBox) {
                // The answer is consumed here and gets no check or hook call of its own; the event
                // that opened the box is checked when its handler is done.
                ++next_;
                break;
            }
            // The click is not consumed: the box closes first, the interrupted handler finishes,
            // and Run then executes this event as the next one.
            if (!TakesNoClick(event.kind)) {
                break;
            }
            const std::int64_t index = next_++;
            // Nested events finish before the event that opened the box, so the hook can see
            // indices out of order: if event 4 opens a box and a tick 5 runs in it, the hook is
            // called for 5 and then for 4.
            Finish(index, Execute(event));
        }
        --open_boxes_;
    }

  private:
    bool Failed() const { return outcome_.failed; }
    bool ThroughWindow() const { return front_ == Front::kWindow; }
    View view() const { return machine_->view(); }

    void Fail(std::int64_t index, const std::string& rule) {
        // Only the first violation is kept, as later ones may just follow from it, and unwinding
        // out of a box still runs further checks.
        if (!Failed()) {
            outcome_.failed = true;
            outcome_.failed_at = index;
            outcome_.violation = rule;
        }
    }

    // The hook runs before the rules, so what it sees or changes is already in place when Check
    // looks at the state. The form pointer is null when the run goes without the window.
    void Finish(std::int64_t index, bool title_tick) {
        if (after_event_) {
            after_event_(index, *machine_, *state_, form_.get());
        }
        Check(index, title_tick);
    }

    // A new run of the program: fresh state, the window created, then its
    // first activation.
    void Launch() {
        // The old window and machine go before the state is replaced, because they were built on
        // the object that state_ owns.
        form_.reset();
        own_machine_.reset();
        state_ = std::make_unique<SimulatorState>();
        if (ThroughWindow()) {
            form_ = std::make_unique<TForm1>(*state_, clock_, boxes_, shell_);
            machine_ = &form_->machine();
        } else {
            own_machine_ = std::make_unique<Simulator>(*state_, machine_clock_);
            machine_ = own_machine_.get();
            machine_->FormCreate();
        }
        // The expectations are reset and noted before the activation, because the activation may
        // open a box and the events run in it are checked against these flags.
        refresh_running_ = false;
        day_start_pending_ = false;
        NoteRealTimeStart();
        Input(&Simulator::FormActivate, nullptr);
    }

    // The refresh runs from the moment a start of real time finds the sky
    // observable, until the next day-step mode.
    void NoteRealTimeStart() {
        // The flag is only ever raised here. A later nightfall or daybreak within the mode does
        // not change it; kDayStep and Launch clear it.
        if (!state_->IsDaytime && !state_->JupiterHidden) {
            refresh_running_ = true;
        }
    }

    // One input: through the window's own widgets, or straight to the
    // machine, whose boxes the run then keeps open for the events that come.
    void Input(void (Simulator::*input)(), const char* control) {
        // In the window the click calls the handler, and a box opens and closes inside that call.
        // A null control stands for the activation, which has no widget to click and goes through
        // Button7Click.
        if (ThroughWindow()) {
            if (control == nullptr) {
                form_->Button7Click();
            } else if (QPushButton* button = Named<QPushButton>(*form_, control)) {
                button->click();
            } else if (QAction* item = Named<QAction>(*form_, control)) {
                item->trigger();
            } else {
                // A control that is neither push button nor action, such as Image2, has its
                // clicked signal raised by name through Qt's meta-object system.
                QMetaObject::invokeMethod(Named<QWidget>(*form_, control), "clicked");
            }
            return;
        }
        (machine_->*input)();
        // A loop and not a single test, because going on after one box may leave another pending.
        // BoxClosed follows the nested events, so the machine resumes with the state and clock
        // they left behind.
        while (machine_->PendingBox() != MessageId::kNone) {
            WhileBoxOpen();
            machine_->BoxClosed();
        }
        // The effects are taken and dropped, since no window is there to carry them out.
        machine_->TakeEffects();
    }

    // A tick of a running timer; whether it ran.
    bool Tick(int timer) {
        const std::size_t t = static_cast<std::size_t>(timer - 1);
        // A stopped timer cannot fire, so its event does nothing. The false result also keeps
        // Execute from demanding a fresh title.
        if (!view().timers[t]) {
            return false;
        }
        if (ThroughWindow()) {
            QTimer* const timers[kTimerCount] = {form_->Timer1, form_->Timer2, form_->Timer3,
                                                 form_->Timer4, form_->Timer5};
            // The timeout signal of QTimer is private and cannot be emitted from here, so it is
            // raised by name. The handlers connected to it run without waiting for the interval to
            // pass.
            QMetaObject::invokeMethod(timers[t], "timeout");
        } else {
            static constexpr std::array<void (Simulator::*)(), kTimerCount> kTicks = {
                &Simulator::Timer1Timer, &Simulator::Timer2Timer, &Simulator::Timer3Timer,
                &Simulator::Timer4Timer, &Simulator::Timer5Timer};
            (machine_->*kTicks[t])();
        }
        ++outcome_.ticks_run;
        // Cleared after the handler, since Timer2's own run is what ends the starting phase. From
        // then on CheckMode expects Timer2 stopped and DateText to match JulianDate.
        if (timer == 2) {
            day_start_pending_ = false;
        }
        return true;
    }

    void SetClock(const QDateTime& when) {
        clock_.now = when;
        // The run stays among the years the window is made for: a clock gone
        // past 2150 is put back 150 years, as a correction would.
        if (clock_.now.date().year() > 2150) {
            clock_.now = clock_.now.addYears(-150);
        }
        // The reading is appended after the shift by 150 years, so the list holds only readings
        // the program could have seen: a step into 2151 is recorded as 2001.
        readings_.push_back(clock_.now);
    }

    // Runs one event; true when it was a tick of a title clock (Timer4 or
    // Timer5), after which the title must show the present reading.
    bool Execute(const Event& event) {
        ExecuteAction(event);
        // last_tick_ran_ is read after the action. Events run inside a box overwrite it, but an
        // outer tick assigns it once Tick has returned, so the value belongs to this event.
        return (event.kind == EventKind::kTick4 || event.kind == EventKind::kTick5) &&
               last_tick_ran_;
    }

    void ExecuteAction(const Event& event) {
        last_tick_ran_ = false;
        switch (event.kind) {
            case EventKind::kButton1:
                return Input(&Simulator::Button1Click, "Button1");
            case EventKind::kButton2:
                return Input(&Simulator::Button2Click, "Button2");
            case EventKind::kButton3:
                return Input(&Simulator::Button3Click, "Button3");
            case EventKind::kButton4:
                return Input(&Simulator::Button4Click, "Button4");
            case EventKind::kButton5:
                return Input(&Simulator::Button5Click, "Button5");
            case EventKind::kButton6:
                return Input(&Simulator::Button6Click, "Button6");
            case EventKind::kButton9:
                // The button exists for the user only while it is shown, so in real time the event
                // is skipped and merely checked.
                if (view().next_day_shown) {
                    // A click runs the mode's pending start first.
                    day_start_pending_ = false;
                    Input(&Simulator::Button9Click, "Button9");
                }
                return;
            case EventKind::kRealTime:
                day_start_pending_ = false;
                return Input(&Simulator::Tempsrel1Click, "Tempsrel1");
            case EventKind::kDayStep:
                // Both expectations change before the input, so that checks made while a box of
                // this handler is open already use the rules of day-step mode.
                refresh_running_ = false;
                day_start_pending_ = true;
                return Input(&Simulator::N1jourpas1Click, "N1jourpas1");
            case EventKind::kHelp:
                return Input(&Simulator::N1Click, "N1");
            case EventKind::kAbout:
                return Input(&Simulator::Apropos1Click, "Apropos1");
            case EventKind::kLogo:
                return Input(&Simulator::onquorbelclick, "Image2");
            case EventKind::kQuitAndStart:
                // Quitting alone would leave nothing to run, so the event also starts the program
                // anew with fresh state, while the clock keeps its reading.
                Input(&Simulator::Quitter1Click, "Quitter1");
                return Launch();
            case EventKind::kTick1:
            case EventKind::kTick2:
            case EventKind::kTick3:
            case EventKind::kTick4:
            case EventKind::kTick5:
                // Relies on the five tick kinds standing next to each other in the enum: kTick3
                // lies two after kTick1, which gives timer 3.
                last_tick_ran_ =
                    Tick(1 + static_cast<int>(event.kind) - static_cast<int>(EventKind::kTick1));
                return;
            case EventKind::kAnswerBox:
                return;  // no box is open
            case EventKind::kClockForward:
                return SetClock(clock_.now.addMSecs(event.amount_ms));
            case EventKind::kClockBackHour:
                return SetClock(clock_.now.addMSecs(-kHourMs));
            case EventKind::kClockToMidnight:
                // Goes to shortly before the next midnight so that following steps cross the date.
                // At 14:00 with an amount of 1500 the clock becomes 23:59:58.500 of the same day;
                // within the last seconds of a day it may thus move back a little.
                return SetClock(QDateTime(clock_.now.date().addDays(1), QTime(0, 0), Qt::UTC)
                                    .addMSecs(-event.amount_ms));
            case EventKind::kClockToYearEnd:
                return SetClock(
                    QDateTime(QDate(clock_.now.date().year() + 1, 1, 1), QTime(0, 0), Qt::UTC)
                        .addMSecs(-event.amount_ms));
        }
    }

    // ---- The rules ---------------------------------------------------------

    void Check(std::int64_t index, bool title_tick) {
        ++outcome_.checks;
        std::ostringstream broken;
        // The default of six digits would print a Julian date such as 2451545.25 as 2.45154e+06,
        // which hides the part that matters in a report.
        broken.precision(15);
        CheckBodies(broken);
        CheckPlacement(broken);
        CheckMode(broken);
        CheckTitle(broken, title_tick);
        CheckNumbers(broken);
        if (ThroughWindow()) {
            CheckWindowShowsTheView(broken);
        }
        // The checks only append to the stream, so one violation text can name several broken
        // rules, and an empty stream means that all of them hold.
        if (!broken.str().empty()) {
            Fail(index, broken.str());
        }
    }

    // The satellites' places for the present JulianDate.
    const SatellitePlacement& Placement() {
        // Keeps the last placement, as many events leave JulianDate alone. The stored date begins
        // as NaN, which differs from every number, so the first call computes. The returned
        // reference shows new values once a later call finds another date.
        if (state_->JulianDate != placed_for_) {
            placed_for_ = state_->JulianDate;
            placement_ = PlaceSatellites(placed_for_);
        }
        return placement_;
    }

    // The offsets and the strip's marks are those of JulianDate; until the
    // satellites are first placed (JulianDate still 0) the offsets are 0 and
    // the marks stand where the window's design puts them.
    void CheckPlacement(std::ostream& broken) {
        const SimulatorState& s = *state_;
        const std::array<int, kSatelliteCount> offsets = {s.MoonDx1, s.MoonDx2, s.MoonDx3,
                                                          s.MoonDx4};
        const std::array<int, kSatelliteCount> marks = view().strip_marks;
        // Exact comparison is right here, because 0 marks a date not yet set and is not the result
        // of a computation.
        const bool unplaced = s.JulianDate == 0;
        const std::array<int, kSatelliteCount> expected_offsets =
            unplaced ? std::array<int, kSatelliteCount>{} : Placement().moon_dx;
        const std::array<int, kSatelliteCount> expected_marks =
            unplaced ? kDesignMarks : Placement().label_left;
        if (offsets != expected_offsets || marks != expected_marks) {
            broken << "offsets and strip marks";
            for (std::size_t m = 0; m < kSatelliteCount; ++m) {
                broken << " " << offsets[m] << "/" << marks[m];
            }
            broken << " are not those of JulianDate " << s.JulianDate << ":";
            for (std::size_t m = 0; m < kSatelliteCount; ++m) {
                broken << " " << expected_offsets[m] << "/" << expected_marks[m];
            }
            broken << "; ";
        }
    }

    void CheckBodies(std::ostream& broken) {
        const SimulatorState& s = *state_;
        // Since the last placing of the satellites each square stands at
        // its satellite's offset below JupiterY; after a reset of the view
        // and before the next placing, all four stand at JupiterY itself.
        // A box opened halfway through " + 1 jour" leaves them where the
        // handler found them until it goes on, so the rule holds between
        // handlers.
        if (open_boxes_ > 0) {
            return CheckHeight(broken);
        }
        const std::array<int, kSatelliteCount>& placed = Placement().square_dy;
        // The four squares must agree on one of the two states. With JupiterY 170, tops of 170,
        // 170, 170 and 182 match the reset in three cases only, so they pass just if the placement
        // is 0, 0, 0 and 12.
        bool at_placement = true;
        bool at_reset = true;
        for (std::size_t m = 0; m < kSatelliteCount; ++m) {
            const int dy = view().squares[m].place.top - s.JupiterY;
            at_placement = at_placement && dy == placed[m];
            at_reset = at_reset && dy == 0;
        }
        if (!at_placement && !at_reset) {
            broken << "squares' tops minus JupiterY " << s.JupiterY << " are";
            for (std::size_t m = 0; m < kSatelliteCount; ++m) {
                broken << " " << view().squares[m].place.top - s.JupiterY;
            }
            broken << ", the satellites' offsets for JulianDate " << s.JulianDate << " are";
            for (const int dy : placed) {
                broken << " " << dy;
            }
            broken << "; ";
        }
        CheckHeight(broken);
    }

    void CheckHeight(std::ostream& broken) {
        const SimulatorState& s = *state_;
        // Ten positions are allowed: 170 passes as 40 is a multiple of 10, while 175 leaves a
        // remainder of 5 and fails.
        if (s.JupiterY < 130 || s.JupiterY > 220 || (s.JupiterY - 130) % 10 != 0) {
            broken << "JupiterY " << s.JupiterY << " outside 130, 140, ..., 220; ";
        }
    }

    bool DayStepMode() const { return view().day_steps_checked; }

    void CheckMode(std::ostream& broken) {
        const bool day = DayStepMode();
        // Exactly one of the two menu items must be checked; equal values mean both or neither.
        if (day == view().real_time_checked) {
            broken << "menu checks: \"Temps réel\" " << view().real_time_checked
                   << ", \"1 jour / pas\" " << day << "; ";
        }
        if (view().next_day_shown != day) {
            broken << "\" + 1 jour\" " << (day ? "hidden in day-step mode" : "shown in real time")
                   << "; ";
        }
        // The timers of the mode's table; Timer3 runs in every state.
        const std::array<bool, 5> expected = {!day && refresh_running_, day && day_start_pending_,
                                              true, day, !day};
        // In real time with the refresh running, timers 1, 3 and 5 are expected; while day-step
        // mode is starting, 2, 3 and 4; once it has started, 3 and 4.
        for (std::size_t t = 0; t < 5; ++t) {
            if (view().timers[t] != expected[t]) {
                broken << "Timer" << t + 1 << (expected[t] ? " stopped" : " running") << " in "
                       << (day ? (day_start_pending_ ? "day-step mode, starting" : "day-step mode")
                               : "real time")
                       << "; ";
            }
        }
        if (open_boxes_ > 1) {
            broken << open_boxes_ << " message boxes open; ";
        }
        // Held back until Timer2 or a click on Button9 has started the mode, since before that
        // DateText may still be the one from earlier.
        if (day && !day_start_pending_ && state_->DateText != SimulatedDateText()) {
            broken << "DateText \"" << state_->DateText << "\" is not the date of JulianDate "
                   << state_->JulianDate << " (" << SimulatedDateText() << "); ";
        }
    }

    // Day and month are written without leading zeros, as in 5/1/2024. The text must equal
    // DateText character for character, so the format may not change on one side alone.
    std::string SimulatedDateText() const {
        int day = 0, month = 0, year = 0;
        double hour = 0;
        astro::CalendarDate(state_->JulianDate - astro::kMjdToJd, day, month, year, hour);
        return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
    }

    // The title a title update at clock reading `t` gives in the present mode;
    // while day-step mode is starting, the date is left as it was.
    bool TitleOf(const TitleView& title, const QDateTime& t) const {
        // The reading is reduced to a CivilTime before comparing, so the milliseconds of the
        // harness clock do not count as a difference.
        if (!title.written || title.clock != ToSecond(t)) {
            return false;
        }
        if (!DayStepMode()) {
            return title.today;
        }
        return day_start_pending_ || (!title.today && title.date_text == state_->DateText);
    }

    // A title that changed was written at one of the clock readings of the
    // event under way; a tick of the title clock writes it at the present one.
    void CheckTitle(std::ostream& broken, bool title_tick) {
        const TitleView title = view().title;
        // An unchanged title is let through even when the clock has moved, because it is only
        // rewritten by certain handlers. After a tick of the title clock it must be right, changed
        // or not.
        if (title == last_title_ && !title_tick) {
            return;
        }
        last_title_ = title;
        bool matches = false;
        if (title_tick) {
            matches = TitleOf(title, clock_.now);
        } else {
            for (const QDateTime& t : readings_) {
                matches = matches || TitleOf(title, t);
            }
        }
        if (!matches) {
            broken << "title of " << (title.today ? "today" : title.date_text) << " at "
                   << FormatDate(title.clock) << " " << FormatClock(title.clock) << ", clock "
                   << clock_.now.toString(Qt::ISODateWithMs).toStdString() << " in "
                   << (DayStepMode() ? "day-step mode" : "real time") << "; ";
        }
    }

    void CheckNumbers(std::ostream& broken) {
        const SimulatorState& s = *state_;
        const std::array<std::pair<const char*, double>, 8> numbers = {{
            {"SiteLongitude", s.SiteLongitude},
            {"SiteLatitude", s.SiteLatitude},
            {"ChronoStart", s.ChronoStart},
            {"ChronoStop", s.ChronoStop},
            {"ChronoElapsed", s.ChronoElapsed},
            {"JulianDate", s.JulianDate},
            {"SimHour", s.SimHour},
            {"SimMjd", s.SimMjd},
        }};
        // Catches both NaN and the infinities, which could otherwise spread through later
        // computations before another rule notices them.
        for (const auto& [name, value] : numbers) {
            if (!std::isfinite(value)) {
                broken << name << " is " << value << "; ";
            }
        }
    }

    // ---- The window against the machine's View -------------------------------

    static void Compare(std::ostream& broken, const char* what, const QString& shown,
                        const QString& wanted) {
        if (shown != wanted) {
            broken << "the window shows " << what << " \"" << shown.toStdString()
                   << "\", the View \"" << wanted.toStdString() << "\"; ";
        }
    }
    // Both values must have the same type T, which is why callers wrap literals in QString.
    // QString needs the overload above, as it has no output to a standard stream.
    template <typename T>
    static void Compare(std::ostream& broken, const char* what, const T& shown, const T& wanted) {
        if (shown != wanted) {
            broken << "the window shows " << what << " " << shown << ", the View " << wanted
                   << "; ";
        }
    }

    void ComparePlace(std::ostream& broken, const char* name, const ControlPlace& place) {
        const QWidget* control = Named<QWidget>(*form_, name);
        const std::string what(name);
        // Position is compared in the coordinates of the control's parent, as x() and y() give
        // them. The test uses isHidden, the widget's own setting, since isVisible would be false
        // for every child of a window that is not on screen.
        Compare(broken, (what + " left").c_str(), control->x(), place.left);
        Compare(broken, (what + " top").c_str(), control->y(), place.top);
        Compare(broken, (what + " shown").c_str(), !control->isHidden(), place.visible);
    }

    void CompareFill(std::ostream& broken, const char* name, FillColour fill) {
        // Colours are compared as #rrggbb names, which leaves alpha out and keeps the message
        // readable.
        Compare(broken, (std::string(name) + " fill").c_str(),
                Named<TShape>(*form_, name)->fillColor().name(), ColourOf(fill).name());
    }

    void CheckWindowShowsTheView(std::ostream& broken) {
        // One copy of the View serves for all comparisons, so the window is held against a single
        // state of the machine.
        const View v = view();
        const Ui::TForm1& ui = form_->controls();
        CompareFill(broken, "Shape1", v.field);
        static constexpr std::array<const char*, kSatelliteCount> kSquares = {"Shape3", "Shape4",
                                                                              "Shape5", "Shape6"};
        static constexpr std::array<const char*, kSatelliteCount> kMarks = {"Label2", "Label3",
                                                                            "Label5", "Label7"};
        for (std::size_t s = 0; s < kSatelliteCount; ++s) {
            ComparePlace(broken, kSquares[s], v.squares[s].place);
            CompareFill(broken, kSquares[s], v.squares[s].fill);
            Compare(broken, kMarks[s], Named<QWidget>(*form_, kMarks[s])->x(), v.strip_marks[s]);
        }
        CompareFill(broken, "Shape7", v.cross_hair_vertical);
        CompareFill(broken, "Shape8", v.cross_hair_horizontal);
        ComparePlace(broken, "Image1", v.jupiter);
        Compare(broken, "Button5", ui.Button5->text(),
                QString(v.tracking == TrackingCaption::kOn ? "On" : "Off"));
        Compare(broken, "Button6", ui.Button6->text(),
                QString(v.chrono_button == ChronoCaption::kStop ? "Stop" : "Start"));
        // Three cases: nothing measured gives an empty field, a running measurement a fixed text,
        // and a finished one the seconds with their unit, so that 12.5 reads 12.5 s.
        const QString chrono = v.chrono_text.kind == ChronoText::Kind::kEmpty ? QString()
                               : v.chrono_text.kind == ChronoText::Kind::kRunning
                                   ? QStringLiteral("En cours !")
                                   : QString::fromStdString(v.chrono_text.seconds) + " s";
        Compare(broken, "Edit1", ui.Edit1->text(), chrono);
        Compare(broken, "Button9 shown", !ui.Button9->isHidden(), v.next_day_shown);
        Compare(broken, "Tempsrel1 checked", ui.Tempsrel1->isChecked(), v.real_time_checked);
        Compare(broken, "N1jourpas1 checked", ui.N1jourpas1->isChecked(), v.day_steps_checked);
        const QTimer* const timers[kTimerCount] = {form_->Timer1, form_->Timer2, form_->Timer3,
                                                   form_->Timer4, form_->Timer5};
        for (std::size_t t = 0; t < kTimerCount; ++t) {
            Compare(broken, ("Timer" + std::to_string(t + 1) + " running").c_str(),
                    timers[t]->isActive(), v.timers[t]);
        }
        const CivilTime& at = v.title.clock;
        // Today's date follows the short format of the default QLocale, whereas a simulated date
        // is the View's own text whatever the locale. The spaces of the title count as well,
        // because the whole string is compared.
        const QString date = v.title.today ? QLocale().toString(QDate(at.year, at.month, at.day),
                                                                QLocale::ShortFormat)
                                           : QString::fromStdString(v.title.date_text);
        Compare(broken, "the title", form_->windowTitle(),
                QStringLiteral(" Mesure de la masse de Jupiter  (Simulateur )      ") + date +
                    QStringLiteral("    ") + LongTimeText(QTime(at.hour, at.minute, at.second)));
    }

    // Held by reference: the events and the hook must outlive the Runner, which RunEvents ensures
    // by keeping it within one call.
    const std::vector<Event>& events_;
    const AfterEvent& after_event_;
    Front front_;
    // Declared ahead of the members built on it, since members are initialised in the order of
    // declaration and machine_clock_ takes this clock.
    HarnessClock clock_;
    MachineClock machine_clock_;
    HarnessBoxes boxes_;
    FakeShell shell_;
    // Declared before the machine and the window, so it is destroyed after them and they do not
    // outlast the state they were built on.
    std::unique_ptr<SimulatorState> state_;
    std::unique_ptr<Simulator> own_machine_;  // without the window
    std::unique_ptr<TForm1> form_;            // through the window
    // Not owned: it points into the window or at own_machine_, and Launch sets it anew each time
    // it replaces them.
    Simulator* machine_ = nullptr;
    std::int64_t next_ = 0;
    std::vector<QDateTime> readings_;  // the clock readings of the event under way
    bool refresh_running_ = false;     // Timer1 belongs to the present real-time mode
    bool day_start_pending_ = false;   // Timer2 has yet to start the day-step mode
    int open_boxes_ = 0;
    TitleView last_title_;
    bool last_tick_ran_ = false;
    double placed_for_ = std::nan("");
    SatellitePlacement placement_;
    RunOutcome outcome_;
};

void HarnessBoxes::Open() {
    runner_.WhileBoxOpen();
}

void AppendEvents(std::ostream& text, const std::vector<Event>& events) {
    constexpr std::size_t kShownEvents = 60;
    // Only the end of a long sequence is listed, under its original indices: of 75 events, the
    // text says 15 came before and shows 15 to 74.
    const std::size_t first_shown = events.size() > kShownEvents ? events.size() - kShownEvents : 0;
    if (first_shown > 0) {
        text << "\n  ... " << first_shown << " events before";
    }
    for (std::size_t i = first_shown; i < events.size(); ++i) {
        text << "\n  " << i << ": " << Describe(events[i]);
    }
}

// Leaves out of a failing sequence the runs of events without which it still
// fails, halving the runs tried, within a bounded number of replays.
std::vector<Event> LeaveOutWhatDoesNotMatter(std::vector<Event> kept, const QDateTime& start,
                                             const AfterEvent& after_event, Front front) {
    if (after_event) {
        return kept;  // the hook counts events by their place in the sequence
    }
    int replays_left = 400;
    // With 8 events the runs tried are 4, 2 and 1 long. A sequence of one event gives a run of 0
    // and is returned as it is.
    for (std::size_t run = kept.size() / 2; run >= 1 && replays_left > 0; run /= 2) {
        for (std::size_t first = 0; first < kept.size() && replays_left > 0;) {
            std::vector<Event> candidate(kept.begin(),
                                         kept.begin() + static_cast<std::ptrdiff_t>(first));
            const std::size_t last = std::min(kept.size(), first + run);
            candidate.insert(candidate.end(), kept.begin() + static_cast<std::ptrdiff_t>(last),
                             kept.end());
            --replays_left;
            const RunOutcome outcome = RunEvents(candidate, start, after_event, front);
            // Any broken rule counts as a failure, not only the first one found. The events after
            // the failing one are cut off, and first stays where it is, because the next run has
            // moved into the gap.
            if (outcome.failed) {
                candidate.resize(static_cast<std::size_t>(outcome.failed_at + 1));
                kept = std::move(candidate);
            } else {
                first += run;
            }
        }
    }
    return kept;
}

}  // namespace

// Events are drawn strictly one after another, so a smaller count with the same seed gives the
// beginning of the same sequence. The replay hint in RunSeed depends on this, and another draw
// added per event would change what every seed stands for.
std::vector<Event> EventSequence(std::uint64_t seed, std::int64_t count) {
    SeedRandom random(seed);
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t draw = random.Below(TotalWeight());
        EventKind kind = kWeights.back().kind;
        // Walks the table, taking off each weight that the draw passes. A draw of 320 becomes 70
        // after Timer3 and 10 after Timer5, which is below 60, so it picks Timer4.
        for (const WeightedEvent& w : kWeights) {
            if (draw < w.weight) {
                kind = w.kind;
                break;
            }
            draw -= w.weight;
        }
        Event event{kind, 0};
        if (kind == EventKind::kClockForward) {
            event.amount_ms = ForwardStep(random);
        } else if (kind == EventKind::kClockToMidnight || kind == EventKind::kClockToYearEnd) {
            // At least 1 ms, so that the clock stops short of midnight and a later step has to
            // cross it.
            event.amount_ms = 1 + random.Below(3 * kSecondMs);
        }
        events.push_back(event);
    }
    return events;
}

std::string Describe(const Event& event) {
    static constexpr std::array<const char*, 23> kNames = {
        "N (Button1)",
        "S (Button2)",
        "E (Button3)",
        "O (Button4)",
        "Suivi (Button5)",
        "Chrono (Button6)",
        "+ 1 jour (Button9)",
        "menu Temps reel",
        "menu 1 jour / pas",
        "menu ?",
        "menu A propos !",
        "logo",
        "Quitter, then a new start",
        "tick Timer1",
        "tick Timer2",
        "tick Timer3",
        "tick Timer4",
        "tick Timer5",
        "box answered",
        "clock + ",
        "clock - 1 h",
        "clock to midnight - ",
        "clock to 1 January - ",
    };
    // The table is indexed by the enum's value, so its order must follow that of EventKind. The
    // clock entries end in a space or a sign with a space because the amount is appended: clock +
    // 200 ms.
    std::string text = kNames[static_cast<std::size_t>(event.kind)];
    if (event.kind == EventKind::kClockForward || event.kind == EventKind::kClockToMidnight ||
        event.kind == EventKind::kClockToYearEnd) {
        text += std::to_string(event.amount_ms) + " ms";
    }
    return text;
}

RunOutcome RunEvents(const std::vector<Event>& events, const QDateTime& start,
                     const AfterEvent& after_event, Front front) {
    // A new Runner for each run, so nothing carries over and replays of the same input can be
    // compared.
    Runner runner(events, start, after_event, front);
    return runner.Run();
}

QDateTime StartInstant(std::uint64_t seed) {
    // The seed is altered so that the start does not use the same random stream as EventSequence,
    // which takes the seed itself.
    SeedRandom random(seed ^ 0x5EEDC10CULL);
    // Days stop at 28 so that the date is valid in every month, and the years stay below the 2150
    // at which SetClock turns the clock back.
    const QDate date(1990 + static_cast<int>(random.Below(111)),
                     1 + static_cast<int>(random.Below(12)),
                     1 + static_cast<int>(random.Below(28)));
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(random.Below(kDayMs));
}

SeedReport RunSeed(std::uint64_t seed, std::int64_t count, const AfterEvent& after_event,
                   Front front) {
    const std::vector<Event> events = EventSequence(seed, count);
    const QDateTime start = StartInstant(seed);
    SeedReport report;
    report.outcome = RunEvents(events, start, after_event, front);
    if (!report.outcome.failed) {
        return report;
    }
    // Replays from scratch: the shortest prefix of the sequence that still
    // breaks a rule. A prefix that fails keeps failing when it grows, so a
    // bisection finds it.
    const auto fails = [&](std::int64_t length) {
        const std::vector<Event> prefix(events.begin(), events.begin() + length);
        // The hook is called again from the start of the sequence in each replay, so a hook that
        // keeps a count or other state sees all these runs.
        return RunEvents(prefix, start, after_event, front).failed;
    };
    std::int64_t low = -1;  // below the shortest prefix; a failing start needs 0 events
    std::int64_t high = report.outcome.failed_at + 1;
    const bool replays = fails(high);
    // Low stands for a length that passes and high for one that fails. After a failure at event 5,
    // high is 6 and the first length tried is 2. With high at 1, length 0 is tried, which is the
    // start alone.
    while (replays && high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (fails(middle) ? high : low) = middle;
    }
    report.shortest_prefix = high;
    std::ostringstream text;
    text << "seed " << seed << ", start " << start.toString(Qt::ISODateWithMs).toStdString()
         << ": after event " << report.outcome.failed_at << " ("
         << (report.outcome.failed_at >= 0
                 ? Describe(events[static_cast<std::size_t>(report.outcome.failed_at)])
                 : std::string("start"))
         << "): " << report.outcome.violation << "\n";
    if (!replays) {
        text << "the replay from scratch did not fail again: the run depends on more than its "
                "seed\n";
    }
    text << "shortest failing prefix: " << high << " events (JUPITER_HARNESS_SEED=" << seed
         << " JUPITER_HARNESS_EVENTS=" << high << " replays it)";
    const std::vector<Event> prefix(events.begin(), events.begin() + high);
    AppendEvents(text, prefix);
    const std::vector<Event> reduced = LeaveOutWhatDoesNotMatter(prefix, start, after_event, front);
    // The reduced sequence is run once more because it may break a different rule than the full
    // one, and the report should name the one it really shows.
    if (replays && reduced.size() < prefix.size()) {
        const RunOutcome again = RunEvents(reduced, start, after_event, front);
        text << "\nthe same start and " << reduced.size()
             << " of these events, in order, are enough: " << again.violation;
        AppendEvents(text, reduced);
    }
    report.text = text.str();
    return report;
}

}  // namespace simulator::testing_support
