// SPDX-License-Identifier: GPL-3.0-or-later
// "?" always opens a help: the desktop's application for jupiter.doc, or,
// when the desktop cannot show it, the same document inside the program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

#include "app/desktop_applications.h"
#include "app/help_window.h"
#include "app/texts.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

// A folder of stand-ins for the desktop's opener, made the whole PATH while
// the test runs.
class OpenerFolder {
  public:
    // The old PATH is read in the initializer list, before the body overwrites it. With this
    // folder as the whole PATH, no opener installed on the machine can be found by mistake.
    OpenerFolder() : previous_path_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toLocal8Bit()); }
    // The body runs before the members are destroyed, so PATH is back before the temporary folder
    // is deleted, also when a failed ASSERT leaves the test early.
    ~OpenerFolder() { qputenv("PATH", previous_path_); }

    // An opener whose body is `script` (a test stand-in run by /bin/sh).
    void AddOpener(const QString& name, const QString& script) {
        QFile file(QDir(dir_.path()).filePath(name));
        // A failed ASSERT returns from this method only, which must therefore return void; the
        // calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        // Closed before anything starts it: Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        // Without the execute permission the script could not be started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_path_;
};

// Writes the smallest RTF text under the help document's name, so that content and name point to
// different types. The file is closed, and so flushed, when the function returns; `dir` must
// outlive every use of the path.
QString WriteDocument(const QTemporaryDir& dir) {
    const QString path = QDir(dir.path()).filePath(texts::kHelpDocument);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("{\\rtf1 }");
    return path;
}

// The help window's text, and its tables as rows of cell texts.
QString PlainText(const HelpWindow& help) {
    return help.browser()->document()->toPlainText();
}
std::vector<QStringList> Tables(const HelpWindow& help) {
    std::vector<QStringList> tables;
    QTextDocument* document = help.browser()->document();
    // The walk goes through all blocks in document order, those inside table cells included, so
    // the tables come out in the order in which they are read.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable* table = cursor.currentTable();
        // Every cell has a block of its own, so one table is met many times. Only the block in its
        // top-left cell is let through, which lists the table once; this relies on that cell
        // holding a single paragraph.
        if (table == nullptr || table->cellAt(cursor).row() != 0 ||
            table->cellAt(cursor).column() != 0) {
            continue;
        }
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                // The cursor starts at the cell's beginning and is moved to its end with the
                // anchor kept, which selects the cell's text and nothing of its neighbours.
                QTextCursor from = cell.firstCursorPosition();
                from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << from.selectedText();
            }
            // One string per row makes the comparisons short: the cells 0, 20/3/2026, 165 and 23,6
            // become "0|20/3/2026|165|23,6".
            rows << cells.join(QLatin1Char('|'));
        }
        tables.push_back(rows);
    }
    return tables;
}

using HelpTest = WindowTest;

// A desktop whose MIME database has an application for every document.
const ApplicationLookup kDesktopWithApplication = [](const QString&) { return true; };

// The desktop's MIME database made of the files of a test: the
// freedesktop.org folders under one temporary folder, for the test's time.
class MimeDatabaseFolder {
  public:
    MimeDatabaseFolder() {
        // The types themselves stay the system's: Qt reads them from the
        // data folders too.
        const QString types =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                   QStandardPaths::LocateDirectory);
        // The link's parent folder has to exist first. The other folders named below are made by
        // Write when a test puts a file there.
        QDir().mkpath(Path(QStringLiteral("usr/share")));
        QFile::link(types, Path(QStringLiteral("usr/share/mime")));
        // The old values are taken before the first qputenv. The flag is kept beside the value
        // because qgetenv returns an empty array both for an unset variable and for an empty one.
        for (const char* name : kVariables) {
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        }
        // These four stand for the user's settings, the system's settings, the user's data and the
        // system's data, in that order, so the machine's own lists are out of reach.
        qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", Path(QStringLiteral("etc/xdg")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", Path(QStringLiteral("usr/share")).toLocal8Bit());
        // A colon-separated list of desktop names. In lower case each can prefix a list's file
        // name, so "GNOME" is what makes gnome-mimeapps.list count.
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    }
    ~MimeDatabaseFolder() {
        for (const Saved& variable : saved_) {
            // A variable that was unset is removed again; putting back its empty value would leave
            // it defined for the tests that follow.
            if (variable.was_set) {
                qputenv(variable.name, variable.value);
            } else {
                qunsetenv(variable.name);
            }
        }
    }
    QString Path(const QString& relative) const { return QDir(root_.path()).filePath(relative); }
    // Takes a path relative to the temporary root and makes the folders above the file as needed.
    // The file is closed on return, so a lookup made afterwards reads the full content.
    void Write(const QString& relative, const QByteArray& content) {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

  private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                                 "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                                 "XDG_CURRENT_DESKTOP"};
    struct Saved {
        const char* name;
        bool was_set;
        QByteArray value;
    };
    QTemporaryDir root_;
    std::vector<Saved> saved_;
};

TEST_F(HelpTest, DesktopFailureOpensTheSameHelpInsideTheProgram) {
    Start(kNightJupiterUp);
    ui().N1->trigger();
    ASSERT_EQ(shell.documents.size(), 1u);
    EXPECT_EQ(form->BuiltInHelp(), nullptr) << "the desktop is asked first";

    // The fake shell keeps the failure callback of each request; calling the first one plays a
    // desktop that reports it could not show the document.
    shell.failures[0]();
    HelpWindow* help = form->BuiltInHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), QString(texts::kHelpWindowTitle));
    EXPECT_TRUE(boxes.shown.empty());
    const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // One pixel of tolerance, because the centre of a rectangle with an even side is rounded to a
    // whole pixel.
    EXPECT_LE((help->frameGeometry().center() - screen_centre).manhattanLength(), 1)
        << "the help stands in the middle of the screen, like the simulator's window";

    // A second failure brings back the same window, not another one.
    help->close();
    ui().N1->trigger();
    shell.failures[1]();
    EXPECT_EQ(form->BuiltInHelp(), help);
    EXPECT_TRUE(help->isVisible());
    // The help is a window of its own and still a child of the form, so a second instance would be
    // counted here.
    EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);
}

TEST_F(HelpTest, BuiltInHelpReadsLikeTheDocument) {
    HelpWindow help;
    const QString text = PlainText(help);
    // The title, a heading of each part and the worked example.
    for (const char* heading :
         {"Mesure de la masse de Jupiter (Simulateur)", "1. Ce que montre l'écran",
          "2. Les commandes", "3. Mesurer la masse de Jupiter", "4. Un exemple complet",
          "5. Les simplifications du simulateur (pour le professeur)",
          "6. Préparer une séance (pour le professeur)", "7. Où trouver ce document"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    }
    // These three checks look for marks of the source text that were copied through instead of
    // being turned into formatting.
    EXPECT_FALSE(text.contains(QLatin1Char('~'))) << "no-break spaces are spaces, not markup";
    EXPECT_FALSE(text.contains(QStringLiteral("**")));
    EXPECT_FALSE(text.contains(QStringLiteral("^{")));

    // The worked example is a real table, row for row as in the source.
    const std::vector<QStringList> tables = Tables(help);
    // Found by its header row, so the example may move among the tables. value(0) gives an empty
    // string for a table without rows, where an index would be out of range.
    const auto example = std::find_if(tables.begin(), tables.end(), [](const QStringList& rows) {
        return rows.value(0).startsWith(QStringLiteral("Pas|Date|Callisto (pixels)"));
    });
    ASSERT_NE(example, tables.end());
    // One header and 33 steps make 34 rows, so step n is at index n + 1: index 1 holds step 0 and
    // index 4 holds step 3.
    EXPECT_EQ(example->size(), 34) << "a header and steps 0 to 32";
    EXPECT_EQ(example->value(1), QStringLiteral("0|20/3/2026|165|23,6"));
    EXPECT_EQ(example->value(4), QStringLiteral("3|23/3/2026|mauvais temps|–"));

    // Headings are headings (larger and bold), not plain paragraphs.
    QTextDocument* document = help.browser()->document();
    int headings = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Qt gives ordinary paragraphs heading level 0, so anything above it is a heading.
        headings += block.blockFormat().headingLevel() > 0 ? 1 : 0;
    }
    EXPECT_GE(headings, 20);

    // Resizable, unlike the simulator's window.
    EXPECT_NE(help.minimumSize(), help.maximumSize());
    help.resize(500, 400);
    help.resize(900, 700);
    EXPECT_EQ(help.size(), QSize(900, 700));
}

// The desktop's own opener behind the seam: each way it can fail brings the
// built-in help within the wait, and an opener that works does not.
TEST(QtDesktopShellTest, EachFailureOfTheOpenerIsReported) {
    struct Case {
        const char* what;
        const char* opener;  // script body; null: no opener on PATH
        // Whether the document exists; when it does not, the shell is still given the path where
        // it would be.
        bool document;
        // Whether the failure callback is expected, exactly once, or not at all.
        bool fails;
    };
    // The failures differ in kind: a non-zero exit code, an end by a signal ($$ is the script's
    // own process) and a file that is found on PATH but has no interpreter to run it. In the last
    // case the opener keeps running, and that counts as a document shown. It calls /bin/sleep by
    // its full path because PATH holds only the test's folder.
    const Case cases[] = {
        {"no document", "#!/bin/sh\nexit 0\n", false, true},
        {"no opener on PATH", nullptr, true, true},
        {"no application for the type", "#!/bin/sh\nexit 3\n", true, true},
        {"the opener fails", "#!/bin/sh\nexit 4\n", true, true},
        {"the opener crashes", "#!/bin/sh\nkill -9 $$\n", true, true},
        {"the opener cannot start", "#!/nonexistent/interpreter\n", true, true},
        {"the document is shown", "#!/bin/sh\nexit 0\n", true, false},
        {"the application runs on", "#!/bin/sh\nexec /bin/sleep 30\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir documents;
        const QString path = c.document ? WriteDocument(documents)
                                        : QDir(documents.path()).filePath(texts::kHelpDocument);
        OpenerFolder folder;
        if (c.opener) {
            folder.AddOpener(QStringLiteral("xdg-open"), QString::fromUtf8(c.opener));
        }
        // The lookup that accepts every document lets the request reach the opener whatever
        // applications this machine has.
        QtDesktopShell shell(QStringLiteral("xdg-open"), kOpenerWaitMs, kDesktopWithApplication);
        int failures = 0;
        shell.OpenDocument(path, [&failures] { ++failures; });
        // Even a failure known at once, such as a missing document, has to come through the event
        // loop, after OpenDocument has returned.
        EXPECT_EQ(failures, 0) << "never reported from inside the request";
        if (c.fails) {
            QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 2 * kOpenerWaitMs);
        }
        // Waits until the request is settled. For the cases that must not fail this is what gives
        // a wrong report the time to arrive before the count is checked.
        QTRY_COMPARE_WITH_TIMEOUT(shell.PendingRequests(), 0, 2 * kOpenerWaitMs);
        QApplication::processEvents();
        // Compared with exactly 1, so that an opener whose end is noticed in two ways is not
        // reported twice.
        EXPECT_EQ(failures, c.fails ? 1 : 0);
    }
}

TEST(QtDesktopShellTest, OpenerGetsTheDocumentAsItsOneArgument) {
    QTemporaryDir documents;
    const QString path = WriteDocument(documents);
    OpenerFolder folder;
    const QString record = folder.Path(QStringLiteral("arguments"));
    // The script writes the number of its arguments, then each on a line of its own. A path split
    // at a space would give a count above 1. printf is built into the shell, so it needs no PATH.
    folder.AddOpener(
        QStringLiteral("xdg-open"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(record));
    QtDesktopShell shell(QStringLiteral("xdg-open"), kOpenerWaitMs, kDesktopWithApplication);
    bool failed = false;
    shell.OpenDocument(path, [&failed] { failed = true; });
    // The record is read only once the request has ended, when the script has finished writing.
    QTRY_COMPARE_WITH_TIMEOUT(shell.PendingRequests(), 0, 2 * kOpenerWaitMs);
    EXPECT_FALSE(failed);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("1\n") + path + QLatin1Char('\n'));
}

TEST(DesktopApplicationsTest, TheHelpDocumentIsRtfByItsContentAndWordByItsName) {
    QTemporaryDir documents;
    // The content "{\rtf1 }" gives the RTF type and the ending of the name gives the Word type;
    // both have to be in the list, since an application may be registered for either.
    const QStringList types = DocumentTypes(WriteDocument(documents));
    EXPECT_TRUE(types.contains(QStringLiteral("text/rtf"))) << types.join(' ').toStdString();
    EXPECT_TRUE(types.contains(QStringLiteral("application/msword")));
}

// An application counts when a list registers it for the type, its desktop
// entry is installed and no list removes it.
TEST(DesktopApplicationsTest, RegisteredInstalledAndNotRemoved) {
    const QByteArray kEntry = "[Desktop Entry]\nType=Application\nName=Writer\nExec=writer %f\n";
    struct File {
        // Relative to the root of the MimeDatabaseFolder that the case is run in.
        const char* path;
        QByteArray content;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        bool has_application;
    };
    // The document has two types, so an entry for text/rtf or for application/msword is enough,
    // while one for text/plain is not. An entry's name is its path below "applications" with
    // dashes for slashes: office-writer.desktop is found as office/writer.desktop. The files are
    // spread over the user's and the system's folders to cover the places a list or an entry can
    // be in.
    const Case cases[] = {
        {"nothing registered", {}, false},
        {"in the system's cache",
         {{"usr/share/applications/mimeinfo.cache", "[MIME Cache]\ntext/rtf=writer.desktop;\n"},
          {"usr/share/applications/writer.desktop", kEntry}},
         true},
        {"in the cache, but not installed",
         {{"usr/share/applications/mimeinfo.cache", "[MIME Cache]\ntext/rtf=writer.desktop;\n"}},
         false},
        {"in the cache, removed by the user",
         {{"usr/share/applications/mimeinfo.cache", "[MIME Cache]\ntext/rtf=writer.desktop;\n"},
          {"usr/share/applications/writer.desktop", kEntry},
          {"config/mimeapps.list", "[Removed Associations]\ntext/rtf=writer.desktop;\n"}},
         false},
        {"the user's default for the type of the name",
         {{"config/mimeapps.list", "[Default Applications]\napplication/msword=writer.desktop\n"},
          {"data/applications/writer.desktop", kEntry}},
         true},
        {"the desktop's own list",
         {{"etc/xdg/gnome-mimeapps.list",
           "[Default Applications]\ntext/rtf=office-writer.desktop\n"},
          {"usr/share/applications/office/writer.desktop", kEntry}},
         true},
        {"an added association",
         {{"usr/share/applications/mimeapps.list",
           "[Added Associations]\ntext/rtf=writer.desktop;\n"},
          {"usr/share/applications/writer.desktop", kEntry}},
         true},
        {"only a text editor, for plain text",
         {{"usr/share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=writer.desktop;\n"},
          {"usr/share/applications/writer.desktop", kEntry}},
         false},
    };
    QTemporaryDir documents;
    const QString document = WriteDocument(documents);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case and undone at the end of the round, so no list or entry of one
        // case is seen by the next.
        MimeDatabaseFolder desktop;
        for (const File& file : c.files) {
            desktop.Write(QString::fromUtf8(file.path), file.content);
        }
        EXPECT_EQ(DesktopHasApplicationFor(document), c.has_application);
    }
}

// With no application for the document, the desktop's opener is not even
// started: the built-in help comes at once.
TEST(QtDesktopShellTest, NoApplicationForTheTypeStartsNoOpener) {
    QTemporaryDir documents;
    const QString path = WriteDocument(documents);
    OpenerFolder folder;
    const QString record = folder.Path(QStringLiteral("started"));
    folder.AddOpener(QStringLiteral("xdg-open"),
                     QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 0\n").arg(record));
    // Nothing is written into it, so no application is registered for any type.
    MimeDatabaseFolder desktop;
    // Built with its defaults, unlike in the tests above, so that the real lookup in the MIME
    // database decides.
    QtDesktopShell shell;
    int failures = 0;
    shell.OpenDocument(path, [&failures] { ++failures; });
    // Checked straight after the call: a started opener would still be pending here. The failure
    // itself comes later, through the event loop.
    EXPECT_EQ(shell.PendingRequests(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, kOpenerWaitMs);
    EXPECT_FALSE(QFileInfo::exists(record)) << "the opener was started";
}

// The window on the real desktop seam: "?" shows the built-in help when no
// opener is on PATH, and when the document has been removed.
class HelpOnThisDesktopTest : public WindowTest {
  protected:
    QtDesktopShell real_shell;

    // Does the work of Start with the real shell in place of the fake one; the clock and the
    // message boxes stay fakes.
    void StartOnRealShell() {
        clock.Set(2023, 12, 15, 21, 0, 0);
        form = std::make_unique<TForm1>(state, clock, boxes, real_shell);
    }
    // The help document is looked for in the working directory, which belongs to the whole
    // process. It is therefore changed only around the menu command and put back at once, or later
    // tests would run in a deleted folder.
    void ChooseHelpIn(const QString& working_dir) {
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(working_dir));
        ui().N1->trigger();
        QDir::setCurrent(previous);
    }
};

TEST_F(HelpOnThisDesktopTest, NoOpenerOnThePath) {
    QTemporaryDir work;
    // The document is there, so its absence cannot be what brings up the built-in help.
    WriteDocument(work);
    OpenerFolder empty_path;
    StartOnRealShell();
    ChooseHelpIn(work.path());
    // The pointer is tested first because it stays null until the help is opened for the first
    // time.
    QTRY_VERIFY_WITH_TIMEOUT(form->BuiltInHelp() && form->BuiltInHelp()->isVisible(),
                             2 * kOpenerWaitMs);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HelpOnThisDesktopTest, DocumentRemoved) {
    QTemporaryDir work;
    // WriteDocument is used for the path it returns; the file is gone again before the window
    // starts.
    QFile::remove(WriteDocument(work));
    // With the working folder's copy missing, an installed copy may be chosen instead. The opener
    // would then be given a document that exists, and this test would have nothing to show.
    if (HelpDocumentPath(work.path(), QStringLiteral(JUPITER_TEST_DATA_DIR)) !=
        QDir(work.path()).filePath(texts::kHelpDocument)) {
        GTEST_SKIP() << "an installed jupiter.doc stands in for the removed one";
    }
    OpenerFolder folder;
    // This opener would report success, so its exit code cannot be the reason for the built-in
    // help.
    folder.AddOpener(QStringLiteral("xdg-open"), QStringLiteral("#!/bin/sh\nexit 0\n"));
    StartOnRealShell();
    ChooseHelpIn(work.path());
    QTRY_VERIFY_WITH_TIMEOUT(form->BuiltInHelp() && form->BuiltInHelp()->isVisible(),
                             2 * kOpenerWaitMs);
}

// Escape closes the help, wherever the focus is in it; other keys stay the
// text's.
TEST_F(HelpTest, EscapeClosesTheHelp) {
    Start(kNightJupiterUp);
    form->ShowBuiltInHelp();
    HelpWindow* help = form->BuiltInHelp();
    ASSERT_TRUE(help->isVisible());
    // The keys go to the browser inside the window, where the focus usually is, not to the window
    // itself.
    QTest::keyClick(help->browser(), Qt::Key_PageDown);
    EXPECT_TRUE(help->isVisible());
    // Escape together with a modifier is another key combination and must leave the window open.
    QTest::keyClick(help->browser(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(form->BuiltInHelp(), help) << "closing only hides it";
}

// "Imprimer…" asks the print dialog, which stands in here for the user
// choosing a PDF file, and prints the whole help there on A4; a cancelled
// dialog prints nothing.
TEST_F(HelpTest, PrintsTheHelpWhereThePrintDialogSays) {
    HelpWindow help;
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("aide.pdf"));
    int asked = 0;
    bool accept = false;
    help.SetPrintDialog([&](QWidget* parent, QPrinter& printer) {
        ++asked;
        EXPECT_EQ(parent, &help);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return accept;
    });
    auto* button = help.findChild<QPushButton*>(QStringLiteral("HelpPrint"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString(texts::kHelpPrint));

    button->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelled";

    accept = true;
    button->click();
    EXPECT_EQ(asked, 2);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Several pages: the whole document, not the visible part.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2) << bytes.size();
}

}  // namespace
}  // namespace simulator::testing_support
