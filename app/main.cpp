// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's entry: the command line, then one window, run until it
// closes.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/core/simulator_state.h"
#include "app/core/window_options.h"
#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "app/seams.h"
#include "app/texts.h"
#include "app/translations.h"

#ifndef JUPITER_VERSION
#define JUPITER_VERSION ""
#endif

namespace {

constexpr int kExitBadArgument = 2;

// The one record of the simulator's state, for the life of the program.
simulator::SimulatorState State;

void Write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before the application exists, so that --help, --version and a
    // refused value need no display and show no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const simulator::WindowStart start = simulator::ParseWindowCommandLine(arguments);
    switch (start.action) {
        case simulator::WindowStart::Action::kHelp:
            Write(stdout, simulator::WindowHelpText());
            return 0;
        case simulator::WindowStart::Action::kVersion:
            Write(stdout, "jupiter " JUPITER_VERSION "\n");
            return 0;
        case simulator::WindowStart::Action::kError:
            Write(stderr, "jupiter : " + start.error.toStdString() + "\n");
            return kExitBadArgument;
        case simulator::WindowStart::Action::kRun:
            break;
    }

    // Qt fixes the screen's scale once, when the application object is
    // created.
    simulator::FixedScreenScale scale(start.zoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    // The application's name, not a display name: Qt would add a display
    // name to every window title, and the title is the simulator's own.
    QApplication::setApplicationName(simulator::texts::kApplicationTitle);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    simulator::InstallQtFrench(application);
    // Ties the window to its menu entry and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.lycee.JupiterMasse"));

    simulator::SystemClock system_clock;
    // With --date the simulator's clock is the chosen instant, running on at
    // the rate of the computer's.
    std::unique_ptr<simulator::OffsetClock> chosen_clock;
    if (start.date) {
        chosen_clock = std::make_unique<simulator::OffsetClock>(system_clock, *start.date);
    }
    simulator::Clock& clock =
        chosen_clock ? static_cast<simulator::Clock&>(*chosen_clock) : system_clock;
    State.Weather.set_seed(start.weather_seed);

    simulator::QtMessageBoxes boxes;
    simulator::QtDesktopShell shell;
    simulator::TForm1 Form1(State, clock, boxes, shell);
    Form1.show();
    return QApplication::exec();
}
