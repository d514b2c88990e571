// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a real Wayland compositor: a headless weston of its own, on
// a private socket and runtime folder, at the output scale of "--scale=N"
// (1 when absent). What the frame may do to the window (maximise, full
// screen, a new size) must leave the connection alive, and the compositor's
// own screenshot must show the field, Jupiter, the squares and the logo as
// exact blocks of N × N device pixels. Exits with 77 (skipped) only when
// weston is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "app/screen_scale.h"
#include "core/zoom.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

// Runs the window as a client of a compositor that this program starts itself. `main` sets the two
// globals, starts the `Compositor`, points Qt at its socket through the environment and only then
// creates the application, since Qt picks its platform at that moment. The fixture shows the
// window and notes its settled size. One test then requests frame states and waits for the
// compositor's answers; the other takes a screenshot, finds the logo in it and derives from that
// where the remaining shapes must lie.
constexpr int kSkipped = 77;
constexpr int kCompositorWaitMs = 10000;
constexpr int kFrameWaitMs = 3000;
const char* const kSocket = "jupiter-test";

int output_scale = 1;
QString runtime_dir;

// The compositor's output, in logical pixels and in device pixels.
constexpr QSize kOutputLogicalSize(1280, 800);
// With "--scale=2" the logical 1280 × 800 becomes 2560 × 1600, the size the screenshot must have.
QSize OutputSize() {
    return kOutputLogicalSize * output_scale;
}

class Compositor {
  public:
    // Starts weston; false with `why` when it does not come up.
    bool Start(const QString& weston, QString& why) {
        // No fading in at start-up nor on mapping windows: the screenshot
        // must show the window's own colours.
        const QString config = QDir(runtime_dir).filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly) ||
            ini.write("[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n"
                      "focus-animation=none\nbackground-color=0xff405060\n") < 0) {
            why = QStringLiteral("cannot write weston.ini");
            return false;
        }
        // Closing flushes the text to disk before weston opens the file.
        ini.close();
        const QByteArray config_option = "--config=" + config.toLocal8Bit();
        const std::vector<QByteArray> arguments = {
            weston.toLocal8Bit(),
            "--backend=headless-backend.so",
            "--use-pixman",
            "--debug",
            "--idle-time=0",
            config_option,
            QByteArray("--socket=") + kSocket,
            "--width=" + QByteArray::number(kOutputLogicalSize.width()),
            "--height=" + QByteArray::number(kOutputLogicalSize.height()),
            "--scale=" + QByteArray::number(output_scale),
        };
        // These pointers lead into `arguments`, which must stay alive and unchanged until `execv`.
        // The cast is needed because `execv` takes non-const pointers, though it does not write
        // through them.
        std::vector<char*> argv;
        for (const QByteArray& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(nullptr);
        // Worked out before the fork, so that the child only has to make plain system calls and
        // allocates nothing.
        const QByteArray log =
            QDir(runtime_dir).filePath(QStringLiteral("weston.log")).toLocal8Bit();
        pid_ = fork();
        if (pid_ == 0) {
            // The compositor ends with the tests, however they end.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int out = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // Returns only on failure. `_exit` then ends the child without running the exit
            // handlers or flushing the buffers it inherited from the tests.
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (pid_ < 0) {
            why = QStringLiteral("weston did not start");
            return false;
        }
        const QString socket = QDir(runtime_dir).filePath(QString::fromLatin1(kSocket));
        QElapsedTimer waited;
        waited.start();
        // The socket file appearing is the sign that clients can connect. Each round also asks
        // whether the child has ended, so an early failure is reported at once instead of after
        // the full wait.
        while (!QFileInfo::exists(socket)) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // The child has been reaped, so its number may be reused; zero keeps the
                // destructor from signalling a stranger.
                pid_ = 0;
                why = QStringLiteral("weston ended before opening its socket");
                return false;
            }
            if (waited.elapsed() > kCompositorWaitMs) {
                // `pid_` stays set here, so the destructor still ends the process that was too
                // slow.
                why = QStringLiteral("weston opened no socket within 10 s");
                return false;
            }
            QThread::msleep(20);
        }
        return true;
    }

    ~Compositor() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waits for the end, so that no zombie remains and the runtime folder is no longer in
            // use when it is removed.
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    // Above zero only while there is a child to stop and reap.
    pid_t pid_ = 0;
};

class WaylandTest : public WindowTest {
  protected:
    // The window's size once exposed, against which the tests detect that a frame state was
    // applied or undone.
    QSize fixed_size;

    void SetUp() override {
        // Fatal, because on another platform the tests could pass without touching the compositor.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        Start(kNightJupiterUp);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), kFrameWaitMs));
        fixed_size = form->size();
    }

    // Lets the compositor answer: the window's size settles to `expected`.
    bool SettlesTo(const std::function<bool()>& expected) {
        return QTest::qWaitFor(expected, kFrameWaitMs);
    }

    // The compositor's picture of its output.
    QImage Screenshot() {
        // A fresh folder for each shot: the tool chooses the file's name itself, so the picture is
        // found as the only PNG there.
        QTemporaryDir folder;
        QProcess shooter;
        shooter.setWorkingDirectory(folder.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        // The compositor draws while the window's own loop stands still.
        EXPECT_TRUE(shooter.waitForFinished(kCompositorWaitMs));
        const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
        EXPECT_EQ(shots.size(), 1);
        // Converted to the format of the design images, so that raw pixel values can be compared
        // directly.
        return shots.isEmpty() ? QImage()
                               : QImage(QDir(folder.path()).filePath(shots.first()))
                                     .convertToFormat(QImage::Format_RGB32);
    }
};

// Whether `screen` shows `design` at `origin`, each design pixel an exact
// block of `scale` × `scale` device pixels, except the pixels of `skip`
// (design coordinates).
bool ShowsInBlocks(const QImage& screen, QPoint origin, const QImage& design, int scale,
                   const std::vector<QRect>& skip = {}) {
    for (int y = 0; y < design.height() * scale; ++y) {
        for (int x = 0; x < design.width() * scale; ++x) {
            // Integer division maps a device pixel to its design pixel: at scale 2, columns 6 and
            // 7 both belong to column 3.
            const QPoint at(x / scale, y / scale);
            bool skipped = false;
            for (const QRect& rect : skip) {
                skipped = skipped || rect.contains(at);
            }
            const QPoint on_screen = origin + QPoint(x, y);
            // The bounds are tested before the pixel is read, so a design reaching beyond the
            // screen counts as a mismatch.
            if (!skipped && (!screen.rect().contains(on_screen) ||
                             screen.pixel(on_screen) != design.pixel(at))) {
                return false;
            }
        }
    }
    return true;
}

// Where `screen` shows `design` in blocks of `scale`, searched everywhere.
std::optional<QPoint> FindInBlocks(const QImage& screen, const QImage& design, int scale) {
    const QRgb corner = design.pixel(0, 0);
    // The last origin tried is the one where the design still fits: 90 rows in a screen of 1600
    // stop at y = 1510.
    for (int y = 0; y + design.height() * scale <= screen.height(); ++y) {
        for (int x = 0; x + design.width() * scale <= screen.width(); ++x) {
            // Comparing the corner first rejects most places cheaply; the full comparison runs
            // only where it matches.
            if (screen.pixel(x, y) == corner && ShowsInBlocks(screen, {x, y}, design, scale)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

QImage AtDesignPixels(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    // One image pixel for each logical pixel, whatever the scale of the screen the widget is on.
    image.setDevicePixelRatio(1);
    widget->render(&image);
    return image;
}

TEST_F(WaylandTest, FrameStatesLeaveTheConnectionAlive) {
    const struct {
        const char* what;
        std::function<void(TForm1&)> request;
    } requests[] = {
        {"maximised by Qt's title bar, through the platform window",
         [](TForm1& window) { window.windowHandle()->setWindowStates(Qt::WindowMaximized); }},
        {"maximised", [](TForm1& window) { window.showMaximized(); }},
        {"full screen", [](TForm1& window) { window.showFullScreen(); }},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.what);
        request.request(*form);
        // The new size arrives as an event from the compositor some time after the request, so it
        // has to be waited for.
        ASSERT_TRUE(SettlesTo([&] { return form->size() != fixed_size; }))
            << "the compositor's size is taken";
        const QPoint client = ui().ClientArea->mapTo(form.get(), QPoint(0, 0));
        const int below_menu = form->height() - form->menuBar()->height();
        // In a window 1280 wide the client area starts at (1280 - 572) / 2 = 354. The tolerance of
        // one pixel allows for rounding when the spare space is odd.
        EXPECT_NEAR(client.x(), (form->width() - 572) / 2, 1) << "centred";
        EXPECT_NEAR(client.y() - form->menuBar()->height(), (below_menu - 407) / 2, 1);
        EXPECT_EQ(ui().ClientArea->size(), QSize(572, 407));

        form->showNormal();
        ASSERT_TRUE(SettlesTo([&] { return form->size() == fixed_size; }));
        EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed again";
    }
    form->resize(fixed_size + QSize(200, 100));
    // A fixed wait, because success here means that nothing changes and there is no condition to
    // wait for.
    QTest::qWait(200);
    EXPECT_EQ(form->size(), fixed_size);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(WaylandTest, CompositorShowsTheFieldInExactBlocks) {
    EXPECT_EQ(form->devicePixelRatio(), output_scale);
    // Jupiter and one square are put at chosen places inside the field, so that the picture holds
    // them whatever the simulation has shown so far.
    ui().Shape3->move(400, 170);
    ui().Shape3->show();
    ui().Image1->move(330, 165);
    ui().Image1->show();
    form->activateWindow();
    // Gives the window time to draw and the compositor time to take the new frame before the
    // picture is made.
    QTest::qWait(300);
    const QImage screen = Screenshot();
    ASSERT_EQ(screen.size(), OutputSize());

    // The client area at its design pixels; the texts, drawn in another face
    // at a scale, are left out.
    const QImage design = AtDesignPixels(ui().ClientArea);
    const QImage logo = design.copy(QRect(ui().Image2->pos(), ui().Image2->size()));
    // The compositor decides where the window goes, so its place is read from the picture, with
    // the logo as landmark.
    const std::optional<QPoint> logo_at = FindInBlocks(screen, logo, output_scale);
    if (!logo_at && qEnvironmentVariableIsSet("JUPITER_TEST_SCREENSHOT")) {
        screen.save(qEnvironmentVariable("JUPITER_TEST_SCREENSHOT"));
        design.save(qEnvironmentVariable("JUPITER_TEST_SCREENSHOT") +
                    QStringLiteral(".design.png"));
    }
    ASSERT_TRUE(logo_at) << "the logo, in blocks of " << output_scale;
    // The logo lies at (519, 2) in the client area, so at scale 2 the area's origin is (1038, 4)
    // device pixels up and to the left of it.
    const QPoint client = *logo_at - ui().Image2->pos() * output_scale;
    std::vector<QRect> texts;
    for (QWidget* widget : ui().ClientArea->findChildren<QWidget*>()) {
        if (!qobject_cast<TShape*>(widget) && !qobject_cast<TImage*>(widget)) {
            // Mapped to the client area because controls inside a group box have positions
            // relative to that box.
            texts.push_back(QRect(widget->mapTo(ui().ClientArea, QPoint(0, 0)), widget->size()));
        }
    }
    for (QWidget* widget : std::vector<QWidget*>{ui().Shape1, ui().Shape3, ui().Shape7, ui().Shape8,
                                                 ui().Image1, ui().Image2}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QRect area(widget->pos(), widget->size());
        std::vector<QRect> skip;
        for (const QRect& text : texts) {
            // Shifted into the widget's own coordinates: a label at (470, 304) lies at (358, 280)
            // within Shape1, whose corner is (112, 24).
            skip.push_back(text.translated(-area.topLeft()));
        }
        EXPECT_TRUE(ShowsInBlocks(screen, client + area.topLeft() * output_scale, design.copy(area),
                                  output_scale, skip));
    }
}

}  // namespace
}  // namespace simulator::testing_support

int main(int argc, char** argv) {
    using namespace simulator::testing_support;
    // Comes first because it removes Google Test's own options from `argv`, leaving the rest for
    // the loop below.
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            output_scale = std::atoi(argv[i] + 8);
        }
    }
    // `atoi` gives 0 for text that is no number, so a malformed scale ends here as well.
    if (output_scale < 1) {
        return 2;
    }
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        std::puts("weston is not installed: skipped");
        return kSkipped;
    }
    QTemporaryDir runtime;
    runtime_dir = runtime.path();
    QFile::setPermissions(runtime_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the fork so that weston inherits it: the compositor and Qt must resolve the same
    // socket name in the same folder.
    qputenv("XDG_RUNTIME_DIR", runtime_dir.toLocal8Bit());
    // Objects are destroyed in reverse order, so the application goes first, then the compositor,
    // then the folder that holds its socket.
    Compositor compositor;
    QString why;
    if (!compositor.Start(weston, why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    qputenv("WAYLAND_DISPLAY", kSocket);
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
    // Has to precede the application, because Qt reads its scaling settings from the environment
    // during construction.
    simulator::FixedScreenScale scale(simulator::kDefaultZoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("Jupiter"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    return RUN_ALL_TESTS();
}
