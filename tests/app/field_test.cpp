#include <QPushButton>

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

TEST_F(FieldTest, ShowPassSeesThePositionBeforeTheDriftAndTheMoveLagsOnePixel) {
    ParkSatellites(-1000);
    state.JupiterX = 471;
    struct Step {
        int tick;
        bool shown;
        int jupiter_x_after;
    };
    // Show passes see 471, 470, 469.
    const Step steps[] = {{1, false, 470}, {2, false, 469}, {3, true, 468}};
    for (const Step& step : steps) {
        form->Timer3Timer();
        EXPECT_EQ(state.ShownJupiter, step.shown) << "tick " << step.tick;
        EXPECT_EQ(state.JupiterX, step.jupiter_x_after) << "tick " << step.tick;
    }
    EXPECT_EQ(ui().Image1->x(), 462);  // 469 - 7, from the move pass
    EXPECT_EQ(ui().Image1->y(), 165);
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

TEST_F(FieldTest, LeftLimitHidesInTheTickThatDriftsPastIt) {
    ParkSatellites(-1000);
    state.JupiterX = 149;
    form->Timer3Timer();  // show pass sees 149, drifts to 148
    ASSERT_TRUE(state.ShownJupiter);
    form->Timer3Timer();  // show pass sees 148, drifts to 147, hidden
    EXPECT_FALSE(state.ShownJupiter);
    EXPECT_TRUE(ui().Image1->isHidden());
    EXPECT_EQ(state.JupiterX, 147);
}

TEST_F(FieldTest, WithTrackingOnBodiesOnTheLimitsKeepTheirStateForGood) {
    ParkSatellites(-1000);
    form->Button5Click();
    ASSERT_EQ(ui().Button5->text(), "On");
    ASSERT_TRUE(state.TrackingOn);
    struct Case {
        int x;
        bool shown_before;
    };
    const Case cases[] = {{148, true}, {148, false}, {470, true}, {470, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " shown=" << c.shown_before);
        state.JupiterX = c.x;
        state.ShownJupiter = c.shown_before;
        ui().Image1->setVisible(c.shown_before);
        Ticks(20);
        EXPECT_EQ(state.JupiterX, c.x);
        EXPECT_EQ(state.ShownJupiter, c.shown_before);
        EXPECT_EQ(ui().Image1->isHidden(), !c.shown_before);
    }
    // "E" and "O" still move the view, without bound.
    state.JupiterX = 300;
    for (int i = 0; i < 50; ++i) {
        form->Button3Click();
    }
    EXPECT_EQ(state.JupiterX, -200);
    form->Button4Click();
    EXPECT_EQ(state.JupiterX, -190);
    Ticks(2);
    EXPECT_TRUE(ui().Image1->isHidden());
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
    // The drift reads the caption: anything but exactly "On" drifts.
    ui().Button5->setText("on");
    Ticks(1);
    EXPECT_EQ(state.JupiterX, x - 6);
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
        state.JupiterY = 170;
        ui().Image1->move(ui().Image1->x(), 165);
        ui().Shape5->move(ui().Shape5->x(), 177);
        for (int i = 0; i < 6; ++i) {
            (form.get()->*c.click)();
            EXPECT_EQ(state.JupiterY, c.want[i]) << "click " << i + 1;
            EXPECT_EQ(ui().Image1->y(), c.want[i] - 5);
            EXPECT_EQ(ui().Shape5->y(), c.want[i] + 7) << "each square moves from its own top";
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

}  // namespace
}  // namespace simulator::testing_support
