// SPDX-License-Identifier: GPL-3.0-or-later
// The window's font: "MS Sans Serif" at 11 pixels, loaded from the free
// bitmap font of that name when it is installed, else an installed
// sans-serif face, brought down in size until the window's texts fit. The
// bitmap face has glyphs at its own pixels only: on a window drawn at a zoom
// it would be drawn glyph by glyph on stretched spacing, so a zoomed window
// takes the sans-serif face, whose outlines scale.
#pragma once

#include <QFont>

namespace simulator {

// The font for a window drawn at `screen_pixels_per_design_pixel` (its
// device pixel ratio, 1 unless zoomed).
QFont WindowFont(qreal screen_pixels_per_design_pixel);

// The face of a title bar that Qt draws itself (on Wayland, where the
// compositor draws none), at a size of its own: a narrow scalable face
// where one is installed, so that the whole title fits the window's width
// at any scale; else the window's face for `screen_pixels_per_design_pixel`.
QFont TitleBarFont(qreal screen_pixels_per_design_pixel);

// The face used when "MS Sans Serif" is missing.
QFont FallbackWindowFont();

// Whether the window's tightest texts fit their boxes in `font`.
bool FitsTheWindow(const QFont& font);

}  // namespace simulator
