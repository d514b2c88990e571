// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/title_time.h"

#include <QLocale>
#include <tuple>
#include <utility>

namespace simulator {
namespace {

bool IsBracketPair(QChar open, QChar close) {
    return (open == QLatin1Char('(') && close == QLatin1Char(')')) ||
           (open == QLatin1Char('[') && close == QLatin1Char(']')) ||
           (open == QLatin1Char('{') && close == QLatin1Char('}'));
}

// What joins two fields of a time format: blanks and commas (the Arabic one
// too). Dots and the like are left, since they can end an abbreviation.
bool IsFieldSeparator(QChar c) {
    return c.isSpace() || c == QLatin1Char(',') || c == QChar(0x060C);
}

// The first unquoted run of "t" in `format`, as [begin, end); begin is -1
// when there is none.
std::pair<qsizetype, qsizetype> FindZoneField(const QString& format) {
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && format[i] == QLatin1Char('t')) {
            qsizetype end = i;
            while (end < format.size() && format[end] == QLatin1Char('t')) {
                ++end;
            }
            return {i, end};
        }
    }
    return {-1, -1};
}

}  // namespace

QString TimeFormatWithoutZone(const QString& format) {
    QString result = format;
    for (auto [begin, end] = FindZoneField(result); begin >= 0;
         std::tie(begin, end) = FindZoneField(result)) {
        // Brackets that hold nothing but the zone go with it.
        qsizetype before = begin;
        qsizetype after = end;
        while (before > 0 && result[before - 1].isSpace()) {
            --before;
        }
        while (after < result.size() && result[after].isSpace()) {
            ++after;
        }
        if (before > 0 && after < result.size() &&
            IsBracketPair(result[before - 1], result[after])) {
            begin = before - 1;
            end = after + 1;
        }
        // So does the separator that joined it to the field before it, or
        // to the one after it when it comes first.
        if (begin > 0) {
            while (begin > 0 && IsFieldSeparator(result[begin - 1])) {
                --begin;
            }
        } else {
            while (end < result.size() && IsFieldSeparator(result[end])) {
                ++end;
            }
        }
        result.remove(begin, end - begin);
    }
    return result.trimmed();
}

QString LongTimeText(const QTime& time) {
    return QLocale().toString(time,
                              TimeFormatWithoutZone(QLocale().timeFormat(QLocale::LongFormat)));
}

}  // namespace simulator
