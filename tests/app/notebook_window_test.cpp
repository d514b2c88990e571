// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's window on the simulator's: the menu command, the rows the
// machine's day steps give, the pupil's cells and their conversions, the
// chronometer's button, the plot under the pupil's sinusoid, the stored
// notebook, and export and import through stand-in file dialogs.
#include "app/notebook_window.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"

namespace simulator {
namespace {

namespace nb = notebook;
using testing_support::WindowTest;

class FakeFiles final : public NotebookFiles {
  public:
    QString save_path;
    QString open_path;
    bool confirms = true;
    QStringList told;
    QString SavePath(QWidget*, const QString&) override { return save_path; }
    QString OpenPath(QWidget*) override { return open_path; }
    bool Confirm(QWidget*, const QString&) override { return confirms; }
    void Tell(QWidget*, const QString& text) override { told << text; }
};

class NotebookWindowTest : public WindowTest {
  protected:
    FakeFiles files;
    QTemporaryDir scratch;
    QByteArray data_home = qgetenv("XDG_DATA_HOME");

    // The user's data folder, one of this test's own.
    void SetUp() override {
        qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("donnees")).toUtf8());
        state.Weather.set_seed(0);
        Start({2026, 3, 20, 21, 0, 0});
        form->N1jourpas1Click();
        form->Timer2Timer();
        form->Timer3->timeout({});
    }
    void TearDown() override {
        data_home.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", data_home);
    }

    NotebookWindow* Notebook() {
        auto* window = form->findChild<NotebookWindow*>();
        window->UseFiles(files);
        return window;
    }
    QAction* Command() {
        for (QAction* action : form->menuBar()->actions()) {
            if (action->text() == QString::fromUtf8("Relevé des mesures")) {
                return action;
            }
        }
        return nullptr;
    }
    // Nights of " + 1 jour", the field's tick after each as the timer runs it.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock.AdvanceMs(3000);
            ui().Button9->click();
            form->Timer3->timeout({});
        }
    }
    template <typename Widget>
    Widget* Cell(int row, int column) {
        return qobject_cast<Widget*>(Notebook()->table()->cellWidget(row, column));
    }
    QString Text(int row, int column) { return Notebook()->table()->item(row, column)->text(); }
};

TEST_F(NotebookWindowTest, DayStepsFillTheTableAsTheMachineDatesThem) {
    Steps(4);
    ASSERT_EQ(Notebook()->table()->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        // Numbered as the pupils' sheet numbers its nights: 0 is the start.
        EXPECT_EQ(Text(row, 0), QString::number(row));
        EXPECT_EQ(Text(row, 1), QStringLiteral("%1/03/2026").arg(20 + row));
        EXPECT_EQ(Text(row, 2), QStringLiteral("21:00:00"));
    }
    // Seed 0: the third step is a lost night.
    EXPECT_EQ(Text(3, 3), QStringLiteral("mauvais temps"));
    EXPECT_FALSE(Cell<QLineEdit>(3, 5)->isEnabled());
    EXPECT_EQ(Text(2, 3), QStringLiteral("oui"));
    EXPECT_TRUE(Cell<QLineEdit>(2, 5)->isEnabled());
}

TEST_F(NotebookWindowTest, TheCellsGoToTheNotebookWithTheirConversionBeside) {
    Steps(2);
    NotebookWindow* window = Notebook();
    window->satellite()->setCurrentIndex(3);  // IV : Callisto
    Cell<QComboBox>(1, 4)->activated(1);      // est
    Cell<QComboBox>(1, 4)->setCurrentIndex(1);
    Cell<QComboBox>(1, 6)->setCurrentIndex(1);
    Cell<QComboBox>(1, 6)->activated(1);  // pixels
    Cell<QLineEdit>(1, 5)->textEdited(QStringLiteral("35"));
    EXPECT_EQ(Text(1, 8), QStringLiteral("-5"));
    EXPECT_EQ(window->notebook().nights()[1].measures[3],
              (nb::Measure{nb::Side::kEast, nb::Unit::kPixels, 35.0}));

    Cell<QLineEdit>(1, 5)->textEdited(QStringLiteral("trente"));
    EXPECT_EQ(window->notebook().nights()[1].measures[3].distance, 35.0) << "kept";
    EXPECT_FALSE(Cell<QLineEdit>(1, 5)->styleSheet().isEmpty()) << "shown as unread";

    // The chronometer's last reading in one click.
    Cell<QComboBox>(2, 4)->activated(2);  // ouest
    form->Button6Click();
    clock.AdvanceMs(9800);
    form->Button6Click();
    Cell<QPushButton>(2, 7)->click();
    EXPECT_EQ(Cell<QLineEdit>(2, 5)->text(), QStringLiteral("9,8"));
    EXPECT_EQ(Cell<QComboBox>(2, 6)->currentText(), QStringLiteral("secondes"));
    EXPECT_EQ(Text(2, 8), QStringLiteral("7"));

    // Another satellite shows its own cells; coming back shows these again.
    window->satellite()->setCurrentIndex(0);
    EXPECT_EQ(Cell<QLineEdit>(1, 5)->text(), QString());
    window->satellite()->setCurrentIndex(3);
    EXPECT_EQ(Cell<QLineEdit>(1, 5)->text(), QStringLiteral("35"));

    // The plot: the typed points and, once the pupil gives a period, their sinusoid.
    EXPECT_EQ(window->plot()->Current().points.size(), 2u);
    EXPECT_TRUE(window->plot()->Current().sinusoid.empty());
    window->sinusoidField(0)->setValue(20);
    window->sinusoidField(1)->setValue(16.7);
    EXPECT_FALSE(window->plot()->Current().sinusoid.empty());
    window->satellite()->setCurrentIndex(0);
    EXPECT_EQ(window->sinusoidField(1)->value(), 0) << "each satellite its own sinusoid";
}

TEST_F(NotebookWindowTest, KeptFromTheFirstOpeningAndReadAgainByTheNextSession) {
    Steps(1);
    NotebookWindow* window = Notebook();
    const QString stored = window->StoredPath();
    EXPECT_EQ(stored, scratch.filePath(QStringLiteral(
                          "donnees/Jupiter/releves/releve-graine-0-20260320-210000.csv")));
    EXPECT_FALSE(QFile::exists(stored)) << "nothing written before the pupil opens it";
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(form->menuBar()->actions().indexOf(Command()), 4);
    Command()->trigger();
    EXPECT_TRUE(window->isVisible());
    Cell<QComboBox>(1, 4)->activated(2);
    Cell<QLineEdit>(1, 5)->textEdited(QStringLiteral("4,5"));
    EXPECT_EQ(nb::ReadWholeFile(stored.toStdString()), nb::ToCsv(window->notebook()));

    // The same group's simulator again: its notebook goes on.
    const nb::Notebook kept = window->notebook();
    form.reset();
    state = {};
    Start({2026, 3, 20, 21, 0, 0});
    EXPECT_EQ(Notebook()->notebook(), kept);
}

TEST_F(NotebookWindowTest, ExportsAndImportsThroughTheFileDialogs) {
    Steps(3);
    NotebookWindow* window = Notebook();
    Cell<QComboBox>(0, 4)->activated(2);
    Cell<QLineEdit>(0, 5)->textEdited(QStringLiteral("6"));
    files.save_path = scratch.filePath(QStringLiteral("export.csv"));
    window->Export();
    const nb::Notebook exported = window->notebook();
    EXPECT_EQ(nb::ReadWholeFile(files.save_path.toStdString()), nb::ToCsv(exported));

    // A file that is not a notebook: refused in French, nothing changed.
    files.open_path = scratch.filePath(QStringLiteral("autre.csv"));
    ASSERT_EQ(nb::SaveAtomically(files.open_path.toStdString(), "a;b;c\n1;2;3\n"), "");
    Steps(1);
    const nb::Notebook before = window->notebook();
    window->Import();
    ASSERT_EQ(files.told.size(), 1);
    EXPECT_TRUE(files.told[0].contains(QString::fromUtf8("n'est pas un relevé")));
    EXPECT_EQ(window->notebook(), before);
    EXPECT_EQ(window->status()->text(), files.told[0]);

    // The export read back, once the pupil agrees to replace the notebook.
    files.open_path = files.save_path;
    files.confirms = false;
    window->Import();
    EXPECT_EQ(window->notebook(), before);
    files.confirms = true;
    window->Import();
    EXPECT_EQ(window->notebook(), exported);
    EXPECT_EQ(window->table()->rowCount(), 4);
    EXPECT_EQ(Cell<QLineEdit>(0, 5)->text(), QStringLiteral("6"));
}

}  // namespace
}  // namespace simulator
