// The window's font: "MS Sans Serif" at 11 pixels, loaded from the free
// bitmap font of that name when it is installed, else an installed
// sans-serif face, brought down in size until the window's texts fit.
#pragma once

#include <QFont>

namespace simulator {

QFont WindowFont();

// The face used when "MS Sans Serif" is missing.
QFont FallbackWindowFont();

// Whether the window's tightest texts fit their boxes in `font`.
bool FitsTheWindow(const QFont& font);

}  // namespace simulator
