// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "app/picture.h"
#include "app/shape.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

constexpr int kJupiter = 0;

class FieldTest : public WindowTest {
  protected:
    void SetUp() override { Start(kNightJupiterUp); }

    // Puts all four satellites far from Jupiter's path so that a sequence
    // follows one body at a time.
    void ParkSatellites(int offset) {
        state.MoonDx1 = state.MoonDx2 = state.MoonDx3 = state.MoonDx4 = offset;
    }
};

TEST_F(FieldTest, JupiterCrossesTheFieldFromTick32ToTick353) {
    ParkSatellites(-1000);
    int shown_at = 0, hidden_at = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        const bool before = state.ShownJupiter;
        form->Timer3Timer();
        if (!before && state.ShownJupiter) {
            shown_at = tick;
        }
        if (before && !state.ShownJupiter) {
            hidden_at = tick;
        }
        ASSERT_EQ(ui().Image1->isHidden(), !state.ShownJupiter) << "tick " << tick;
    }
    EXPECT_EQ(shown_at, 32);
    EXPECT_EQ(hidden_at, 353);
    EXPECT_EQ(hidden_at - shown_at, 321);  // 64.2 seconds at 200 ms a tick
}

// One step of a sequence: ticks of the field, or clicks.
struct Step {
    enum Kind { kTicks, kEast, kWest, kTracking } kind;
    int times = 1;
};

constexpr int kAny = -1;

struct Sequence {
    const char* name;
    int start_x;
    std::array<int, 4> moon_dx;
    std::vector<Step> steps;
    int want_x;
    std::array<int, 5> want_shown;  // Jupiter, I..IV: 1 shown, 0 hidden
    int want_image_left;            // kAny: not checked
};

constexpr std::array<int, 4> kParked = {-1000, -1000, -1000, -1000};

// Sequences of the field: the show pass sees the position before the drift,
// the hiding passes the position after it, and the limits are strict.
const Sequence kSequences[] = {
    {"from 500, tick 31: not yet", 500, kParked, {{Step::kTicks, 31}}, 469, {0, 0, 0, 0, 0}, kAny},
    {"from 500, tick 32: shown (sees 469)",
     500,
     kParked,
     {{Step::kTicks, 32}},
     468,
     {1, 0, 0, 0, 0},
     462},
    {"from 500, tick 352: still shown",
     500,
     kParked,
     {{Step::kTicks, 352}},
     148,
     {1, 0, 0, 0, 0},
     142},
    {"from 500, tick 353: hidden (147 after the drift)",
     500,
     kParked,
     {{Step::kTicks, 353}},
     147,
     {0, 0, 0, 0, 0},
     kAny},
    {"from 471, two ticks: sees 471 then 470",
     471,
     kParked,
     {{Step::kTicks, 2}},
     469,
     {0, 0, 0, 0, 0},
     kAny},
    {"from 471, third tick: shown, left edge 462",
     471,
     kParked,
     {{Step::kTicks, 3}},
     468,
     {1, 0, 0, 0, 0},
     462},
    {"shown at 148: drifted to 147 and hidden in the same tick",
     149,
     kParked,
     {{Step::kTicks, 2}},
     147,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, hidden at 148: stays hidden",
     148,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 20}},
     148,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, hidden at 470: stays hidden",
     470,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 20}},
     470,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, shown at 148: stays shown",
     150,
     kParked,
     {{Step::kTicks, 2}, {Step::kTracking}, {Step::kTicks, 20}},
     148,
     {1, 0, 0, 0, 0},
     141},
    {"tracking on, shown then moved to 470: stays shown",
     460,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 1}, {Step::kWest}, {Step::kTicks, 20}},
     470,
     {1, 0, 0, 0, 0},
     463},
    {"tracking on, moved past 470: hidden",
     460,
     kParked,
     {{Step::kTracking}, {Step::kTicks, 1}, {Step::kWest, 2}, {Step::kTicks, 1}},
     480,
     {0, 0, 0, 0, 0},
     kAny},
    {"tracking on, E and O unbounded",
     300,
     kParked,
     {{Step::kTracking}, {Step::kEast, 50}, {Step::kWest}, {Step::kTicks, 2}},
     -190,
     {0, 0, 0, 0, 0},
     kAny},
    {"satellites 40 and 331 px west shown while Jupiter is outside",
     500,
     {40, -1000, -1000, 331},
     {{Step::kTicks, 1}},
     499,
     {0, 1, 0, 0, 1},
     kAny},
};

TEST_F(FieldTest, DriftSequences) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        state = SimulatorState();
        Start(kNightJupiterUp);
        state.JupiterX = sequence.start_x;
        state.MoonDx1 = sequence.moon_dx[0];
        state.MoonDx2 = sequence.moon_dx[1];
        state.MoonDx3 = sequence.moon_dx[2];
        state.MoonDx4 = sequence.moon_dx[3];
        for (const Step& step : sequence.steps) {
            for (int n = 0; n < step.times; ++n) {
                switch (step.kind) {
                    case Step::kTicks:
                        form->Timer3Timer();
                        break;
                    case Step::kEast:
                        form->Button3Click();
                        break;
                    case Step::kWest:
                        form->Button4Click();
                        break;
                    case Step::kTracking:
                        form->Button5Click();
                        break;
                }
            }
        }
        EXPECT_EQ(state.JupiterX, sequence.want_x);
        for (int body = 0; body < 5; ++body) {
            EXPECT_EQ(!BodyControl(body)->isHidden(), Shown(body)) << "body " << body;
            EXPECT_EQ(Shown(body), sequence.want_shown[body] == 1) << "body " << body;
        }
        if (sequence.want_image_left != kAny) {
            EXPECT_EQ(ui().Image1->x(), sequence.want_image_left);
        }
    }
}

TEST_F(FieldTest, SatellitesMoveWithJupiterAndUseTheirOffsets) {
    state.MoonDx1 = 40;
    state.MoonDx2 = -40;
    state.MoonDx3 = 0;
    state.MoonDx4 = 331;  // far to the left: inside the field while Jupiter is not
    form->Timer3Timer();
    EXPECT_EQ(ui().Shape3->x(), 460);
    EXPECT_EQ(ui().Shape4->x(), 540);
    EXPECT_EQ(ui().Shape5->x(), 500);
    EXPECT_EQ(ui().Shape6->x(), 169);
    EXPECT_TRUE(state.ShownMoon4);
    EXPECT_FALSE(ui().Shape6->isHidden());
    EXPECT_TRUE(state.ShownMoon1);  // 460 is inside
    EXPECT_FALSE(state.ShownMoon2);
    EXPECT_FALSE(state.ShownJupiter);
}

TEST_F(FieldTest, TrackingButtonTogglesCaptionAndFlagTogether) {
    const int x = state.JupiterX;
    form->Button5Click();
    EXPECT_EQ(ui().Button5->text(), "On");
    EXPECT_TRUE(state.TrackingOn);
    Ticks(5);
    EXPECT_EQ(state.JupiterX, x);
    form->Button5Click();
    EXPECT_EQ(ui().Button5->text(), "Off");
    EXPECT_FALSE(state.TrackingOn);
    Ticks(5);
    EXPECT_EQ(state.JupiterX, x - 5);
}

// A translation of the tracking captions only, as a later language would
// install one.
class TrackingCaptions final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) != "simulator") {
            return {};
        }
        if (QByteArray(source) == "On") {
            return QStringLiteral("Marche");
        }
        return QByteArray(source) == "Off" ? QStringLiteral("Arrêt") : QString();
    }
};

TEST(TranslatedWindow, TheTrackingRuleFollowsTheInstalledCaptions) {
    TrackingCaptions translation;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
    {
        SimulatorState state;
        FakeClock clock;
        FakeBoxes boxes;
        FakeShell shell;
        clock.Set(2023, 12, 15, 21, 0, 0);
        TForm1 form(state, clock, boxes, shell);
        QPushButton* tracking = form.controls().Button5;
        EXPECT_EQ(tracking->text(), QString::fromUtf8("Arrêt"));
        EXPECT_EQ(form.controls().Button6->text(), "Start");  // untranslated texts stay French
        const int x = state.JupiterX;
        form.Button5Click();
        EXPECT_EQ(tracking->text(), "Marche");
        EXPECT_TRUE(state.TrackingOn);
        form.Timer3Timer();
        EXPECT_EQ(state.JupiterX, x);
        // Back to the translated "off" caption: the field drifts.
        form.Button5Click();
        EXPECT_EQ(tracking->text(), QString::fromUtf8("Arrêt"));
        form.Timer3Timer();
        EXPECT_EQ(state.JupiterX, x - 1);
    }
    QCoreApplication::removeTranslator(&translation);
}

TEST_F(FieldTest, NorthAndSouthStopAtTheirLimits) {
    struct Case {
        void (TForm1::*click)();
        int want[6];
    };
    const Case cases[] = {
        {&TForm1::Button1Click, {160, 150, 140, 130, 130, 130}},
        {&TForm1::Button2Click, {180, 190, 200, 210, 220, 220}},
    };
    for (const Case& c : cases) {
        Start(kNightJupiterUp);
        ASSERT_EQ(state.JupiterY, 170);
        const int square_top = ui().Shape5->y();
        for (int i = 0; i < 6; ++i) {
            (form.get()->*c.click)();
            EXPECT_EQ(state.JupiterY, c.want[i]) << "click " << i + 1;
            EXPECT_EQ(ui().Image1->y(), c.want[i] - 5);
            EXPECT_EQ(ui().Shape5->y(), square_top + c.want[i] - 170)
                << "each square moves from its own top";
        }
    }
}

TEST_F(FieldTest, ImpossibleObservationEmptiesTheFieldOnEveryTick) {
    Ticks(40);
    ASSERT_TRUE(state.ShownJupiter);
    state.JupiterHidden = true;
    form->Button3Click();
    form->Button1Click();
    Ticks(1);
    for (int body = 0; body < 5; ++body) {
        EXPECT_TRUE(BodyControl(body)->isHidden()) << body;
        EXPECT_FALSE(Shown(body)) << body;
    }
    EXPECT_EQ(state.JupiterX, 500);
    EXPECT_EQ(state.JupiterY, 160) << "vertical moves are kept";
    form->Button4Click();
    Ticks(1);
    EXPECT_EQ(state.JupiterX, 500);
    state.JupiterHidden = false;
    state.IsDaytime = true;
    state.JupiterX = 300;
    Ticks(1);
    EXPECT_EQ(state.JupiterX, 500);
    EXPECT_TRUE(ui().Image1->isHidden());
}

TEST_F(FieldTest, RenderAfterTheDriftShowsJupiterAndItsSatellites) {
    form->show();
    Ticks(180);  // Jupiter near the middle of the field
    ASSERT_TRUE(state.ShownJupiter);
    const QImage image = RenderClientArea();
    // Jupiter's picture: its near-black background at the top-left corner,
    // the banded disc in its middle.
    const QPoint corner(state.JupiterX + 1 - 7, 165);
    EXPECT_EQ(ui().Image1->pos(), corner);
    const QColor middle = image.pixelColor(corner + QPoint(7, 7));
    EXPECT_GT(middle.red() + middle.green(), 200) << "a bright disc in the middle of the picture";
    for (int s = 1; s <= 4; ++s) {
        if (!Shown(s)) {
            continue;
        }
        const QPoint square = BodyControl(s)->pos();
        if (square.x() > 300 && square.x() < 330) {
            continue;  // over the cross-hair
        }
        EXPECT_EQ(image.pixelColor(square + QPoint(2, 2)), QColor(Qt::white)) << "satellite " << s;
        EXPECT_EQ(image.pixelColor(square), QColor(Qt::black)) << "outline of satellite " << s;
    }
}

TEST_F(FieldTest, FieldShowsThroughThePicturesUncoveredRow) {
    // Jupiter stopped over the vertical line of the cross-hair: the 15 x 14
    // picture covers the line, the image's 15th row lets it through.
    form->show();
    ParkSatellites(-1000);
    form->Button5Click();
    state.JupiterX = 317;
    Ticks(1);
    ASSERT_TRUE(state.ShownJupiter);
    const QImage image = RenderClientArea();
    const QPoint corner = ui().Image1->pos();
    ASSERT_EQ(corner, QPoint(310, 165));
    EXPECT_EQ(image.pixelColor(corner), QColor(8, 8, 12)) << "the picture's own dark background";
    EXPECT_EQ(image.pixelColor(316, corner.y() + 13).red() < 200, true) << "covered by the picture";
    EXPECT_EQ(image.pixelColor(316, corner.y() + 14), QColor(Qt::red)) << "uncovered row";
    EXPECT_EQ(image.pixelColor(320, corner.y() + 14), QColor(Qt::black)) << "uncovered row";
}

// Counts what a widget is made to do: move, show, hide, repaint, retitle.
class WidgetWork final : public QObject {
  public:
    std::map<std::string, int> seen;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Paint:
            case QEvent::WindowTitleChange:
                ++seen[watched->objectName().toStdString() + " " +
                       std::to_string(static_cast<int>(event->type()))];
                break;
            default:
                break;
        }
        return false;
    }
};

struct WidgetChange {
    const char* what;
    std::function<void(TShape&, TImage&)> change;
    int shape_paints;
    int picture_paints;
};

// A change that changes nothing keeps the drawn shape or picture and asks
// for no painting; a real change repaints.
TEST(ShapeAndPicture, OnlyARealChangeRepaints) {
    QPixmap jupiter(6, 4);
    jupiter.fill(Qt::yellow);
    const QPixmap other_picture(6, 4);
    const WidgetChange changes[] = {
        {"the same colour", [](TShape& s, TImage&) { s.setFillColor(Qt::black); }, 0, 0},
        {"the same kind", [](TShape& s, TImage&) { s.setCircle(true); }, 0, 0},
        {"the same picture", [&](TShape&, TImage& p) { p.setPicture(jupiter); }, 0, 0},
        {"another colour", [](TShape& s, TImage&) { s.setFillColor(Qt::red); }, 1, 0},
        {"another kind", [](TShape& s, TImage&) { s.setCircle(false); }, 1, 0},
        {"another picture", [&](TShape&, TImage& p) { p.setPicture(other_picture); }, 0, 1},
    };
    for (const WidgetChange& change : changes) {
        SCOPED_TRACE(change.what);
        QWidget window;
        window.resize(40, 40);
        TShape shape(&window);
        shape.setGeometry(0, 0, 20, 20);
        shape.setCircle(true);
        shape.setFillColor(Qt::black);
        TImage picture(&window);
        picture.setGeometry(25, 25, 6, 4);
        picture.setPicture(jupiter);
        shape.setObjectName(QStringLiteral("shape"));
        picture.setObjectName(QStringLiteral("picture"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        WidgetWork work;
        shape.installEventFilter(&work);
        picture.installEventFilter(&work);
        change.change(shape, picture);
        QCoreApplication::processEvents();
        const std::string paint = " " + std::to_string(static_cast<int>(QEvent::Paint));
        EXPECT_EQ(work.seen["shape" + paint], change.shape_paints);
        EXPECT_EQ(work.seen["picture" + paint], change.picture_paints);
    }
}

// A refresh and a title tick at an unchanged clock set no widget's place,
// visibility, colour or caption again: nothing is repainted.
TEST_F(FieldTest, ARefreshThatChangesNothingRepaintsNothing) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    WidgetWork work;
    form->installEventFilter(&work);
    for (QWidget* child : form->findChildren<QWidget*>()) {
        child->installEventFilter(&work);
    }
    form->Timer1Timer();
    form->Timer5Timer();
    QCoreApplication::processEvents();
    for (const auto& [what, count] : work.seen) {
        ADD_FAILURE() << what << ": " << count;
    }
    // The same tick once the clock has moved on does show the new time.
    clock.AdvanceMs(1000);
    form->Timer5Timer();
    EXPECT_EQ(
        work.seen.count("Form1 " + std::to_string(static_cast<int>(QEvent::WindowTitleChange))),
        1u);
}

}  // namespace
}  // namespace simulator::testing_support
