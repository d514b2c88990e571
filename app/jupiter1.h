// The simulator's one window: the telescope field, the hand controller, the
// chronometer, the satellites' strip and the menu, with every handler.
// Handlers read SimulatorState, call the Qt-free computations and apply
// their results to the controls.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>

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

    // Shared operations.
    void ReadClock();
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
    void CheckBodyVisibility(int body, double right_ascension_h, double declination_deg,
                             double mjd);
    void ShowObservationMessages();
    void StartRealTime();
    void TakeSimulatedDateFromClock();
    // Julian Date of the last clock reading's date at `hours` (decimal hours).
    double ClockJulianDate(double hours) const;
    void StepSimulatedDate();
    void SetupWindow();
    void SetupTimers();
    void ConnectHandlers();
    QTimer* MakeTimer(const char* name, int interval_ms, bool enabled, void (TForm1::*handler)());

    SimulatorState& state_;
    Clock& clock_;
    MessageBoxes& boxes_;
    DesktopShell& shell_;
    Ui::TForm1 ui_;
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

// The user's long time format without its time-zone field: the clock's
// time is shown as the simulator uses it, with no zone.
QString LongTimeText(const QTime& time);

}  // namespace simulator
