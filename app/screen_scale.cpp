// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_scale.h"

#include <QtGlobal>

namespace simulator {
namespace {

// The variables by which Qt derives a scale from the screen or takes one from
// the user, with the values that fix it; the others are cleared.
struct FixedVariable {
    const char* name;
    const char* value;  // nullptr: the zoom
};
const FixedVariable kFixedVariables[] = {
    // No scale derived from the screen's DPI or the desktop's setting.
    {"QT_ENABLE_HIGHDPI_SCALING", "0"},
    // The zoom, the one scale of every screen.
    {"QT_SCALE_FACTOR", nullptr},
    // Points count at 96 dots per inch, as in the window's design, whatever
    // Xft.dpi says: the texts of the boxes keep their size in pixels.
    {"QT_FONT_DPI", "96"},
};
const char* const kClearedVariables[] = {
    "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DPI_ADJUSTMENT_POLICY",
    "QT_USE_PHYSICAL_DPI",     "QT_WIDGETS_HIGHDPI_DOWNSCALE",
};

}  // namespace

FixedScreenScale::FixedScreenScale(int zoom) {
    const auto save = [this](const char* name) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    };
    for (const FixedVariable& variable : kFixedVariables) {
        save(variable.name);
        qputenv(variable.name,
                variable.value ? QByteArray(variable.value) : QByteArray::number(zoom));
    }
    for (const char* name : kClearedVariables) {
        save(name);
        qunsetenv(name);
    }
}

void FixedScreenScale::RestoreEnvironment() {
    for (const SavedVariable& variable : saved_) {
        if (variable.was_set) {
            qputenv(variable.name, variable.value);
        } else {
            qunsetenv(variable.name);
        }
    }
    saved_.clear();
}

}  // namespace simulator
