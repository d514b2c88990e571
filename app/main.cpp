// The simulator's entry: one window, run until it closes.
#include <QApplication>
#include <QStyleFactory>

#include "app/jupiter1.h"
#include "app/seams.h"
#include "app/simulator_state.h"
#include "app/texts.h"
#include "app/translations.h"

namespace {

// The one record of the simulator's state, for the life of the program.
simulator::SimulatorState State;

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The application's name, not a display name: Qt would add a display
    // name to every window title, and the title is the simulator's own.
    QApplication::setApplicationName(simulator::texts::kApplicationTitle);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    simulator::InstallQtFrench(application);
    // Ties the window to its menu entry and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.lycee.JupiterMasse"));

    simulator::SystemClock clock;
    simulator::QtMessageBoxes boxes;
    simulator::QtDesktopShell shell;
    simulator::TForm1 Form1(State, clock, boxes, shell);
    Form1.show();
    return QApplication::exec();
}
