// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_values.h"

#include "app/texts.h"

namespace simulator {

QColor ColourOf(FillColour fill) {
    switch (fill) {
        case FillColour::kBlack:
            return Qt::black;
        case FillColour::kWhite:
            return Qt::white;
        case FillColour::kRed:
            return Qt::red;
        case FillColour::kBlue:
            return QColor(0, 0, 255);
    }
    return Qt::black;
}

QString MessageText(MessageId message) {
    switch (message) {
        case MessageId::kDayAndJupiterDown:
            return texts::kDayAndJupiterDown;
        case MessageId::kDaytime:
            return texts::kDaytime;
        case MessageId::kJupiterDown:
            return texts::kJupiterDown;
        case MessageId::kBadWeather:
            return texts::kBadWeather;
        case MessageId::kLastDay:
            return texts::kLastDay;
        case MessageId::kAbout:
            return texts::kAbout;
        case MessageId::kNone:
            break;
    }
    return {};
}

}  // namespace simulator
