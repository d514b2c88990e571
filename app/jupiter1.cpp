// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/jupiter1.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <tuple>
#include <utility>

#include "app/centring.h"
#include "app/core/chrono_format.h"
#include "app/core/satellites.h"
#include "app/core/site.h"
#include "app/core/skycheck.h"
#include "app/help_window.h"
#include "app/texts.h"
#include "app/window_font.h"
#include "app/window_frame.h"
#include "astro/matlib.h"
#include "astro/timlib.h"

// The pictures and the icon live in a resource compiled into a static
// library; it must be registered by hand.
static void RegisterPictures() {
    Q_INIT_RESOURCE(jupiter);
}

#ifndef JUPITER_DATA_DIR
#define JUPITER_DATA_DIR ""
#endif

namespace simulator {
namespace {

constexpr int kClientWidth = 572;
constexpr int kClientHeight = 407;

constexpr int kStartX = 500;  // right of the field
constexpr int kStartY = 170;
constexpr int kFieldLeftLimit = 148;
constexpr int kFieldRightLimit = 470;
constexpr int kControllerStep = 10;
constexpr int kNorthLimit = 139;
constexpr int kSouthLimit = 211;
constexpr int kJupiterHalfWidth = 7;    // the 15-pixel picture's centre column
constexpr int kJupiterPictureRise = 5;  // the picture's top stands 5 px above JupiterY

const QColor kSkyBlue(0, 0, 255);

// Switching on a timer that already runs leaves its rhythm alone, where
// QTimer::start would begin a new interval.
void Enable(QTimer* timer) {
    if (!timer->isActive()) {
        timer->start();
    }
}

// Clock reading as days since 1899-12-30 0 h, the fraction the time of day.
double DaysSince1899(const QDateTime& local) {
    static const QDate kOrigin(1899, 12, 30);
    return static_cast<double>(kOrigin.daysTo(local.date())) +
           local.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

namespace {

bool IsBracketPair(QChar open, QChar close) {
    return (open == QLatin1Char('(') && close == QLatin1Char(')')) ||
           (open == QLatin1Char('[') && close == QLatin1Char(']')) ||
           (open == QLatin1Char('{') && close == QLatin1Char('}'));
}

// What joins two fields of a time format: blanks and commas (the Arabic one
// too). Dots and the like are left, since they can end an abbreviation.
bool IsFieldSeparator(QChar c) {
    return c.isSpace() || c == QLatin1Char(',') || c == QChar(0x060C);
}

// The first unquoted run of "t" in `format`, as [begin, end); begin is -1
// when there is none.
std::pair<qsizetype, qsizetype> FindZoneField(const QString& format) {
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && format[i] == QLatin1Char('t')) {
            qsizetype end = i;
            while (end < format.size() && format[end] == QLatin1Char('t')) {
                ++end;
            }
            return {i, end};
        }
    }
    return {-1, -1};
}

}  // namespace

QString TimeFormatWithoutZone(const QString& format) {
    QString result = format;
    for (auto [begin, end] = FindZoneField(result); begin >= 0;
         std::tie(begin, end) = FindZoneField(result)) {
        // Brackets that hold nothing but the zone go with it.
        qsizetype before = begin;
        qsizetype after = end;
        while (before > 0 && result[before - 1].isSpace()) {
            --before;
        }
        while (after < result.size() && result[after].isSpace()) {
            ++after;
        }
        if (before > 0 && after < result.size() &&
            IsBracketPair(result[before - 1], result[after])) {
            begin = before - 1;
            end = after + 1;
        }
        // So does the separator that joined it to the field before it, or
        // to the one after it when it comes first.
        if (begin > 0) {
            while (begin > 0 && IsFieldSeparator(result[begin - 1])) {
                --begin;
            }
        } else {
            while (end < result.size() && IsFieldSeparator(result[end])) {
                ++end;
            }
        }
        result.remove(begin, end - begin);
    }
    return result.trimmed();
}

QString LongTimeText(const QTime& time) {
    return QLocale().toString(time,
                              TimeFormatWithoutZone(QLocale().timeFormat(QLocale::LongFormat)));
}

QString HelpDocumentPath(const QString& working_dir, const QString& installed_dir) {
    QString local = QDir(working_dir).absoluteFilePath(texts::kHelpDocument);
    if (QFileInfo::exists(local) || installed_dir.isEmpty()) {
        return local;
    }
    const QString installed = QDir(installed_dir).absoluteFilePath(texts::kHelpDocument);
    return QFileInfo::exists(installed) ? installed : local;
}

QString WebLinkAddress(const QString& address) {
    const QString lower = address.toLower();
    const bool has_scheme =
        lower.contains(QLatin1String("http://")) || lower.contains(QLatin1String("https://"));
    const QString full = has_scheme ? address : QStringLiteral("http://") + address;
    return full.left(255);
}

TForm1::TForm1(SimulatorState& state, Clock& clock, MessageBoxes& boxes, DesktopShell& shell,
               QWidget* parent)
    : QMainWindow(parent), state_(state), clock_(clock), boxes_(boxes), shell_(shell) {
    RegisterPictures();
    SetupWindow();
    SetupBodies();
    SetupTimers();
    ConnectHandlers();
    FormCreate();
}

void TForm1::SetupWindow() {
    ui_.setupUi(this);
    CentreClientArea();
    ShowCaptions();
    UseFontFor(devicePixelRatioF());
    // Return on a focused button presses it, as Space does.
    for (QPushButton* button : ui_.ClientArea->findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
    }
    setWindowIcon(QIcon(QStringLiteral(":/images/MAINICON")));
    // A fixed single border: no maximise button, no resizing, unless a frame
    // maximises the window all the same.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui_.ClientArea->setFixedSize(kClientWidth, kClientHeight);
    new FrameStates(this, QSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height()));
    CentreOnScreen(this);
}

void TForm1::UseFontFor(qreal screen_pixels_per_design_pixel) {
    setFont(WindowFont(screen_pixels_per_design_pixel));
    // The drop-down menus are windows of their own, which take the
    // application's font unless given the window's.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setFont(font());
    }
    // Group boxes in the classic look: the caption sits on the frame's top
    // line, so the frame starts half a line down and the strip's marks at
    // y = 14 fall inside it.
    const int half_line = QFontMetrics(font()).height() / 2;
    ui_.ClientArea->setStyleSheet(
        QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 0px;"
            " margin-top: %1px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 8px; padding: 0px; }")
            .arg(half_line));
    // Labels take the size of their text, as the window's design has them.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
}

// The client area keeps its size and stands in the middle of a window that
// a frame made larger.
void TForm1::CentreClientArea() {
    auto* frame_area = new QWidget(this);
    auto* centring = new QGridLayout(frame_area);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(takeCentralWidget(), 0, 0, Qt::AlignCenter);
    setCentralWidget(frame_area);
}

// The layout's captions, from the table of texts. The tracking button and
// the chronometer start as the design has them; their handlers change them.
void TForm1::ShowCaptions() {
    ui_.Label9->setText(texts::kSatelliteI);
    ui_.Label10->setText(texts::kSatelliteII);
    ui_.Label12->setText(texts::kSatelliteIII);
    ui_.Label13->setText(texts::kSatelliteIV);
    ui_.GroupBox3->setTitle(texts::kStripFrame);
    ui_.Label1->setText(texts::kStripJupiter);
    ui_.Label2->setText(texts::kStripI);
    ui_.Label3->setText(texts::kStripII);
    ui_.Label5->setText(texts::kStripIII);
    ui_.Label7->setText(texts::kStripIV);
    ui_.GroupBox1->setTitle(texts::kControllerFrame);
    ui_.Button1->setText(texts::kNorth);
    ui_.Button2->setText(texts::kSouth);
    ui_.Button3->setText(texts::kEast);
    ui_.Button4->setText(texts::kWest);
    ui_.Label11->setText(texts::kTracking);
    ui_.Button5->setText(texts::kTrackingOn);
    ui_.GroupBox2->setTitle(texts::kChronoFrame);
    ui_.Button6->setText(texts::kChronoStart);
    ui_.Button9->setText(texts::kNextDay);
    ui_.Quitter1->setText(texts::kMenuQuit);
    ui_.Interval->setTitle(texts::kMenuInterval);
    ui_.Tempsrel1->setText(texts::kMenuRealTime);
    ui_.N1jourpas1->setText(texts::kMenuDaySteps);
    ui_.N1->setText(texts::kMenuHelp);
    ui_.Apropos1->setText(texts::kMenuAbout);
}

void TForm1::SetupBodies() {
    satellites_ = {{
        {ui_.Shape3, ui_.Label2, &state_.MoonDx1},
        {ui_.Shape4, ui_.Label3, &state_.MoonDx2},
        {ui_.Shape5, ui_.Label5, &state_.MoonDx3},
        {ui_.Shape6, ui_.Label7, &state_.MoonDx4},
    }};
    // Jupiter stands at JupiterX itself.
    static constexpr std::int32_t kJupiterOffset = 0;
    const std::array<bool*, kSatelliteCount> shown = {&state_.ShownMoon1, &state_.ShownMoon2,
                                                      &state_.ShownMoon3, &state_.ShownMoon4};
    bodies_[0] = {ui_.Image1, &state_.ShownJupiter, &kJupiterOffset, kJupiterHalfWidth};
    for (int s = 0; s < kSatelliteCount; ++s) {
        bodies_[s + 1] = {satellites_[s].square, shown[s], satellites_[s].moon_dx, 0};
    }
}

int TForm1::FieldPosition(const FieldBody& body) const {
    return state_.JupiterX - *body.offset;
}

QTimer* TForm1::MakeTimer(const char* name, int interval_ms, bool enabled,
                          void (TForm1::*handler)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval_ms);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, handler);
    if (enabled) {
        timer->start();
    }
    return timer;
}

void TForm1::SetupTimers() {
    Timer1 = MakeTimer("Timer1", 30000, false, &TForm1::Timer1Timer);
    Timer2 = MakeTimer("Timer2", 500, false, &TForm1::Timer2Timer);
    Timer3 = MakeTimer("Timer3", 200, true, &TForm1::Timer3Timer);
    Timer4 = MakeTimer("Timer4", 1000, false, &TForm1::Timer4Timer);
    Timer5 = MakeTimer("Timer5", 1000, true, &TForm1::Timer5Timer);
}

void TForm1::ConnectHandlers() {
    connect(ui_.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_.Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui_.Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui_.Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(ui_.Tempsrel1, &QAction::triggered, this, &TForm1::Button8Click);
    connect(ui_.N1jourpas1, &QAction::triggered, this, &TForm1::N1jourpas1Click);
    connect(ui_.Quitter1, &QAction::triggered, this, &TForm1::Quitter1Click);
    connect(ui_.N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(ui_.Apropos1, &QAction::triggered, this, &TForm1::Apropos1Click);
    connect(ui_.Image2, &TImage::clicked, this, &TForm1::onquorbelclick);
    ui_.Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TForm1::event(QEvent* event) {
    // The observation messages belong to the window's first activation only:
    // closing one of the boxes, or coming back from another program,
    // activates the window again without repeating them.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        QMetaObject::invokeMethod(this, &TForm1::Button7Click, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

// ---- Shared operations ----------------------------------------------------

void TForm1::ReadClock() {
    const QDateTime now = clock_.Now();
    const QDate date = now.date();
    const QTime time = now.time();
    state_.NowStamp = DaysSince1899(now);
    state_.CurYear = static_cast<std::uint16_t>(date.year());
    state_.CurMonth = static_cast<std::uint16_t>(date.month());
    state_.CurDay = static_cast<std::uint16_t>(date.day());
    state_.CurHour = static_cast<std::uint16_t>(time.hour());
    state_.CurMin = static_cast<std::uint16_t>(time.minute());
    state_.CurSec = static_cast<std::uint16_t>(time.second());
    state_.CurMSec = static_cast<std::uint16_t>(time.msec());
}

CivilTime TForm1::ClockReading() const {
    return {state_.CurYear, state_.CurMonth, state_.CurDay,
            state_.CurHour, state_.CurMin,   state_.CurSec};
}

double TForm1::ClockHours() const {
    return simulator::ClockHours(ClockReading());
}

QString TForm1::TodayShortDate() {
    return QLocale().toString(clock_.Now().date(), QLocale::ShortFormat);
}

void TForm1::ShowTitle(const QString& date_text) {
    setWindowTitle(texts::kTitlePrefix + date_text + texts::kTitleTimeGap +
                   LongTimeText(clock_.Now().time()));
}

void TForm1::ResetView() {
    state_.SiteLongitude = kSiteLongitudeDeg;
    state_.SiteLatitude = kSiteLatitudeDeg;
    state_.TrackingOn = false;
    ui_.Button5->setText(texts::kTrackingOff);
    state_.ChronoRunning = false;
    for (const FieldBody& body : bodies_) {
        *body.shown = false;
    }
    ui_.Shape7->setFillColor(Qt::red);
    ui_.Shape8->setFillColor(Qt::red);
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;
    ui_.Shape1->setFillColor(Qt::black);
    for (const SatelliteControls& satellite : satellites_) {
        satellite.square->hide();
        satellite.square->setFillColor(Qt::white);
        satellite.square->move(state_.JupiterX, state_.JupiterY);
    }
    ui_.Image1->move(state_.JupiterX, state_.JupiterY - kJupiterPictureRise);
    ui_.Image1->hide();
}

void TForm1::StartObservation() {
    if (state_.JupiterHidden || state_.IsDaytime) {
        return;
    }
    Enable(Timer1);
    Enable(Timer3);
    ReadClock();
    state_.SimHour = ClockHours();
    state_.JulianDate = ClockJulianDate(ClockReading());
    jupiter();
    state_.TrackingOn = false;
}

// ---- Start-up ----------------------------------------------------------------

void TForm1::FormCreate() {
    ui_.Image2->setPicture(QPixmap(QStringLiteral(":/images/QUORBEL")));
    ui_.Image1->setPicture(QPixmap(QStringLiteral(":/images/JUP")));
    StartRealTime();
}

// The start-up's steps from the title on, which "Temps réel" repeats.
void TForm1::StartRealTime() {
    ShowTitle(TodayShortDate());
    ui_.Tempsrel1->setChecked(true);
    ui_.N1jourpas1->setChecked(false);
    ResetView();
    ReadClock();
    TakeSimulatedDateFromClock();
    planetes();
    StartObservation();
}

void TForm1::TakeSimulatedDateFromClock() {
    state_.SimDay = state_.CurDay;
    state_.SimMonth = state_.CurMonth;
    state_.SimYear = state_.CurYear;
}

// ---- Satellites and sky ------------------------------------------------------

void TForm1::jupiter() {
    const SatellitePlacement placement = PlaceSatellites(state_.JulianDate);
    for (int s = 0; s < kSatelliteCount; ++s) {
        const SatelliteControls& satellite = satellites_[s];
        *satellite.moon_dx = placement.moon_dx[s];
        satellite.strip_mark->move(placement.label_left[s], satellite.strip_mark->y());
        satellite.square->move(satellite.square->x(), state_.JupiterY + placement.square_dy[s]);
    }
}

void TForm1::planetes() {
    ReadClock();
    const SkyCheck sky =
        CheckSky(ClockMjd(ClockReading()), state_.SiteLongitude, state_.SiteLatitude);
    CheckBodyVisibility(kBodySun, sky.sun);
    CheckBodyVisibility(kBodyJupiter, sky.jupiter);
}

// One body's turn of the check, from the place CheckSky found for it: the
// Sun's turn clears JupiterHidden and Jupiter's, which comes after it, sets
// it; the working values keep the last body's hour angle and altitude.
void TForm1::CheckBodyVisibility(int body, const BodySky& place) {
    if (body != kBodySun && body != kBodyJupiter) {
        return;
    }
    state_.BodyHourAngle = place.hour_angle_deg;
    state_.BodyAltitude = place.altitude_deg;
    if (body == kBodySun) {
        state_.IsDaytime = SunAltitudeMeansDaytime(place.altitude_deg);
        ui_.Shape1->setFillColor(state_.IsDaytime ? kSkyBlue : QColor(Qt::black));
    }
    state_.JupiterHidden = body == kBodyJupiter && JupiterAltitudeMeansHidden(place.altitude_deg);
}

// ---- Telescope field and hand controller ---------------------------------

void TForm1::Timer3Timer() {
    if (!state_.JupiterHidden && !state_.IsDaytime) {
        for (const FieldBody& body : bodies_) {
            const int x = FieldPosition(body);
            if (x > kFieldLeftLimit && x < kFieldRightLimit && !*body.shown) {
                *body.shown = true;
                body.control->show();
            }
        }
        for (const FieldBody& body : bodies_) {
            body.control->move(FieldPosition(body) - body.edge_shift, body.control->y());
        }
        // The drift reads the caption, not TrackingOn: the button is what the
        // pupil sees, and the two are kept in step by every handler.
        if (ui_.Button5->text() != texts::kTrackingOn) {
            --state_.JupiterX;
        }
        // A body leaves the field past either limit; at a limit itself it
        // keeps its state.
        for (const FieldBody& body : bodies_) {
            const int x = FieldPosition(body);
            if ((x < kFieldLeftLimit || x > kFieldRightLimit) && *body.shown) {
                *body.shown = false;
                body.control->hide();
            }
        }
    }
    if (state_.JupiterHidden || state_.IsDaytime) {
        for (const FieldBody& body : bodies_) {
            body.control->hide();
            *body.shown = false;
        }
        state_.JupiterX = kStartX;
    }
}

// "N" and "S": the squares each from their own top, Jupiter's picture from
// JupiterY.
void TForm1::MoveViewVertically(int step_px) {
    for (const SatelliteControls& satellite : satellites_) {
        satellite.square->move(satellite.square->x(), satellite.square->y() + step_px);
    }
    state_.JupiterY += step_px;
    ui_.Image1->move(ui_.Image1->x(), state_.JupiterY - kJupiterPictureRise);
}

void TForm1::Button1Click() {
    if (state_.JupiterY >= kNorthLimit) {
        MoveViewVertically(-kControllerStep);
    }
}

void TForm1::Button2Click() {
    if (state_.JupiterY <= kSouthLimit) {
        MoveViewVertically(kControllerStep);
    }
}

void TForm1::Button3Click() {
    state_.JupiterX -= kControllerStep;
}

void TForm1::Button4Click() {
    state_.JupiterX += kControllerStep;
}

void TForm1::Button5Click() {
    const bool turn_on = ui_.Button5->text() != texts::kTrackingOn;
    ui_.Button5->setText(turn_on ? texts::kTrackingOn : texts::kTrackingOff);
    state_.TrackingOn = turn_on;
}

// ---- Chronometer -------------------------------------------------------------

void TForm1::Button6Click() {
    ReadClock();
    const double now_hours =
        astro::DmsToDecimal(state_.CurHour, state_.CurMin, state_.CurSec + state_.CurMSec / 1000.0);
    if (!state_.ChronoRunning) {
        state_.ChronoRunning = true;
        ui_.Button6->setText(texts::kChronoStop);
        state_.ChronoStart = 0;
        state_.ChronoStop = 0;
        state_.ChronoStart = now_hours;
        ShowChronoText(texts::kChronoRunning);
        return;
    }
    state_.ChronoRunning = false;
    ui_.Button6->setText(texts::kChronoStart);
    state_.ChronoStop = now_hours;
    if (state_.ChronoStop < state_.ChronoStart) {
        state_.ChronoStop += 24.0;
    }
    state_.ChronoElapsed = (state_.ChronoStop - state_.ChronoStart) * 3600.0;
    ShowChronoText(QString::fromStdString(FormatThreeDecimals(state_.ChronoElapsed)) +
                   texts::kSecondsSuffix);
}

// The text from its start, as a classic edit control shows it: a line edit
// keeps its cursor at the end of a new text and scrolls a text wider than
// the box to its end, hiding the leading digits of a long timing.
void TForm1::ShowChronoText(const QString& text) {
    ui_.Edit1->setText(text);
    ui_.Edit1->setCursorPosition(0);
}

// ---- Time modes and title clock ----------------------------------------------

void TForm1::Button8Click() {
    ui_.Button9->hide();
    Timer4->stop();
    Timer2->stop();
    Enable(Timer5);
    StartRealTime();
    ShowObservationMessages();
}

void TForm1::Timer1Timer() {
    planetes();
    ReadClock();
    TakeSimulatedDateFromClock();
    state_.JulianDate = ClockJulianDate(ClockReading());
    jupiter();
}

void TForm1::Timer5Timer() {
    ShowTitle(TodayShortDate());
}

void TForm1::N1jourpas1Click() {
    state_.IsDaytime = false;
    state_.JupiterHidden = false;
    ui_.Button9->show();
    ui_.Shape1->setFillColor(Qt::black);
    Timer1->stop();
    Timer5->stop();
    Enable(Timer3);
    Enable(Timer2);
    Enable(Timer4);
    ui_.N1jourpas1->setChecked(true);
    ui_.Tempsrel1->setChecked(false);
}

// The simulated date of JulianDate, written day/month/year without leading
// zeros, into the title.
void TForm1::StepSimulatedDate() {
    state_.SimMjd = state_.JulianDate - astro::kMjdToJd;
    const CivilTime date = CalendarDateOfMjd(state_.SimMjd, state_.SimHour);
    state_.SimDay = date.day;
    state_.SimMonth = date.month;
    state_.SimYear = date.year;
    state_.DayText = QString::number(state_.SimDay);
    state_.MonthText = QString::number(state_.SimMonth);
    state_.YearText = QString::number(state_.SimYear);
    state_.DateText =
        state_.DayText + QLatin1Char('/') + state_.MonthText + QLatin1Char('/') + state_.YearText;
    ShowTitle(state_.DateText);
}

void TForm1::Timer2Timer() {
    ReadClock();
    state_.SimHour = ClockHours();
    state_.JulianDate = ClockJulianDate(ClockReading());
    StepSimulatedDate();
    jupiter();
    Timer2->stop();
}

void TForm1::Button9Click() {
    state_.JupiterX = kStartX;
    state_.JupiterY = kStartY;
    ui_.Image1->move(ui_.Image1->x(), state_.JupiterY - kJupiterPictureRise);
    ui_.Button5->setText(texts::kTrackingOff);
    state_.TrackingOn = false;
    if (ui_.N1jourpas1->isChecked()) {
        state_.WeatherDraw = state_.Weather.Next(kWeatherDrawRange);
        if (!IsBadWeather(state_.WeatherDraw)) {
            state_.JupiterHidden = false;
        } else {
            state_.JupiterHidden = true;
            boxes_.ShowPlain(this, texts::kBadWeather);
        }
    }
    state_.JulianDate += 1.0;
    StepSimulatedDate();
    jupiter();
}

void TForm1::Timer4Timer() {
    ShowTitle(state_.DateText);
}

// ---- Menu commands and observation messages --------------------------------

void TForm1::ShowObservationMessages() {
    if (state_.IsDaytime && state_.JupiterHidden) {
        boxes_.ShowPlain(this, texts::kDayAndJupiterDown);
        return;
    }
    if (state_.IsDaytime) {
        boxes_.ShowPlain(this, texts::kDaytime);
    }
    if (state_.JupiterHidden) {
        boxes_.ShowPlain(this, texts::kJupiterDown);
    }
}

void TForm1::Button7Click() {
    ShowObservationMessages();
}

void TForm1::Quitter1Click() {
    close();
}

// The desktop is asked first; when it cannot show the document, the same
// help opens inside the program.
void TForm1::N1Click() {
    shell_.OpenDocument(HelpDocumentPath(QDir::currentPath(), QString::fromUtf8(JUPITER_DATA_DIR)),
                        [window = QPointer<TForm1>(this)] {
                            if (window) {
                                window->ShowBuiltInHelp();
                            }
                        });
}

void TForm1::ShowBuiltInHelp() {
    if (!help_) {
        help_ = new HelpWindow(this);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TForm1::Apropos1Click() {
    boxes_.ShowInformation(this, texts::kAbout);
}

void TForm1::onquorbelclick() {
    OpenWebLink(texts::kMakerPage);
}

bool TForm1::OpenWebLink(const QString& address) {
    return shell_.OpenAddress(WebLinkAddress(address));
}

}  // namespace simulator
