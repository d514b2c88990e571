// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's entry: the command line, then one window, run until it
// closes.
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStyleFactory>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/full_screen.h"
#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "app/seams.h"
#include "app/session_form.h"
#include "app/texts.h"
#include "app/translations.h"
#include "app/window_font.h"
#include "core/message_text.h"
#include "core/simulator_state.h"
#include "core/system_error.h"

namespace {

using simulator::french_literals::operator""_fr;

constexpr int kExitWriteError = 1;

// The one record of the simulator's state, for the life of the program.
simulator::SimulatorState State;

// Writes all of `text` to `fd`; 0, or the errno value of the write that
// failed. A reader that went away (`| head`) has had what it wanted.
int WriteAll(int fd, std::string_view text) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int failure = 0;
    while (!text.empty() && failure == 0) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            failure = errno == EPIPE ? 0 : errno;
            break;
        }
    }
    std::signal(SIGPIPE, previous);
    return failure;
}

// --help and --version: their text on the standard output, or the reason
// it could not be written there and status 1, as jupiter-ephem does.
int WriteOutput(std::string_view text) {
    const int failure = WriteAll(STDOUT_FILENO, text);
    if (failure == 0) {
        return 0;
    }
    WriteAll(STDERR_FILENO, "jupiter : écriture impossible sur la sortie standard ("_fr +
                                simulator::SystemErrorText(failure) + ")\n");
    return kExitWriteError;
}

void SetUpApplication() {
    // The application's name, not a display name: Qt would add a display
    // name to every window title, and the title is the simulator's own.
    QApplication::setApplicationName(simulator::texts::kApplicationTitle);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Ties the windows to the menu entry and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.lycee.JupiterMasse"));
}

// The session form, then the simulator started with the options chosen, as
// a new program (the zoom is fixed when a program starts), without a shell.
int PrepareSession(int argc, char* argv[], const simulator::StartDecision& start) {
    QApplication application(argc, argv);
    SetUpApplication();
    simulator::InstallQtFrench(application);
    simulator::SessionForm form(start, QDateTime::currentDateTime());
    if (form.exec() != QDialog::Accepted) {
        return 0;
    }
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), form.Options())) {
        WriteAll(STDERR_FILENO, "jupiter : le simulateur n'a pas pu être démarré\n"_fr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before the application exists, so that --help, --version and a
    // refused value need no display and show no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const simulator::StartDecision start =
        simulator::ReadWindowStart(arguments, QDateTime::currentDateTime());
    switch (start.action) {
        case simulator::StartDecision::Action::kPrint:
            return WriteOutput(start.text);
        case simulator::StartDecision::Action::kRefuse:
            WriteAll(STDERR_FILENO, "jupiter : "_fr + start.text + "\n");
            return start.status;
        case simulator::StartDecision::Action::kRun:
            break;
    }

    if (start.front_end.prepare) {
        return PrepareSession(argc, argv, start);
    }

    // Qt fixes the screen's scale once, when the application object is
    // created.
    simulator::FixedScreenScale scale(start.front_end.zoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    SetUpApplication();
    simulator::InstallQtFrench(application);
    // On Wayland Qt draws the title bar itself where the compositor draws
    // none (GNOME, weston), in the application's face at a size of its own:
    // the desktop's usual face clips the simulator's long title in the
    // window's width, a narrow face shows it whole.
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
        QApplication::setFont(
            simulator::TitleBarFont(QGuiApplication::primaryScreen()->devicePixelRatio()));
    }

    simulator::SystemClock system_clock;
    // With --date the simulator's clock is the chosen instant, running on at
    // the rate of the computer's.
    std::unique_ptr<simulator::OffsetClock> chosen_clock;
    if (start.session.instant_chosen) {
        chosen_clock = std::make_unique<simulator::OffsetClock>(
            system_clock, simulator::WallClockOf(start.session.instant));
    }
    simulator::Clock& clock =
        chosen_clock ? static_cast<simulator::Clock&>(*chosen_clock) : system_clock;

    simulator::QtMessageBoxes boxes;
    simulator::QtDesktopShell shell;
    simulator::TForm1 Form1(State, clock, boxes, shell, start.session);
    simulator::FullScreen full_screen(Form1);
    if (start.front_end.full_screen) {
        full_screen.Enter();
    } else {
        Form1.show();
    }
    return QApplication::exec();
}
