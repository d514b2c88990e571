// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QPushButton>

#include "app/texts.h"
#include "astro/timlib.h"
#include "core/satellites.h"
#include "tests/app/window_fixture.h"
#include "tests/support/tolerances.h"

namespace simulator::testing_support {
namespace {

using namespace ::test_support;

constexpr double kMjdToJd = 2400000.5;
// 51 characters: one leading space, two before the parenthesis, six after.
constexpr char kTitlePrefix[] = " Mesure de la masse de Jupiter  (Simulateur )      ";

class ModesTest : public WindowTest {
  protected:
    // Enters day-step mode and lets its half-second start run.
    void EnterDaySteps() {
        form->N1jourpas1Click();
        form->Timer2Timer();
    }
    QString TitleDate() const {
        const QString title = form->windowTitle();
        return title.mid(51, title.indexOf("    ", 51) - 51);
    }
};

TEST_F(ModesTest, DayStepModeStartsAtThePresentInstant) {
    Start(kNightJupiterUp);
    form->N1jourpas1Click();
    EXPECT_FALSE(state.IsDaytime);
    EXPECT_FALSE(state.JupiterHidden);
    EXPECT_FALSE(ui().Button9->isHidden());
    EXPECT_TRUE(ui().N1jourpas1->isChecked());
    EXPECT_FALSE(ui().Tempsrel1->isChecked());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer5->isActive());
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_TRUE(form->Timer3->isActive());
    EXPECT_TRUE(form->Timer4->isActive());

    clock.Set(2001, 3, 1, 0, 0, 3);  // a few seconds after midnight
    form->Timer2Timer();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(state.DateText, "1/3/2001");
    EXPECT_EQ(TitleDate(), "1/3/2001");
    EXPECT_DOUBLE_EQ(state.JulianDate,
                     astro::ModifiedJulianDate(1, 3, 2001, 3.0 / 3600) + kMjdToJd);
    EXPECT_EQ(state.MoonDx2, PlaceSatellites(state.JulianDate).moon_dx[1]);
    clock.AdvanceMs(1000);
    form->Timer4Timer();
    EXPECT_EQ(form->windowTitle(), QString(kTitlePrefix) + "1/3/2001    00:00:04");
}

TEST_F(ModesTest, DayStepsFollowTheCalendarAndTheFixedWeather) {
    Start(kNightJupiterUp);
    clock.Set(2000, 12, 27, 21, 30, 0);
    EnterDaySteps();
    const double start = state.JulianDate;
    const int draws[] = {0, 0, 8, 2, 2, 6, 3, 1, 3, 4};
    const char* dates[] = {"28/12/2000", "29/12/2000", "30/12/2000", "31/12/2000", "1/1/2001",
                           "2/1/2001",   "3/1/2001",   "4/1/2001",   "5/1/2001",   "6/1/2001"};
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        const std::size_t boxes_before = boxes.shown.size();
        form->Button9Click();
        EXPECT_EQ(state.WeatherDraw, draws[step]);
        EXPECT_EQ(state.JupiterHidden, draws[step] >= 8);
        EXPECT_EQ(boxes.shown.size() - boxes_before, draws[step] >= 8 ? 1u : 0u);
        EXPECT_EQ(state.DateText, dates[step]);
        EXPECT_EQ(TitleDate(), dates[step]);
        EXPECT_NEAR(state.SimHour, 21.5, kTo6Decimals);  // from the Julian date's fraction
    }
    EXPECT_EQ(state.JulianDate - start, 10.0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "plain");
    EXPECT_EQ(boxes.shown[0].text, "Il fait mauvais temps...      Observation Impossible !");
}

TEST_F(ModesTest, BadNightsAreCountedOverTheWholeRunWhateverTheModeChanges) {
    Start(kNightJupiterUp);
    EnterDaySteps();
    std::vector<int> bad_steps;
    for (int step = 1; step <= 30; ++step) {
        if (step == 10 || step == 20) {
            form->Button8Click();  // back to real time, then day steps again
            EnterDaySteps();
        }
        form->Button9Click();
        if (state.JupiterHidden) {
            bad_steps.push_back(step);
        }
    }
    EXPECT_EQ(bad_steps, (std::vector<int>{3, 14, 17, 22, 29}));
}

TEST_F(ModesTest, DayStepResetsPositionAndTrackingAndPlacesSatellitesFrom170) {
    Start(kNightJupiterUp);
    EnterDaySteps();
    form->Button5Click();
    form->Button1Click();
    form->Button1Click();
    form->Button3Click();
    form->Button9Click();
    EXPECT_EQ(state.JupiterX, 500);
    EXPECT_EQ(state.JupiterY, 170);
    EXPECT_EQ(ui().Image1->y(), 165);
    EXPECT_EQ(ui().Button5->text(), "Off");
    EXPECT_FALSE(state.TrackingOn);
    const SatellitePlacement want = PlaceSatellites(state.JulianDate);
    EXPECT_EQ(ui().Shape3->y(), 170 + want.square_dy[0]);
    EXPECT_EQ(ui().Shape6->y(), 170 + want.square_dy[3]);
}

TEST_F(ModesTest, StepWithinTheFirstHalfSecondIsOverriddenByTheStart) {
    Start(kNightJupiterUp);
    const double before = state.JulianDate;
    form->N1jourpas1Click();
    form->Button9Click();
    EXPECT_DOUBLE_EQ(state.JulianDate, before + 1.0);
    clock.AdvanceMs(400);
    form->Timer2Timer();
    EXPECT_DOUBLE_EQ(state.JulianDate, before);  // same clock second
}

TEST_F(ModesTest, WeatherBoxIsModalWhileTheFieldKeepsTicking) {
    Start(kNightJupiterUp);
    EnterDaySteps();
    form->Button9Click();
    form->Button9Click();
    Ticks(60);
    const double before = state.JulianDate;
    ASSERT_TRUE(state.ShownJupiter || state.ShownMoon1 || state.ShownMoon2 || state.ShownMoon3 ||
                state.ShownMoon4);
    bool emptied_before_date_moved = false;
    boxes.while_open = [&] {
        for (int i = 0; i < 10; ++i) {
            form->Timer3Timer();
            form->Timer4Timer();
        }
        emptied_before_date_moved = !state.ShownJupiter && !state.ShownMoon1 && !state.ShownMoon2 &&
                                    !state.ShownMoon3 && !state.ShownMoon4 &&
                                    state.JulianDate == before;
    };
    form->Button9Click();  // the third step: bad weather
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(emptied_before_date_moved);
    EXPECT_EQ(state.JulianDate, before + 1.0);
    EXPECT_EQ(state.JupiterX, 500);
    boxes.while_open = nullptr;
    form->Button9Click();
    EXPECT_FALSE(state.JupiterHidden);
}

TEST_F(ModesTest, RealTimeRefreshFollowsTheClock) {
    Start(kNightJupiterUp);
    const double start = state.JulianDate;
    clock.AdvanceMs(30000);
    form->Timer1Timer();
    EXPECT_NEAR(state.JulianDate - start, 30.0 / 86400.0, kJulianDateRoundoff);
    EXPECT_FALSE(state.IsDaytime);
    const SatellitePlacement want = PlaceSatellites(state.JulianDate);
    EXPECT_EQ(state.MoonDx3, want.moon_dx[2]);
    clock.AdvanceMs(1000);
    form->Timer5Timer();
    EXPECT_EQ(form->windowTitle(), QString(kTitlePrefix) + "15/12/2023    21:00:31");
}

TEST_F(ModesTest, RealTimeRefreshNoticesDaybreak) {
    Start(kNightJupiterUp);
    Ticks(200);
    clock.Set(2023, 12, 16, 12, 0, 0);
    form->Timer1Timer();
    EXPECT_TRUE(state.IsDaytime);
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(0, 0, 255));
    EXPECT_TRUE(form->Timer1->isActive()) << "the refresh changes no timer";
    EXPECT_TRUE(boxes.shown.empty()) << "the refresh shows no message";
    Ticks(1);
    EXPECT_TRUE(ui().Image1->isHidden());
    EXPECT_EQ(state.JupiterX, 500);
}

TEST_F(ModesTest, RealTimeChosenAgainResetsTheViewAndTellsWhy) {
    struct Case {
        Instant at;
        const char* message;  // nullptr: none
        bool timer1;
    };
    const Case cases[] = {
        {kNightJupiterUp, nullptr, true},
        {kDayJupiterUp, "Il fait Jour... Observation Impossible !", false},
        {kNightJupiterDown, "JUPITER est sous l\"horizon !", false},
        {kDayJupiterDown,
         "Il fait jour... Et en plus Jupiter est sous l\"horizon...     Observation Impossible !",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.year << "-" << c.at.month << "-" << c.at.day << " "
                                        << c.at.hour << "h");
        boxes.shown.clear();
        state = SimulatorState();
        Start(kNightJupiterUp);
        EnterDaySteps();
        form->Button9Click();
        form->Button1Click();
        clock.Set(c.at.year, c.at.month, c.at.day, c.at.hour, c.at.minute, c.at.second);
        form->Button8Click();
        EXPECT_TRUE(ui().Button9->isHidden());
        EXPECT_TRUE(ui().Tempsrel1->isChecked());
        EXPECT_FALSE(ui().N1jourpas1->isChecked());
        EXPECT_FALSE(form->Timer2->isActive());
        EXPECT_FALSE(form->Timer4->isActive());
        EXPECT_TRUE(form->Timer5->isActive());
        EXPECT_EQ(form->Timer1->isActive(), c.timer1) << "stopped by the day steps, kept stopped";
        EXPECT_EQ(state.JupiterY, 170);
        EXPECT_EQ(state.SimDay, c.at.day);
        if (c.message) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].kind, "plain");
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
    }
}

TEST_F(ModesTest, RealTimeChosenInDaytimeKeepsARunningRefreshRunning) {
    Start(kNightJupiterUp);
    ASSERT_TRUE(form->Timer1->isActive());
    const int remaining = form->Timer1->remainingTime();
    clock.Set(kDayJupiterUp.year, kDayJupiterUp.month, kDayJupiterUp.day, 12, 0, 0);
    form->Button8Click();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_LE(form->Timer1->remainingTime(), remaining) << "its rhythm is not restarted";
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(0, 0, 255));
}

// The calendar ends on 9999-12-31: " + 1 jour" on the last day leaves the
// date and says why in a plain box; the title clock stops at 23:59:59.
TEST_F(ModesTest, TheLastDayOf9999IsTheLastStep) {
    Start({9999, 12, 31, 21, 0, 0});
    EnterDaySteps();
    boxes.shown.clear();
    form->Button9Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "plain");
    EXPECT_EQ(boxes.shown[0].text, QString(texts::kLastDay));
    EXPECT_EQ(state.DateText, "31/12/9999");
    EXPECT_EQ(TitleDate(), "31/12/9999");
    clock.Set(9999, 12, 31, 23, 59, 59, 999);
    clock.AdvanceMs(5000);
    form->Timer4Timer();
    EXPECT_TRUE(form->windowTitle().endsWith(LongTimeText(QTime(23, 59, 59))))
        << form->windowTitle().toStdString();
}

}  // namespace
}  // namespace simulator::testing_support
