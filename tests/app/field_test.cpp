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

class FieldTest : public WindowTest {
  protected:
    void SetUp() override { Start(kNightJupiterUp); }

    // Puts all four satellites far from Jupiter's path so that a sequence
    // follows one body at a time.
    void ParkSatellites(int offset) {
        state.MoonDx1 = state.MoonDx2 = state.MoonDx3 = state.MoonDx4 = offset;
    }
};

// The window shows each body exactly while the machine has it shown, and
// where the View places it.
TEST_F(FieldTest, BodiesShowAsTheMachineHasThem) {
    state.MoonDx1 = 40;
    state.MoonDx2 = -40;
    for (int tick = 1; tick <= 400; ++tick) {
        form->Timer3Timer();
        const View view = form->machine().view();
        for (int body = 0; body < 5; ++body) {
            const ControlPlace& place =
                body == 0 ? view.jupiter : view.squares[static_cast<std::size_t>(body - 1)].place;
            ASSERT_EQ(!BodyControl(body)->isHidden(), Shown(body)) << "tick " << tick;
            ASSERT_EQ(BodyControl(body)->pos(), QPoint(place.left, place.top)) << "tick " << tick;
        }
    }
}

TEST_F(FieldTest, TrackingButtonShowsOnAndOff) {
    form->Button5Click();
    EXPECT_EQ(ui().Button5->text(), "On");
    form->Button5Click();
    EXPECT_EQ(ui().Button5->text(), "Off");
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
