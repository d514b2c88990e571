// The simulator's entry: one window, run until it closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>
#include <cstdio>
#include <optional>

#include "app/core/zoom.h"
#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "app/seams.h"
#include "app/simulator_state.h"
#include "app/texts.h"

namespace {

// The one record of the simulator's state, for the life of the program.
simulator::SimulatorState State;

const QString kZoomOption = QStringLiteral("zoom");

// The text given to --zoom ("--zoom 2" or "--zoom=2"), the last one if the
// option is repeated; nothing when it is not given.
std::optional<QString> ZoomText(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(kZoomOption, QString(), QStringLiteral("N")));
    // Other arguments are not this reading's concern.
    parser.parse(arguments);
    if (!parser.isSet(kZoomOption)) {
        return std::nullopt;
    }
    return parser.value(kZoomOption);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt fixes the screen's scale when the application object is created, so
    // the zoom is read from the arguments before that.
    const std::optional<QString> zoom_text = ZoomText(argc, argv);
    const std::optional<int> zoom =
        zoom_text ? simulator::ParseZoom(zoom_text->toStdString()) : simulator::kDefaultZoom;
    if (!zoom) {
        std::fprintf(stderr, "jupiter : %s\n",
                     simulator::ZoomRefusal(zoom_text->toStdString()).c_str());
        return 2;
    }
    simulator::FixedScreenScale scale(*zoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    // The application's name, not a display name: Qt would add a display
    // name to every window title, and the title is the simulator's own.
    QApplication::setApplicationName(simulator::texts::kApplicationTitle);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Ties the window to its menu entry and icon on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.lycee.JupiterMasse"));

    simulator::SystemClock clock;
    simulator::QtMessageBoxes boxes;
    simulator::QtDesktopShell shell;
    simulator::TForm1 Form1(State, clock, boxes, shell);
    Form1.show();
    return QApplication::exec();
}
