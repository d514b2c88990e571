// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_values.h"

#include "app/texts.h"

namespace simulator {

// Turns the core's fill and message identifiers into a Qt colour and a display string, keeping no
// state.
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
    // Reached only by a value outside the enumerators above, which becomes black.
    return Qt::black;
}

QString MessageText(MessageId message) {
    return texts::MessageText(message);
}

}  // namespace simulator
