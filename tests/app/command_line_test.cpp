// SPDX-License-Identifier: GPL-3.0-or-later
// `jupiter [--date INSTANT] [--seed N] [--day-steps] [--zoom N] [--full-screen] [--prepare]
// [--help] [--version]`: each bad value refused with status 2, one French
// line and no window; the chosen clock; the window started as the command
// line asks, against the help's worked example and jupiter-ephem's keys.
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include "app/command_line.h"
#include "app/texts.h"
#include "core/message_text.h"
#include "core/window_options.h"
#include "tests/app/window_fixture.h"
#include "tests/core/window_refusals.h"
#include "tests/support/french_typography.h"

namespace simulator::testing_support {
namespace {

// A fragment of a message, written with plain spaces, as the program
// writes it: with the no-break spaces of French typography.
QString Typeset(const char* fragment) {
    return QString::fromStdString(FrenchTypography(fragment));
}

StartDecision Parse(const QStringList& options) {
    return ReadWindowStart(QStringList{QStringLiteral("jupiter")} + options,
                           QDateTime(QDate(2024, 7, 1), QTime(10, 17, 3)));
}

QStringList Options(const std::vector<std::string>& words) {
    QStringList options;
    for (const std::string& word : words) {
        options << QString::fromStdString(word);
    }
    return options;
}

// The program itself, run on a platform that does not exist: creating the
// application would abort, so whatever it writes came before any window.
void WithoutAnyDisplay(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(environment);
}

// A refusal never gets as far as a window.
TEST(WindowProgram, RefusalExitsWithStatus2BeforeAnyWindow) {
    for (const test_cases::WindowRefusal& r : test_cases::kWindowRefusals) {
        const QStringList options = Options(r.options);
        SCOPED_TRACE(options.join(' ').toStdString());
        QProcess program;
        WithoutAnyDisplay(program);
        program.start(QStringLiteral(JUPITER_PROGRAM), options);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        const QString error = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(error.startsWith(Typeset("jupiter : "))) << error.toStdString();
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
        EXPECT_EQ(test_support::PlainFrenchSpaces(error.toStdString()), "");
        EXPECT_TRUE(error.contains(Typeset(r.message_part))) << error.toStdString();
    }

    QProcess help;
    WithoutAnyDisplay(help);
    help.start(QStringLiteral(JUPITER_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(10000));
    EXPECT_EQ(help.exitCode(), 0);
    const std::string help_text = help.readAllStandardOutput().toStdString();
    EXPECT_EQ(help_text, WindowHelpText());
    EXPECT_EQ(test_support::PlainFrenchSpaces(help_text), "");
}

// --help and --version on a full disk: the reason on one line and status
// 1, as jupiter-ephem does, never a silent success.
TEST(WindowProgram, AFailedWriteOfHelpOrVersionIsReported) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess program;
        WithoutAnyDisplay(program);
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(JUPITER_PROGRAM), {QString::fromUtf8(option)});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString error = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(
            error.startsWith(Typeset("jupiter : écriture impossible sur la sortie standard (")))
            << error.toStdString();
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    }
}

TEST(OffsetClockTest, StartsAtTheChosenInstantAndRunsAtTheRealRate) {
    FakeClock real;
    real.Set(2024, 7, 1, 10, 17, 3, 250);
    OffsetClock clock(real, QDateTime(QDate(2026, 3, 20), QTime(21, 0), Qt::UTC));
    EXPECT_EQ(clock.Now().date(), QDate(2026, 3, 20));
    EXPECT_EQ(clock.Now().time(), QTime(21, 0));
    real.AdvanceMs(3 * 3600 * 1000 + 1500);
    EXPECT_EQ(clock.Now().date(), QDate(2026, 3, 21));
    EXPECT_EQ(clock.Now().time(), QTime(0, 0, 1, 500));
}

// The network or a laptop waking up corrects the computer's clock during
// the lesson: the window without --date follows it, the chosen instant
// stays where the time elapsed puts it.
TEST(OffsetClockTest, ACorrectionOfTheComputersClockLeavesTheChosenInstant) {
    FakeClock real;
    real.Set(2024, 7, 1, 10, 17, 3);
    OffsetClock clock(real, QDateTime(QDate(2026, 3, 20), QTime(21, 0), Qt::UTC));
    constexpr qint64 kDayMs = 24 * 3600 * 1000;
    for (const qint64 correction_ms : {-5 * kDayMs, -1000LL, 3600 * 1000LL, 400 * kDayMs}) {
        SCOPED_TRACE(testing::Message() << "correction of " << correction_ms << " ms");
        const QDateTime computer_before = real.Now();
        const QDateTime chosen_before = clock.Now();
        real.JumpMs(correction_ms);
        real.AdvanceMs(2000);
        const auto text = [](const QDateTime& at) { return at.toString(Qt::ISODateWithMs); };
        EXPECT_EQ(text(real.Now()), text(computer_before.addMSecs(correction_ms + 2000)));
        EXPECT_EQ(text(clock.Now()), text(chosen_before.addMSecs(2000)));
    }
}

// One row of the help's worked example: the step, the title's date, and
// Callisto's offset in pixels, or none on a night of bad weather.
struct ExampleRow {
    int step;
    QString date;
    std::optional<int> callisto_px;
};

std::vector<ExampleRow> WorkedExample() {
    QFile file(QStringLiteral(JUPITER_HELP_SOURCE));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << JUPITER_HELP_SOURCE;
        return {};
    }
    std::vector<ExampleRow> rows;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("% début du tableau de l'exemple"))) {
            inside = true;
        } else if (line.startsWith(QStringLiteral("% fin du tableau de l'exemple"))) {
            inside = false;
        } else if (inside &&
                   QRegularExpression(QStringLiteral("^\\| [0-9]")).match(line).hasMatch()) {
            const QStringList cells = line.split(QLatin1Char('|'));
            ExampleRow row{cells[1].trimmed().toInt(), cells[2].trimmed(), std::nullopt};
            const QString pixels = cells[3].trimmed().replace(QChar(0x2212), QLatin1Char('-'));
            if (pixels != QStringLiteral("mauvais temps")) {
                row.callisto_px = pixels.toInt();
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// "jupiter --date "2026-03-20 21:00" --seed 0" replays the worked example of
// the help exactly: the computer's clock may read anything.
TEST_F(WindowTest, DateAndSeedReplayTheHelpsWorkedExample) {
    const StartDecision start = Parse({QStringLiteral("--date"), QStringLiteral("2026-03-20 21:00"),
                                       QStringLiteral("--seed"), QStringLiteral("0")});
    ASSERT_EQ(start.action, StartDecision::Action::kRun);
    ASSERT_TRUE(start.session.instant_chosen);
    const std::vector<ExampleRow> example = WorkedExample();
    ASSERT_EQ(example.size(), 33u);

    clock.Set(2024, 7, 1, 10, 17, 3);  // the computer's own clock
    OffsetClock chosen(clock, WallClockOf(start.session.instant));
    form = std::make_unique<TForm1>(state, chosen, boxes, shell, start.session);

    // The pupil switches to "1 jour / pas" at once, then clicks " + 1 jour".
    clock.AdvanceMs(2000);
    ui().N1jourpas1->trigger();
    clock.AdvanceMs(500);
    form->Timer2Timer();
    for (const ExampleRow& row : example) {
        SCOPED_TRACE(testing::Message() << "step " << row.step << ", " << row.date.toStdString());
        if (row.step > 0) {
            boxes.shown.clear();
            clock.AdvanceMs(4000);
            ui().Button9->click();
        }
        EXPECT_EQ(state.DateText, row.date.toStdString());
        EXPECT_TRUE(form->windowTitle().contains(row.date));
        const bool bad = !boxes.shown.empty() && boxes.shown.back().text == texts::kBadWeather;
        EXPECT_EQ(bad, !row.callisto_px.has_value());
        EXPECT_EQ(state.JupiterHidden, bad);
        if (row.callisto_px) {
            EXPECT_EQ(state.MoonDx4, *row.callisto_px);
        }
    }
}

// The answer key of a group: jupiter-ephem --seed N --step 1d from the
// instant the window entered "1 jour / pas" gives, row for row, the nights
// that the window started with --seed N loses, and the satellites of the
// others.
TEST_F(WindowTest, SeedGivesTheNightsOfTheAnswerKey) {
    constexpr int kClicks = 40;
    for (const char* seed : {"1", "2024", "4294967295"}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QProcess tool;
        tool.start(QStringLiteral(JUPITER_EPHEM_PROGRAM),
                   {QStringLiteral("--from"), QStringLiteral("2025-01-10 20:30:00"),
                    QStringLiteral("--count"), QString::number(kClicks + 1),
                    QStringLiteral("--step"), QStringLiteral("1d"), QStringLiteral("--seed"),
                    QString::fromLatin1(seed), QStringLiteral("--format"), QStringLiteral("csv")});
        ASSERT_TRUE(tool.waitForFinished(10000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        QStringList lines =
            QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        ASSERT_EQ(lines.size(), kClicks + 2);
        const QStringList header = lines.takeFirst().split(QLatin1Char(','));
        const qsizetype weather_column = header.indexOf(QStringLiteral("weather"));
        const qsizetype dx1_column = header.indexOf(QStringLiteral("dx1"));
        ASSERT_GE(weather_column, 0);
        ASSERT_GE(dx1_column, 0);

        const StartDecision start = Parse({QStringLiteral("--seed"), QString::fromLatin1(seed)});
        ASSERT_EQ(start.action, StartDecision::Action::kRun);
        state = SimulatorState();
        boxes.shown.clear();
        clock.Set(2025, 1, 10, 20, 29, 58);
        form = std::make_unique<TForm1>(state, clock, boxes, shell, start.session);
        clock.AdvanceMs(1500);
        ui().N1jourpas1->trigger();
        clock.AdvanceMs(500);
        form->Timer2Timer();
        int lost = 0;
        for (int row = 0; row <= kClicks; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            if (row > 0) {
                boxes.shown.clear();
                ui().Button9->click();
            }
            const QStringList cells = lines[row].split(QLatin1Char(','));
            const bool bad = !boxes.shown.empty();
            lost += bad ? 1 : 0;
            EXPECT_EQ(cells[weather_column], bad ? QStringLiteral("1") : QStringLiteral("0"));
            const int moon_dx[4] = {state.MoonDx1, state.MoonDx2, state.MoonDx3, state.MoonDx4};
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(cells[dx1_column + s].toInt(), moon_dx[s]) << "satellite " << s + 1;
            }
        }
        EXPECT_GT(lost, 0) << "forty nights hold some bad weather";
    }
}

// jupiter-ephem's CSV rows for `arguments`, each as its columns by name.
std::vector<QHash<QString, QString>> EphemRows(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(JUPITER_EPHEM_PROGRAM),
               arguments + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "jupiter-ephem failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    const QStringList keys = lines.takeFirst().split(QLatin1Char(','));
    std::vector<QHash<QString, QString>> rows;
    for (const QString& line : lines) {
        const QStringList cells = line.split(QLatin1Char(','));
        QHash<QString, QString>& row = rows.emplace_back();
        for (qsizetype k = 0; k < keys.size() && k < cells.size(); ++k) {
            row.insert(keys[k], cells[k]);
        }
    }
    return rows;
}

// "jupiter --date INSTANT --seed N --day-steps" starts in "1 jour / pas" at
// that very instant, however long the start-up took, and its nights are
// jupiter-ephem's rows from the same instant and seed, pixel for pixel, at
// noon as at night: in day steps it is never daytime and only the weather
// hides Jupiter, and the key says so too.
TEST_F(WindowTest, DayStepsStartEqualsTheAnswerKeyAtAnyHour) {
    constexpr int kNights = 33;
    for (const char* instant : {"2026-03-20 12:00", "2026-03-20 21:00"}) {
        SCOPED_TRACE(instant);
        const QStringList options = {QStringLiteral("--date"), QString::fromLatin1(instant),
                                     QStringLiteral("--seed"), QStringLiteral("3")};
        const std::vector<QHash<QString, QString>> key = EphemRows(
            {QStringLiteral("--from"), QString::fromLatin1(instant), QStringLiteral("--count"),
             QString::number(kNights), QStringLiteral("--seed"), QStringLiteral("3")});
        ASSERT_EQ(key.size(), static_cast<std::size_t>(kNights));

        const StartDecision start = Parse(options + QStringList{QStringLiteral("--day-steps")});
        ASSERT_EQ(start.action, StartDecision::Action::kRun) << start.text;
        ASSERT_TRUE(start.session.day_steps);
        EXPECT_FALSE(Parse(options).session.day_steps);
        state = SimulatorState();
        boxes.shown.clear();
        clock.Set(2024, 7, 1, 10, 17, 3, 800);  // the computer's own clock
        OffsetClock chosen(clock, WallClockOf(start.session.instant));
        clock.AdvanceMs(1700);  // the application takes its time before the window
        form = std::make_unique<TForm1>(state, chosen, boxes, shell, start.session);
        EXPECT_TRUE(ui().N1jourpas1->isChecked());
        EXPECT_FALSE(form->Timer2->isActive());
        EXPECT_FALSE(form->Timer1->isActive());

        int lost = 0;
        for (int night = 0; night < kNights; ++night) {
            SCOPED_TRACE(testing::Message() << "night " << night);
            if (night > 0) {
                boxes.shown.clear();
                clock.AdvanceMs(9000);
                ui().Button9->click();
            }
            const QHash<QString, QString>& row = key[static_cast<std::size_t>(night)];
            const bool bad = !boxes.shown.empty();
            lost += bad ? 1 : 0;
            EXPECT_EQ(row[QStringLiteral("weather")].toInt(), bad ? 1 : 0);
            EXPECT_EQ(row[QStringLiteral("daytime")].toInt(), state.IsDaytime ? 1 : 0);
            EXPECT_EQ(row[QStringLiteral("jupiter_hidden")].toInt(), state.JupiterHidden ? 1 : 0);
            EXPECT_NEAR(row[QStringLiteral("jd")].toDouble(), state.JulianDate, 1e-8);
            const int moon_dx[4] = {state.MoonDx1, state.MoonDx2, state.MoonDx3, state.MoonDx4};
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(row[QStringLiteral("dx%1").arg(s + 1)].toInt(), moon_dx[s])
                    << "satellite " << s + 1;
            }
            // The field shows the satellites whenever the weather allows.
            Ticks(60);
            EXPECT_EQ(Shown(0), !bad);
        }
        EXPECT_GT(lost, 0);
        EXPECT_LT(lost, kNights / 2);
    }
}

TEST(OffsetClockTest, RestartGoesBackToTheChosenInstant) {
    FakeClock real;
    real.Set(2024, 7, 1, 10, 17, 3, 250);
    OffsetClock clock(real, QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC));
    real.AdvanceMs(2600);
    EXPECT_EQ(clock.Now().time(), QTime(12, 0, 2, 600));
    clock.Restart();
    EXPECT_EQ(clock.Now(), QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC));
    real.AdvanceMs(400);
    EXPECT_EQ(clock.Now().time(), QTime(12, 0, 0, 400));
}

}  // namespace
}  // namespace simulator::testing_support
