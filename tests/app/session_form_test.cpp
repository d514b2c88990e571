// SPDX-License-Identifier: GPL-3.0-or-later
// "Préparer une séance…": the form gives the simulator's command line for
// the choices made, filled in from the options given with --prepare, and
// saves each group's kit as jupiter-ephem prints it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/session_form.h"

namespace simulator {
namespace {

// Builds the session form from parsed command lines, works its fields and buttons as a teacher
// would, and checks the options, messages and files that come out. Each form starts from a Parse
// result, and the first test sends the form's own options through Parse again. The kit tests put a
// lambda in place of the folder dialog before the kit button is clicked, then compare the saved
// files with the output of a separate process. One fixed time serves as the present, so results do
// not depend on the day of the run.
const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 17, 5));

// Puts a program name in front, as in a real argument list, so callers write just the options.
StartDecision Parse(const QStringList& options) {
    return ReadWindowStart(QStringList{QStringLiteral("jupiter")} + options, kNow);
}

// Each case goes full circle: options are parsed, fill a form, are changed there, come out of
// Options() and are parsed once more.
TEST(SessionFormTest, GivesTheCommandLineOfItsChoices) {
    struct Case {
        const char* what;
        QStringList given;                         // with --prepare
        // Null when the form is left as it opens.
        std::function<void(SessionForm&)> choose;  // what the teacher changes
        QStringList options;
    };
    // The expected lists fix the order too: date, seed, day steps, then zoom or full screen. With
    // no options given, the form still spells out seed 0, day steps and zoom 1.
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
             // The time is in UTC so that 22:30 reaches the options as 22:30 in any time zone.
             form.Instant()->setDateTime(QDateTime(QDate(2026, 4, 2), QTime(22, 30), Qt::UTC));
             // 2^32 - 1, the largest 32-bit unsigned value, must pass through the text field
             // unchanged.
             form.Seed()->setText(QStringLiteral("4294967295"));
             // Full screen is the last entry; counting from the end keeps this right if zoom
             // levels are added before it.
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
        // A new form for each case, so no choice carries over to the next.
        SessionForm form(given, kNow);
        if (c.choose) {
            c.choose(form);
        }
        EXPECT_EQ(form.Options(), c.options);
        EXPECT_TRUE(form.StartButton()->isEnabled());
        const StartDecision started = Parse(form.Options());
        EXPECT_EQ(started.action, StartDecision::Action::kRun);
        EXPECT_FALSE(started.front_end.prepare) << "the simulator itself, not the form again";
        // Real time has no option of its own: it is the absence of --day-steps, so the parsed flag
        // must follow the box in both directions.
        EXPECT_EQ(started.session.day_steps, form.DaySteps()->isChecked());
    }
}

TEST(SessionFormTest, ProposesTonightAtNineWhenNoInstantIsGiven) {
    SessionForm form(Parse({"--prepare"}), kNow);
    EXPECT_FALSE(form.ChosenInstant()->isChecked());
    EXPECT_FALSE(form.Instant()->isEnabled());
    // The date is kNow's and the hour is fixed: 10:17:05 on 12 March gives 21:00 the same day,
    // already filled in while the field is disabled.
    EXPECT_EQ(form.Instant()->dateTime(), QDateTime(QDate(2026, 3, 12), QTime(21, 0), Qt::UTC));
}

TEST(SessionFormTest, ABadSeedIsSaidAndCannotStart) {
    SessionForm form(Parse({"--prepare"}), kNow);
    form.Seed()->setText(QStringLiteral("deux"));
    EXPECT_FALSE(form.StartButton()->isEnabled());
    EXPECT_TRUE(form.Problem().contains(QStringLiteral("«\u00a0deux\u00a0» n'est pas une graine")))
        << form.Problem().toStdString();
    // A good seed must both enable the button and clear the message, without a new form.
    form.Seed()->setText(QStringLiteral("7"));
    EXPECT_TRUE(form.StartButton()->isEnabled());
    EXPECT_TRUE(form.Problem().isEmpty());
}

// What the jupiter-ephem program prints for `arguments`.
QByteArray EphemProgramOutput(const QStringList& arguments) {
    // ASSERT macros need a function returning void, so failures here are EXPECTs and the caller
    // still gets whatever was printed.
    QProcess program;
    program.start(QStringLiteral(JUPITER_EPHEM_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return program.readAllStandardOutput();
}

// Hidden and system entries are listed as well, so a leftover temporary file with a dotted name
// would show up in the comparison.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A form ready to save a kit, with instant and seed given, whose folder dialog is replaced by a
// fixed answer and a count of the times it was asked.
struct KitForm {
    SessionForm form{Parse({"--prepare", "--date", "2026-03-20 21:00", "--seed", "2"}), kNow};
    int folder_choices = 0;

    explicit KitForm(const QString& folder) {
        // The lambda holds this object's address, so a KitForm must stay where it was built for as
        // long as its form can be clicked.
        form.SetFolderChooser([this, folder](QWidget*) {
            ++folder_choices;
            return folder;
        });
    }
};

// Two groups, seeds 2 and 3: every file byte for byte what the program
// prints for the same instant, nights and seed, and nothing else left in the
// folder.
TEST(SessionKitTest, SavesEachGroupsFilesAsJupiterEphemPrintsThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KitForm kit(folder.path());
    kit.form.Groups()->setValue(2);
    kit.form.Nights()->setValue(33);
    ASSERT_TRUE(kit.form.KitButton()->isEnabled()) << kit.form.KitProblem().toStdString();
    kit.form.KitButton()->click();
    EXPECT_EQ(kit.folder_choices, 1);
    // Two groups of five files each make 10.
    EXPECT_TRUE(kit.form.KitOutcomeText()->text().startsWith(QStringLiteral("10\u00a0fichiers")))
        << kit.form.KitOutcomeText()->text().toStdString();

    // Group 1 takes the form's seed, 2, and group 2 the next one, 3. The text table is the
    // program's output when no format is named.
    const struct {
        const char* name;
        QStringList arguments;
    } expected[] = {
        {"groupe-1-tableau.txt", {"--seed", "2"}},
        {"groupe-1-tableau.csv", {"--seed", "2", "--format", "csv", "--decimal-comma"}},
        {"groupe-1-graphique.svg", {"--seed", "2", "--format", "svg"}},
        {"groupe-1-fiche.svg", {"--seed", "2", "--format", "fiche"}},
        {"groupe-1-corrige.svg", {"--seed", "2", "--format", "solution"}},
        {"groupe-2-tableau.txt", {"--seed", "3"}},
        {"groupe-2-tableau.csv", {"--seed", "3", "--format", "csv", "--decimal-comma"}},
        {"groupe-2-graphique.svg", {"--seed", "3", "--format", "svg"}},
        {"groupe-2-fiche.svg", {"--seed", "3", "--format", "fiche"}},
        {"groupe-2-corrige.svg", {"--seed", "3", "--format", "solution"}},
    };
    QStringList names;
    for (const auto& file : expected) {
        SCOPED_TRACE(file.name);
        names << QString::fromUtf8(file.name);
        QFile saved(folder.filePath(QString::fromUtf8(file.name)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray content = saved.readAll();
        // For the first file the whole command is --from "2026-03-20 21:00" --count 33 --step 1d
        // --seed 2. The file is opened without text mode, so line endings are compared as well.
        EXPECT_EQ(content, EphemProgramOutput(QStringList{"--from", "2026-03-20 21:00", "--count",
                                                          "33", "--step", "1d"} +
                                              file.arguments));
    }
    // FilesIn sorts by name, while the table above goes by kind of file.
    names.sort();
    EXPECT_EQ(FilesIn(folder.path()), names);
    QFile csv(folder.filePath(QStringLiteral("groupe-1-tableau.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains(";")) << "the CSV for a French spreadsheet";
}

// A folder that cannot take the kit is refused in French, and nothing is
// left behind; a cancelled choice does nothing.
TEST(SessionKitTest, RefusesAFolderItCannotWriteIn) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString plain_file = scratch.filePath(QStringLiteral("un-fichier"));
    QFile made(plain_file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const struct {
        const char* what;
        QString folder;
        const char* said;
    } cases[] = {
        {"a folder that is not there", scratch.filePath(QStringLiteral("absent")), "n'existe pas"},
        {"a file, not a folder", plain_file, "n'existe pas"},
        // Not writable whoever runs the test, root included.
        {"a folder of the system", QStringLiteral("/proc"), "Impossible d'écrire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitForm kit(c.folder);
        kit.form.KitButton()->click();
        const QString said = kit.form.KitOutcomeText()->text();
        // The message must give the reason and also say that nothing was saved.
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("rien n'a été enregistré"))) << said.toStdString();
    }
    EXPECT_EQ(FilesIn(scratch.path()), QStringList{QStringLiteral("un-fichier")});

    // An empty path is what a cancelled dialog returns. The braces matter: with parentheses this
    // line would declare a function.
    KitForm cancelled{QString()};
    cancelled.form.KitButton()->click();
    EXPECT_EQ(cancelled.folder_choices, 1);
    EXPECT_TRUE(cancelled.form.KitOutcomeText()->text().isEmpty());
}

// The kit follows the groups' simulators: the same instant, and one seed per
// group within the seeds there are.
TEST(SessionKitTest, NeedsTheStartInstantAndSeedsForEveryGroup) {
    // Group g uses the first seed plus g - 1. From 4294967294, two groups end exactly on the last
    // seed, 4294967295; starting one higher, the second group would need 4294967296, which does
    // not fit.
    const struct {
        const char* what;
        QStringList given;
        int groups;
        const char* said;  // nullptr: the kit can be saved
    } cases[] = {
        {"the instant and seeds",
         {"--date", "2026-03-20 21:00", "--seed", "4294967294"},
         2,
         nullptr},
        {"no instant chosen", {"--seed", "2"}, 1, "choisir l'instant de départ"},
        {"seeds beyond the last",
         {"--date", "2026-03-20 21:00", "--seed", "4294967295"},
         2,
         "dépassent la dernière graine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionForm form(Parse(QStringList{QStringLiteral("--prepare")} + c.given), kNow);
        int chosen = 0;
        form.SetFolderChooser([&chosen](QWidget*) {
            ++chosen;
            return QString();
        });
        form.Groups()->setValue(c.groups);
        // The button must be enabled exactly when the case expects no message.
        EXPECT_EQ(form.KitButton()->isEnabled(), c.said == nullptr);
        if (c.said) {
            EXPECT_TRUE(form.KitProblem().contains(QString::fromUtf8(c.said)))
                << form.KitProblem().toStdString();
            // Qt ignores click() on a disabled button, so the chooser's count must stay at zero.
            form.KitButton()->click();
            EXPECT_EQ(chosen, 0) << "no folder asked for";
        }
    }
}

}  // namespace
}  // namespace simulator
