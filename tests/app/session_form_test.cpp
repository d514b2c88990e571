// SPDX-License-Identifier: GPL-3.0-or-later
// "Préparer une séance…": the form gives the simulator's command line for
// the choices made, filled in from the options given with --prepare.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "app/command_line.h"
#include "app/session_form.h"

namespace simulator {
namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 17, 5));

StartDecision Parse(const QStringList& options) {
    return ReadWindowStart(QStringList{QStringLiteral("jupiter")} + options, kNow);
}

TEST(SessionFormTest, GivesTheCommandLineOfItsChoices) {
    struct Case {
        const char* what;
        QStringList given;                         // with --prepare
        std::function<void(SessionForm&)> choose;  // what the teacher changes
        QStringList options;
    };
    const Case cases[] = {
        {"as it opens", {}, nullptr, {"--seed", "0", "--day-steps", "--zoom", "1"}},
        {"filled in from the options",
         {"--date", "2026-03-20 21:00", "--seed", "2", "--zoom", "3"},
         nullptr,
         {"--date", "2026-03-20 21:00", "--seed", "2", "--day-steps", "--zoom", "3"}},
        {"full screen given",
         {"--full-screen"},
         nullptr,
         {"--seed", "0", "--day-steps", "--full-screen"}},
        {"an instant, a seed and full screen chosen",
         {},
         [](SessionForm& form) {
             form.ChosenInstant()->setChecked(true);
             form.Instant()->setDateTime(QDateTime(QDate(2026, 4, 2), QTime(22, 30), Qt::UTC));
             form.Seed()->setText(QStringLiteral("4294967295"));
             form.Display()->setCurrentIndex(form.Display()->count() - 1);
         },
         {"--date", "2026-04-02 22:30", "--seed", "4294967295", "--day-steps", "--full-screen"}},
        {"the instant chosen, then not",
         {"--date", "2026-03-20 21:00"},
         [](SessionForm& form) { form.ChosenInstant()->setChecked(false); },
         {"--seed", "0", "--day-steps", "--zoom", "1"}},
        {"real time chosen",
         {"--date", "2026-03-20 21:00", "--seed", "2", "--day-steps"},
         [](SessionForm& form) { form.DaySteps()->setChecked(false); },
         {"--date", "2026-03-20 21:00", "--seed", "2", "--zoom", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartDecision given = Parse(QStringList{QStringLiteral("--prepare")} + c.given);
        ASSERT_EQ(given.action, StartDecision::Action::kRun);
        ASSERT_TRUE(given.front_end.prepare);
        SessionForm form(given, kNow);
        if (c.choose) {
            c.choose(form);
        }
        EXPECT_EQ(form.Options(), c.options);
        EXPECT_TRUE(form.StartButton()->isEnabled());
        const StartDecision started = Parse(form.Options());
        EXPECT_EQ(started.action, StartDecision::Action::kRun);
        EXPECT_FALSE(started.front_end.prepare) << "the simulator itself, not the form again";
        EXPECT_EQ(started.session.day_steps, form.DaySteps()->isChecked());
    }
}

TEST(SessionFormTest, ProposesTonightAtNineWhenNoInstantIsGiven) {
    SessionForm form(Parse({"--prepare"}), kNow);
    EXPECT_FALSE(form.ChosenInstant()->isChecked());
    EXPECT_FALSE(form.Instant()->isEnabled());
    EXPECT_EQ(form.Instant()->dateTime(), QDateTime(QDate(2026, 3, 12), QTime(21, 0), Qt::UTC));
}

TEST(SessionFormTest, ABadSeedIsSaidAndCannotStart) {
    SessionForm form(Parse({"--prepare"}), kNow);
    form.Seed()->setText(QStringLiteral("deux"));
    EXPECT_FALSE(form.StartButton()->isEnabled());
    EXPECT_TRUE(form.Problem().contains(QStringLiteral("«\u00a0deux\u00a0» n'est pas une graine")))
        << form.Problem().toStdString();
    form.Seed()->setText(QStringLiteral("7"));
    EXPECT_TRUE(form.StartButton()->isEnabled());
    EXPECT_TRUE(form.Problem().isEmpty());
}

}  // namespace
}  // namespace simulator
