// The window's font: "MS Sans Serif" at 11 pixels, loaded from the free
// bitmap font of that name when it is installed, else an installed
// sans-serif face at the same size.
#pragma once

#include <QFont>

namespace simulator {

QFont WindowFont();

}  // namespace simulator
