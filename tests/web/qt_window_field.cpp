// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window's client area, offscreen, after a script of events, for the
// browser tests to compare the page's field with:
//   qt-window-field OUTPUT.png YYYY-MM-DDTHH:MM:SS [HANDLER[*COUNT] ...]
// The clock stays at the instant; each handler (Timer3Timer, Button1Click,
// ...) runs COUNT times (once by default), as the page's tests run them.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>

#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "core/zoom.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    simulator::FixedScreenScale scale(simulator::kDefaultZoom);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc < 3) {
        std::fprintf(stderr, "usage: qt-window-field OUTPUT.png INSTANT [HANDLER[*COUNT] ...]\n");
        return 2;
    }
    const QDateTime at = QDateTime::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate);
    if (!at.isValid()) {
        std::fprintf(stderr, "qt-window-field: bad instant %s\n", argv[2]);
        return 2;
    }
    simulator::SimulatorState state;
    simulator::FixedClock clock(at);
    simulator::SilentBoxes boxes;
    simulator::NoDesktop desktop;
    simulator::TForm1 form(state, clock, boxes, desktop);
    form.show();
    for (int i = 3; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(QLatin1Char('*'));
        const int count = parts.size() > 1 ? parts[1].toInt() : 1;
        for (int n = 0; n < count; ++n) {
            if (!QMetaObject::invokeMethod(&form, parts[0].toLatin1().constData())) {
                std::fprintf(stderr, "qt-window-field: no handler %s\n", argv[i]);
                return 2;
            }
        }
    }
    QApplication::processEvents();
    return form.controls().ClientArea->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
