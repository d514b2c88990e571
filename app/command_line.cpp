// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace simulator {

WindowStart ParseWindowCommandLine(const QStringList& arguments) {
    std::vector<std::string> texts;
    for (const QString& argument : arguments.mid(1)) {
        texts.push_back(argument.toStdString());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const WindowCommandLine line = ReadWindowCommandLine(views);

    WindowStart start;
    start.action = line.action;
    if (line.date) {
        const CivilTime& date = *line.date;
        start.date = QDateTime(QDate(date.year, date.month, date.day),
                               QTime(date.hour, date.minute, date.second), Qt::UTC);
    }
    start.weather_seed = line.weather_seed;
    start.zoom = line.zoom;
    start.error = QString::fromStdString(line.error);
    return start;
}

}  // namespace simulator
