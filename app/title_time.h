// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day as the title writes it: the user's long time format,
// without the time zone that the simulator's clock does not have.
#pragma once

#include <QString>
#include <QTime>

namespace simulator {

// A time format without its time-zone field ("t", "tt", ...), together with
// the brackets that held only the zone and the blanks or comma that joined it
// to the next field: "H:mm:ss (t)" and "h:mm:ss AP, t" become "H:mm:ss" and
// "h:mm:ss AP". Quoted literal text is left alone.
QString TimeFormatWithoutZone(const QString& format);

// The time in the user's long time format without its time-zone field: the
// clock's time is shown as the simulator uses it, with no zone.
QString LongTimeText(const QTime& time);

}  // namespace simulator
