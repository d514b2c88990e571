// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window's client area, offscreen, after a script of events, for the
// browser tests to compare the page's field with:
//   qt-window-field OUTPUT.png YYYY-MM-DDTHH:MM:SS [HANDLER[*COUNT] ...]
// The clock stays at the instant; each handler (Timer3Timer, Button1Click,
// ...) runs COUNT times (once by default), as the page's tests run them.
// An OUTPUT ending in .json gets, instead of the picture, where each
// control of the client area stands (its parent, left, top, width, height)
// and the timers' intervals, for the page's layout and timers to be
// compared with.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "core/zoom.h"

namespace {

QJsonObject Description(const simulator::TForm1& form) {
    QJsonObject controls;
    QWidget* client = form.controls().ClientArea;
    for (const QWidget* widget : client->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        const QWidget* parent = widget->parentWidget();
        controls.insert(widget->objectName(),
                        QJsonObject{{"parent", parent == client ? QStringLiteral("Form1")
                                                                : parent->objectName()},
                                    {"left", widget->x()},
                                    {"top", widget->y()},
                                    {"width", widget->width()},
                                    {"height", widget->height()}});
    }
    QJsonArray timers;
    for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"}) {
        timers.append(form.findChild<QTimer*>(QString::fromLatin1(name))->interval());
    }
    return {{"controls", controls}, {"timers", timers}};
}

bool WriteDescription(const simulator::TForm1& form, const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QJsonDocument(Description(form)).toJson()) > 0;
}

}  // namespace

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
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (output.endsWith(QLatin1String(".json"))) {
        return WriteDescription(form, output) ? 0 : 1;
    }
    return form.controls().ClientArea->grab().save(output) ? 0 : 1;
}
