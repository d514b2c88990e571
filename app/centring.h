// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and boxes centred on the screen with the frame the window manager
// puts around them. The frame is unknown until the window manager has taken
// the window, after it is first shown: the window is placed as well as can
// be before that and centred again, once, when its frame becomes known.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace simulator {

// Top-left corner of a frame of `frame_size` centred in `available` (logical
// pixels); a frame larger than the screen keeps its top-left corner, title
// bar and menu on the screen.
QPoint CentredFramePosition(const QSize& frame_size, const QRect& available);

// Centres the top-level `window` on the primary screen's available area now
// and again once the window manager has framed it.
void CentreOnScreen(QWidget* window);

}  // namespace simulator
