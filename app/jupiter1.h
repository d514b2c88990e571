// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's one window: the telescope field, the hand controller, the
// chronometer, the satellites' strip and the menu. Every rule is the
// machine's (core/simulator.h): each handler forwards its event to the
// machine and draws the machine's View, changing only what changed; the
// window keeps the layout, the fonts, the pictures, the date and time texts,
// the boxes, the help window and the desktop's "open".
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <optional>

#include "app/desktop_addresses.h"
#include "app/machine_clock.h"
#include "app/seams.h"
#include "app/title_time.h"
#include "core/inputs.h"
#include "core/session_start.h"
#include "core/simulator.h"
#include "core/simulator_state.h"
#include "ui_jupiter1.h"

class QTimer;

namespace simulator {

class HelpWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // The window works on `state` for its whole life; the seams stand for the
    // clock, the message boxes and the desktop's "open" request. Its creation
    // starts the machine with `start` (core/session_start.h).
    TForm1(SimulatorState& state, Clock& clock, MessageBoxes& boxes, DesktopShell& shell,
           const SessionStart& start = {}, QWidget* parent = nullptr);

    const Ui::TForm1& controls() const { return ui_; }
    SimulatorState& state() { return machine_.state(); }
    Simulator& machine() { return machine_; }

    QTimer* Timer1 = nullptr;  // 30 s: real-time refresh
    QTimer* Timer2 = nullptr;  // 500 ms once: start of day-step mode
    QTimer* Timer3 = nullptr;  // 200 ms: field animation
    QTimer* Timer4 = nullptr;  // 1 s: title clock in day-step mode
    QTimer* Timer5 = nullptr;  // 1 s: title clock in real-time mode

    // The window's face for a drawing at `screen_pixels_per_design_pixel`:
    // the bitmap face at its own pixels, a scalable one at any zoom.
    void UseFontFor(qreal screen_pixels_per_design_pixel);

    // Places the satellites for JulianDate.
    void jupiter();
    // Examines the sky at the clock's instant: IsDaytime, JupiterHidden and
    // the field's colour.
    void planetes();
    bool OpenWebLink(const QString& address);
    // The help inside the program, shown when the desktop cannot open the
    // document; null until first shown.
    HelpWindow* BuiltInHelp() const { return help_; }
    void ShowBuiltInHelp();

  public slots:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void N1jourpas1Click();
    void Quitter1Click();
    void N1Click();
    void Apropos1Click();
    void onquorbelclick();

  protected:
    bool event(QEvent* event) override;

  private:
    // Runs one of the machine's inputs, then shows what it did: draws what
    // changed, shows the boxes it opened and carries out what it asked of
    // the desktop.
    void Forward(Input input);
    void ShowWhatTheMachineDid();
    void Render();
    void ShowPendingBoxes();
    void CarryOutEffects();
    void SetupWindow();
    void PlaceControls();
    void CentreClientArea();
    void ShowCaptions();
    void SetupTimers();
    void ConnectInputs();
    void LoadPictures();
    // The window's pictures, then the machine's start (its FormCreate).
    void Start(const SessionStart& start);

    MachineClock clock_;
    Simulator machine_;
    MessageBoxes& boxes_;
    DesktopShell& shell_;
    Ui::TForm1 ui_;
    std::array<QTimer*, kTimerCount> timers_{};
    // The View last drawn; none before the first drawing, which compares
    // with the widgets themselves.
    std::optional<View> drawn_;
    bool box_open_ = false;       // a box runs its event loop: ticks draw, boxes wait
    HelpWindow* help_ = nullptr;  // a child: closing it only hides it
};

}  // namespace simulator
