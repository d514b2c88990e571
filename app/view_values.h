// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's colours and messages in the window's terms: what a fill and
// a message identifier become on screen.
#pragma once

#include <QColor>
#include <QString>

#include "core/simulator.h"

namespace simulator {

QColor ColourOf(FillColour fill);

// The words of a message box (app/texts.h); empty for MessageId::kNone.
QString MessageText(MessageId message);

}  // namespace simulator
