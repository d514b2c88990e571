// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's one window: the telescope field, the hand controller, the
// chronometer, the satellites' strip and the menu, with every handler.
// Handlers read SimulatorState, call the Qt-free computations and apply
// their results to the controls.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>

#include "app/core/clock_instant.h"
#include "app/core/satellites.h"
#include "app/core/skycheck.h"
#include "app/seams.h"
#include "app/simulator_state.h"
#include "ui_jupiter1.h"

class QTimer;

namespace simulator {

class HelpWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // The window works on `state` for its whole life; the seams stand for the
    // clock, the message boxes and the desktop's "open" request.
    TForm1(SimulatorState& state, Clock& clock, MessageBoxes& boxes, DesktopShell& shell,
           QWidget* parent = nullptr);

    const Ui::TForm1& controls() const { return ui_; }
    SimulatorState& state() { return state_; }

    QTimer* Timer1 = nullptr;  // 30 s: real-time refresh
    QTimer* Timer2 = nullptr;  // 500 ms once: start of day-step mode
    QTimer* Timer3 = nullptr;  // 200 ms: field animation
    QTimer* Timer4 = nullptr;  // 1 s: title clock in day-step mode
    QTimer* Timer5 = nullptr;  // 1 s: title clock in real-time mode

    // The window's face for a drawing at `screen_pixels_per_design_pixel`:
    // the bitmap face at its own pixels, a scalable one at any zoom.
    void UseFontFor(qreal screen_pixels_per_design_pixel);

    // Shared operations.
    void ReadClock();
    // The last clock reading, to the second, and its decimal hour.
    CivilTime ClockReading() const;
    double ClockHours() const;
    void ShowTitle(const QString& date_text);
    void ResetView();
    void StartObservation();
    QString TodayShortDate();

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
    void FormCreate();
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
    // One body of the telescope field: its control, its shown flag and its
    // offset from Jupiter in the state record; the control's left edge stands
    // `edge_shift` pixels left of the body's field position.
    struct FieldBody {
        QWidget* control;
        bool* shown;
        const std::int32_t* offset;  // pixels, positive left
        int edge_shift;
    };
    // A satellite's controls: its square in the field, its mark on the strip,
    // and where the state record keeps its offset.
    struct SatelliteControls {
        TShape* square;
        QLabel* strip_mark;
        std::int32_t* moon_dx;
    };

    void SetupBodies();
    int FieldPosition(const FieldBody& body) const;
    void MoveViewVertically(int step_px);
    void CheckBodyVisibility(int body, const BodySky& place);
    void ShowObservationMessages();
    void StartRealTime();
    void TakeSimulatedDateFromClock();
    void StepSimulatedDate();
    void ShowChronoText(const QString& text);
    void SetupWindow();
    void CentreClientArea();
    void ShowCaptions();
    void SetupTimers();
    void ConnectHandlers();
    QTimer* MakeTimer(const char* name, int interval_ms, bool enabled, void (TForm1::*handler)());

    SimulatorState& state_;
    Clock& clock_;
    MessageBoxes& boxes_;
    DesktopShell& shell_;
    Ui::TForm1 ui_;
    // Satellites I to IV, and the five bodies of the field: Jupiter first,
    // then the satellites in the same order.
    std::array<SatelliteControls, kSatelliteCount> satellites_{};
    std::array<FieldBody, 1 + kSatelliteCount> bodies_{};
    bool activated_ = false;
    HelpWindow* help_ = nullptr;  // a child: closing it only hides it
};

// The help document: the working directory's copy first, then the one
// installed with the program (`installed_dir`); the working directory's name
// when neither exists, so that the request fails quietly as before.
QString HelpDocumentPath(const QString& working_dir, const QString& installed_dir);

// The address the logo opens: "http://" in front unless the text already
// holds "http://" or "https://" anywhere, in any case; at most 255 characters.
QString WebLinkAddress(const QString& address);

// A time format without its time-zone field ("t", "tt", ...), together with
// the brackets that held only the zone and the blanks or comma that joined it
// to the next field: "H:mm:ss (t)" and "h:mm:ss AP, t" become "H:mm:ss" and
// "h:mm:ss AP". Quoted literal text is left alone.
QString TimeFormatWithoutZone(const QString& format);

// The time in the user's long time format without its time-zone field: the
// clock's time is shown as the simulator uses it, with no zone.
QString LongTimeText(const QTime& time);

}  // namespace simulator
