// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the simulator's window offscreen to a PNG, for the README and for
// looking at the window without a display:
//   jupiter-render OUTPUT.png [YYYY-MM-DDTHH:MM:SS] [TICKS]
//   jupiter-render --help-window OUTPUT.png [WIDTH HEIGHT [SCROLL]]
// The clock is fixed at the given instant (default 15 December 2023, 21:00,
// a night with Jupiter high) and the field runs TICKS animation steps. The
// second form renders the built-in help window, scrolled SCROLL pixels down.
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QStyleFactory>
#include <cstdio>

#include <QScrollBar>
#include <QTextBrowser>

#include "app/help_window.h"
#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "app/texts.h"
#include "core/zoom.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The picture at the window's own pixels, whatever scale the environment
    // asks of Qt programs.
    simulator::FixedScreenScale scale(simulator::kDefaultZoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    if (argc < 2) {
        std::fprintf(stderr, "usage: jupiter-render OUTPUT.png [YYYY-MM-DDTHH:MM:SS] [TICKS]\n");
        return 2;
    }
    QApplication::setApplicationName(simulator::texts::kApplicationTitle);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    if (QString::fromLocal8Bit(argv[1]) == QStringLiteral("--help-window")) {
        if (argc < 3) {
            std::fprintf(stderr, "usage: jupiter-render --help-window OUTPUT.png [W H [SCROLL]]\n");
            return 2;
        }
        simulator::HelpWindow help;
        if (argc > 4) {
            help.resize(std::atoi(argv[3]), std::atoi(argv[4]));
        }
        help.show();
        QApplication::processEvents();
        if (argc > 5) {
            help.browser()->verticalScrollBar()->setValue(std::atoi(argv[5]));
        }
        return help.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }

    QDateTime at(QDate(2023, 12, 15), QTime(21, 0, 0));
    if (argc > 2) {
        at = QDateTime::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate);
        if (!at.isValid()) {
            std::fprintf(stderr, "jupiter-render: bad instant %s\n", argv[2]);
            return 2;
        }
    }
    const int ticks = argc > 3 ? std::atoi(argv[3]) : 150;

    simulator::SimulatorState state;
    simulator::FixedClock clock(at);
    simulator::SilentBoxes boxes;
    simulator::NoDesktop desktop;
    simulator::TForm1 form(state, clock, boxes, desktop);
    form.show();
    for (int i = 0; i < ticks; ++i) {
        form.Timer3Timer();
    }
    QApplication::processEvents();

    // The window's contents under a plain title bar showing its caption.
    const QImage contents = form.grab().toImage();
    constexpr int kTitleHeight = 22;
    QImage image(contents.width(), contents.height() + kTitleHeight, QImage::Format_RGB32);
    image.fill(QColor(0x3a, 0x5f, 0x9a));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(form.font());
    painter.drawText(QRect(6, 0, image.width() - 12, kTitleHeight), Qt::AlignVCenter,
                     form.windowTitle());
    painter.drawImage(0, kTitleHeight, contents);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
