// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/machine_clock.h"

namespace simulator {

// The list must be filled before the views below are made, since growing it could move the strings
// they point into; it then stays alive until the call returns.
StartDecision ReadWindowStart(const QStringList& arguments, const QDateTime& now) {
    std::vector<std::string> texts;
    // Skips the program's own name, the first argument.
    for (const QString& argument : arguments.mid(1)) {
        texts.push_back(argument.toStdString());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return ReadSessionStart(views, FrontEnd::kDesktop, ReadingOf(now));
}

QDateTime WallClockOf(const ClockReading& reading) {
    const CivilTime& t = reading.time;
    return QDateTime(QDate(t.year, t.month, t.day),
                     QTime(t.hour, t.minute, t.second, reading.millisecond), Qt::UTC);
}

}  // namespace simulator
