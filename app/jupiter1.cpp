// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/jupiter1.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "app/centring.h"
#include "app/help_window.h"
#include "app/notebook_window.h"
#include "app/texts.h"
#include "app/view_values.h"
#include "app/window_font.h"
#include "app/window_frame.h"
#include "core/inputs.h"
#include "core/layout.h"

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

using layout::kClientHeight;
using layout::kClientWidth;

QString ChronoTextOf(const ChronoText& text) {
    switch (text.kind) {
        case ChronoText::Kind::kEmpty:
            break;
        case ChronoText::Kind::kRunning:
            return texts::kChronoRunning;
        case ChronoText::Kind::kElapsed:
            return QString::fromStdString(text.seconds) + texts::kSecondsSuffix;
    }
    return {};
}

QString TitleText(const TitleView& title) {
    const CivilTime& at = title.clock;
    const QString date =
        title.today ? QLocale().toString(QDate(at.year, at.month, at.day), QLocale::ShortFormat)
                    : QString::fromStdString(title.date_text);
    return texts::kTitlePrefix + date + texts::kTitleTimeGap +
           LongTimeText(QTime(at.hour, at.minute, at.second));
}

// Each setter runs only when the widget does not show the value already, so
// that a tick that changes nothing repaints nothing.
void Place(QWidget* control, const ControlPlace& place) {
    if (control->pos() != QPoint(place.left, place.top)) {
        control->move(place.left, place.top);
    }
    if (control->isHidden() == place.visible) {
        control->setVisible(place.visible);
    }
}

void Fill(TShape* shape, FillColour fill) {
    const QColor colour = ColourOf(fill);
    if (shape->fillColor() != colour) {
        shape->setFillColor(colour);
    }
}

void Caption(QAbstractButton* button, const QString& text) {
    if (button->text() != text) {
        button->setText(text);
    }
}

void Check(QAction* item, bool checked) {
    if (item->isChecked() != checked) {
        item->setChecked(checked);
    }
}

}  // namespace

TForm1::TForm1(SimulatorState& state, Clock& clock, MessageBoxes& boxes, DesktopShell& shell,
               const SessionStart& start, QWidget* parent)
    : QMainWindow(parent), clock_(clock), machine_(state, clock_), boxes_(boxes), shell_(shell) {
    RegisterPictures();
    SetupWindow();
    SetupTimers();
    ConnectInputs();
    clock.Restart();
    Start(start);
    InstallNotebook(*this);
}

void TForm1::SetupWindow() {
    ui_.setupUi(this);
    PlaceControls();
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
    // Every control is given the face: the drop-down menus are windows of
    // their own, which take the application's font otherwise, and the
    // style sheet below keeps, in the controls it has polished, the font
    // they had then.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->setFont(font());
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

// Every control where the layout puts it; labels take their text's size
// once they have their font.
void TForm1::PlaceControls() {
    for (const layout::Control& control : layout::kControls) {
        auto* widget = ui_.ClientArea->findChild<QWidget*>(
            QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size())));
        if (!widget) {
            qFatal("the window has no control %s of the layout", control.name.data());
        }
        widget->setGeometry(control.left, control.top, control.width, control.height);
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

// Every control's caption from the core's table, set as its kind takes it;
// the machine's View changes the tracking's and the chronometer's later.
void TForm1::ShowCaptions() {
    for (const texts::Caption& caption : texts::kCaptions) {
        const QString name = QString::fromUtf8(caption.control.data(),
                                               static_cast<qsizetype>(caption.control.size()));
        QObject* control = findChild<QObject*>(name);
        const QString text = caption.text;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            group->setTitle(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(text);
        } else if (auto* menu = qobject_cast<QMenu*>(control)) {
            menu->setTitle(text);
        } else if (auto* action = qobject_cast<QAction*>(control)) {
            action->setText(text);
        } else {
            qFatal("the window has no captioned control %s", caption.control.data());
        }
    }
}

// Timers start stopped: the first drawing of the View starts those the
// design enables.
void TForm1::SetupTimers() {
    for (std::size_t t = 0; t < kTimerCount; ++t) {
        auto* timer = new QTimer(this);
        const std::string_view name = ControlOf(kTimerInputs[t]);
        timer->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        timer->setInterval(kTimerIntervalMs[t]);
        timer->setTimerType(Qt::PreciseTimer);
        timers_[t] = timer;
    }
    Timer1 = timers_[0];
    Timer2 = timers_[1];
    Timer3 = timers_[2];
    Timer4 = timers_[3];
    Timer5 = timers_[4];
}

// Each control's event goes to the machine's input of that control, from
// the core's one list of inputs.
void TForm1::ConnectInputs() {
    for (const InputRow& row : kInputs) {
        const std::string_view control = ControlOf(row.input);
        if (control.empty()) {
            continue;
        }
        const QString name =
            QString::fromLatin1(control.data(), static_cast<qsizetype>(control.size()));
        const auto forward = [this, input = row.input] { Forward(input); };
        if (auto* button = findChild<QPushButton*>(name)) {
            connect(button, &QPushButton::clicked, this, forward);
        } else if (auto* item = findChild<QAction*>(name)) {
            connect(item, &QAction::triggered, this, forward);
        } else if (auto* timer = findChild<QTimer*>(name)) {
            connect(timer, &QTimer::timeout, this, forward);
        } else if (auto* picture = findChild<TImage*>(name)) {
            connect(picture, &TImage::clicked, this, forward);
        } else {
            qFatal("the window has no control %s", qPrintable(name));
        }
    }
    ui_.Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TForm1::event(QEvent* event) {
    // Every activation goes to the machine, which shows the observation
    // messages at the first only: closing a box or coming back from another
    // program activates the window again.
    if (event->type() == QEvent::WindowActivate) {
        QMetaObject::invokeMethod(
            this, [this] { Forward(Input::kFormActivate); }, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

// ---- Drawing the machine's View ---------------------------------------------

void TForm1::Render() {
    const View now = machine_.view();
    const auto changed = [&](const auto View::*part) {
        return !drawn_ || (*drawn_).*part != now.*part;
    };
    if (changed(&View::field)) {
        Fill(ui_.Shape1, now.field);
    }
    if (changed(&View::squares)) {
        TShape* const squares[kSatelliteCount] = {ui_.Shape3, ui_.Shape4, ui_.Shape5, ui_.Shape6};
        for (std::size_t s = 0; s < kSatelliteCount; ++s) {
            Place(squares[s], now.squares[s].place);
            Fill(squares[s], now.squares[s].fill);
        }
    }
    if (changed(&View::cross_hair_vertical) || changed(&View::cross_hair_horizontal)) {
        Fill(ui_.Shape7, now.cross_hair_vertical);
        Fill(ui_.Shape8, now.cross_hair_horizontal);
    }
    if (changed(&View::jupiter)) {
        Place(ui_.Image1, now.jupiter);
    }
    if (changed(&View::strip_marks)) {
        QLabel* const marks[kSatelliteCount] = {ui_.Label2, ui_.Label3, ui_.Label5, ui_.Label7};
        for (std::size_t s = 0; s < kSatelliteCount; ++s) {
            Place(marks[s], {now.strip_marks[s], marks[s]->y(), true});
        }
    }
    if (changed(&View::tracking)) {
        Caption(ui_.Button5,
                now.tracking == TrackingCaption::kOn ? texts::kTrackingOn : texts::kTrackingOff);
    }
    if (changed(&View::chrono_button)) {
        Caption(ui_.Button6, now.chrono_button == ChronoCaption::kStop ? texts::kChronoStop
                                                                       : texts::kChronoStart);
    }
    // The text from its start, as a classic edit control shows it: a line
    // edit keeps its cursor at the end of a new text and scrolls a text wider
    // than the box to its end, hiding the leading digits of a long timing.
    if (changed(&View::chrono_text)) {
        const QString text = ChronoTextOf(now.chrono_text);
        if (ui_.Edit1->text() != text) {
            ui_.Edit1->setText(text);
        }
        if (ui_.Edit1->cursorPosition() != 0) {
            ui_.Edit1->setCursorPosition(0);
        }
    }
    if (changed(&View::next_day_shown) && ui_.Button9->isHidden() == now.next_day_shown) {
        ui_.Button9->setVisible(now.next_day_shown);
    }
    // Choosing a check item flips its mark before the handler runs: the
    // marks are compared with the items themselves every time.
    Check(ui_.Tempsrel1, now.real_time_checked);
    Check(ui_.N1jourpas1, now.day_steps_checked);
    if (changed(&View::title) && now.title.written) {
        const QString title = TitleText(now.title);
        if (windowTitle() != title) {
            setWindowTitle(title);
        }
    }
    // A timer that goes on running keeps its rhythm.
    for (std::size_t t = 0; t < kTimerCount; ++t) {
        if (timers_[t]->isActive() != now.timers[t]) {
            now.timers[t] ? timers_[t]->start() : timers_[t]->stop();
        }
    }
    drawn_ = now;
}

void TForm1::Forward(Input input) {
    Dispatch(machine_, input);
    ShowWhatTheMachineDid();
}

void TForm1::ShowWhatTheMachineDid() {
    Render();
    ShowPendingBoxes();
    CarryOutEffects();
}

// A box runs its own event loop, in which the timers go on ticking; the
// machine waits for it to close before its handler goes on.
void TForm1::ShowPendingBoxes() {
    if (box_open_) {
        return;
    }
    for (MessageId message = machine_.PendingBox(); message != MessageId::kNone;
         message = machine_.PendingBox()) {
        box_open_ = true;
        if (KindOf(message) == BoxKind::kInformation) {
            boxes_.ShowInformation(this, MessageText(message));
        } else {
            boxes_.ShowPlain(this, MessageText(message));
        }
        box_open_ = false;
        machine_.BoxClosed();
        Render();
    }
}

void TForm1::CarryOutEffects() {
    for (const Effect effect : machine_.TakeEffects()) {
        switch (effect) {
            case Effect::kOpenHelp:
                // The desktop is asked first; when it cannot show the
                // document, the same help opens inside the program.
                shell_.OpenDocument(
                    HelpDocumentPath(QDir::currentPath(), QString::fromUtf8(JUPITER_DATA_DIR)),
                    [window = QPointer<TForm1>(this)] {
                        if (window) {
                            window->ShowBuiltInHelp();
                        }
                    });
                break;
            case Effect::kOpenMakerPage:
                OpenWebLink(texts::kMakerPage);
                break;
            case Effect::kQuit:
                close();
                break;
        }
    }
}

// ---- Handlers ------------------------------------------------------------------

void TForm1::LoadPictures() {
    ui_.Image2->setPicture(QPixmap(QStringLiteral(":/images/QUORBEL")));
    ui_.Image1->setPicture(QPixmap(QStringLiteral(":/images/JUP")));
}

void TForm1::Start(const SessionStart& start) {
    LoadPictures();
    machine_.Start(start);
    ShowWhatTheMachineDid();
}

// The machine's shared operations, drawn as the handlers are.
void TForm1::jupiter() {
    machine_.jupiter();
    ShowWhatTheMachineDid();
}

void TForm1::planetes() {
    machine_.planetes();
    ShowWhatTheMachineDid();
}

// clang-format off
void TForm1::Timer1Timer() { Forward(Input::kTimer1Timer); }
void TForm1::Timer2Timer() { Forward(Input::kTimer2Timer); }
void TForm1::Timer3Timer() { Forward(Input::kTimer3Timer); }
void TForm1::Timer4Timer() { Forward(Input::kTimer4Timer); }
void TForm1::Timer5Timer() { Forward(Input::kTimer5Timer); }
void TForm1::Button1Click() { Forward(Input::kButton1Click); }
void TForm1::Button2Click() { Forward(Input::kButton2Click); }
void TForm1::Button3Click() { Forward(Input::kButton3Click); }
void TForm1::Button4Click() { Forward(Input::kButton4Click); }
void TForm1::Button5Click() { Forward(Input::kButton5Click); }
void TForm1::Button6Click() { Forward(Input::kButton6Click); }
void TForm1::Button7Click() { Forward(Input::kButton7Click); }
void TForm1::Button8Click() { Forward(Input::kButton8Click); }
void TForm1::Button9Click() { Forward(Input::kButton9Click); }
void TForm1::N1jourpas1Click() { Forward(Input::kN1jourpas1Click); }
void TForm1::Quitter1Click() { Forward(Input::kQuitter1Click); }
void TForm1::N1Click() { Forward(Input::kN1Click); }
void TForm1::Apropos1Click() { Forward(Input::kApropos1Click); }
void TForm1::onquorbelclick() { Forward(Input::konquorbelclick); }
// clang-format on

void TForm1::ShowBuiltInHelp() {
    if (!help_) {
        help_ = new HelpWindow(this);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

bool TForm1::OpenWebLink(const QString& address) {
    return shell_.OpenAddress(WebLinkAddress(address));
}

}  // namespace simulator
