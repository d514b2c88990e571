// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QPushButton>

#include "app/texts.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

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

// The window's controls and title in day-step mode: the button, the checks,
// the timers, and the simulated date beside the clock's time.
TEST_F(ModesTest, DayStepModeShowsTheSimulatedDate) {
    Start(kNightJupiterUp);
    form->N1jourpas1Click();
    EXPECT_FALSE(ui().Button9->isHidden());
    EXPECT_TRUE(ui().N1jourpas1->isChecked());
    EXPECT_FALSE(ui().Tempsrel1->isChecked());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer5->isActive());
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_TRUE(form->Timer3->isActive());
    EXPECT_TRUE(form->Timer4->isActive());

    clock.Set(2001, 3, 1, 0, 0, 3);
    form->Timer2Timer();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(TitleDate(), "1/3/2001");
    clock.AdvanceMs(1000);
    form->Timer4Timer();
    EXPECT_EQ(form->windowTitle(), QString(kTitlePrefix) + "1/3/2001    00:00:04");
}

// A click on " + 1 jour" within the first half second runs the mode's start
// first: the window's Timer2 stops then and never undoes the step.
TEST_F(ModesTest, AQuickClickStopsTheHalfSecondStart) {
    Start(kNightJupiterUp);
    const double present = state.JulianDate;
    form->N1jourpas1Click();
    form->Button9Click();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_DOUBLE_EQ(state.JulianDate, present + 1.0);
    EXPECT_EQ(TitleDate(), "16/12/2023");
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
