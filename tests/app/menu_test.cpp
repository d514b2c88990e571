// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/texts.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

// The tests act on the window through its menu actions, mouse clicks and public handlers, then
// read what came of it from two recorders: `boxes.shown` for message boxes, `shell` for documents
// and addresses handed to the desktop. Start comes before a test's first use of `form` or `ui()`.
class MenuTest : public WindowTest {
  protected:
    // Shows the window, lets it be activated, and runs the queued handlers.
    void ShowAndActivate() {
        form->show();
        form->activateWindow();
        // Activation comes from the window system some time after the request, so wait up to a
        // second for it. A failure leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 1000));
        QApplication::processEvents();
    }
};

TEST_F(MenuTest, FirstActivationTellsWhyNothingCanBeSeenOnce) {
    struct Case {
        Instant at;
        const char* message;
    };
    const Case cases[] = {
        {kDayJupiterUp, "Il fait Jour... Observation Impossible !"},
        {kNightJupiterDown, "JUPITER est sous l\"horizon !"},
        {kDayJupiterDown,
         "Il fait jour... Et en plus Jupiter est sous l\"horizon...     Observation Impossible !"},
        {kNightJupiterUp, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.year << "-" << c.at.month << " " << c.at.hour);
        // All four cases run in one test and share the fixture, so the recorded boxes and the
        // state are reset here; otherwise the count of one below would include earlier cases.
        boxes.shown.clear();
        state = SimulatorState();
        Start(c.at);
        // Start alone shows nothing: the message waits for the first activation.
        EXPECT_TRUE(boxes.shown.empty());
        ShowAndActivate();
        // A null message stands for the night with Jupiter up, when no box may appear.
        if (c.message) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].kind, "plain");
            EXPECT_EQ(boxes.shown[0].text, c.message);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        // Coming back to the window does not repeat the message.
        QEvent deactivate(QEvent::WindowDeactivate);
        // The events are sent straight to the form, so this part does not depend on the window
        // manager's focus.
        QApplication::sendEvent(form.get(), &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
        QApplication::processEvents();
        // The list has not been cleared since the first activation, so a repeated message would
        // make it 2, or 1 in the silent case.
        EXPECT_EQ(boxes.shown.size(), c.message ? 1u : 0u);
        form->hide();
    }
}

TEST_F(MenuTest, AboutBoxCreditsTheProgram) {
    Start(kNightJupiterUp);
    ui().Apropos1->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "information");
    const QStringList lines = boxes.shown[0].text.split(QChar('\r'));
    EXPECT_TRUE(lines[0].startsWith("Jupiter  (Simulateur)"));
    EXPECT_FALSE(boxes.shown[0].text.contains('\n'));
    EXPECT_GE(lines.size(), 3);
    // Two '\r' in a row leave an empty string in the split: "a\r\rb" gives "a", "" and "b".
    EXPECT_TRUE(lines.contains(QString())) << "groups of credits are set apart by empty lines";
}

TEST_F(MenuTest, HelpOpensTheWorkingDirectorysDocumentFirst) {
    QTemporaryDir work, installed;
    ASSERT_TRUE(work.isValid() && installed.isValid());
    const QString work_doc = QDir(work.path()).filePath("jupiter.doc");
    const QString installed_doc = QDir(installed.path()).filePath("jupiter.doc");

    // Only the installed copy, then both, then neither.
    QFile(installed_doc).open(QIODevice::WriteOnly);
    // Opening for writing creates an empty file, closed again when the temporary QFile goes; its
    // presence alone decides the choice.
    EXPECT_EQ(HelpDocumentPath(work.path(), installed.path()), installed_doc);
    QFile(work_doc).open(QIODevice::WriteOnly);
    EXPECT_EQ(HelpDocumentPath(work.path(), installed.path()), work_doc);
    QFile::remove(work_doc);
    QFile::remove(installed_doc);
    // With neither file there, the working directory's path still comes back, so a returned path
    // does not prove that the document exists.
    EXPECT_EQ(HelpDocumentPath(work.path(), installed.path()), work_doc);
    EXPECT_EQ(HelpDocumentPath(work.path(), QString()), work_doc);

    // The menu command hands the document to the desktop, with no message.
    Start(kNightJupiterUp);
    const QString previous = QDir::currentPath();
    QFile(work_doc).open(QIODevice::WriteOnly);
    // The current directory belongs to the whole process. It is restored right after the trigger,
    // before the next assertion can end the test.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    ui().N1->trigger();
    QDir::setCurrent(previous);
    ASSERT_EQ(shell.documents.size(), 1u);
    // Canonical paths resolve symbolic links, through which a temporary directory may be reached,
    // so that two spellings of one file compare equal.
    EXPECT_EQ(QFileInfo(shell.documents[0]).canonicalFilePath(),
              QFileInfo(work_doc).canonicalFilePath());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form->BuiltInHelp(), nullptr) << "the desktop has not failed";
}

TEST_F(MenuTest, WebLinkAddsTheSchemeOnlyWhereItIsMissing) {
    struct Case {
        const char* given;
        const char* opened;
    };
    const Case cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"HTTP://WWW.EXAMPLE.ORG", "HTTP://WWW.EXAMPLE.ORG"},
        {"voir http://example.org", "voir http://example.org"},
        {"https://example.org/page", "https://example.org/page"},
        {"HtTpS://example.org", "HtTpS://example.org"},
        {"Example.Org/Page", "http://Example.Org/Page"},
    };
    Start(kNightJupiterUp);
    for (const Case& c : cases) {
        shell.addresses.clear();
        EXPECT_TRUE(form->OpenWebLink(c.given));
        ASSERT_EQ(shell.addresses.size(), 1u);
        EXPECT_EQ(shell.addresses[0], c.opened);
    }
    // When the desktop refuses the address, the caller learns it from the return value.
    shell.accepts = false;
    EXPECT_FALSE(form->OpenWebLink("example.org"));
    EXPECT_EQ(WebLinkAddress(QString(300, 'a')).size(), 255);
}

TEST_F(MenuTest, LogoClickOpensTheMakersPage) {
    Start(kNightJupiterUp);
    form->show();
    EXPECT_EQ(ui().Image2->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(ui().Image2, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(shell.addresses.size(), 1u);
    EXPECT_EQ(shell.addresses[0], "http://" + texts::kMakerPage);
    EXPECT_TRUE(boxes.shown.empty());
    // Jupiter's picture lets clicks through to the field beneath.
    EXPECT_TRUE(ui().Image1->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(MenuTest, QuitClosesTheWindowAtOnceEvenWhileTiming) {
    Start(kNightJupiterUp);
    form->show();
    // Day-step mode leaves Timer2, Timer3 and Timer4 running, so the window has to close with
    // timers active and without asking for confirmation.
    form->Button6Click();
    form->N1jourpas1Click();
    ui().Quitter1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace simulator::testing_support
