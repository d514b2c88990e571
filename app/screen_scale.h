// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps its fixed pixels on every screen. Left to itself, Qt
// scales windows by the screen's resolution (Xft.dpi, a desktop at 200 % or
// 125 %) or by QT_SCALE_FACTOR, which draws the bitmap face glyph by glyph on
// stretched spacing and gives the 5 × 5 squares uneven outlines. Only the
// program's own zoom scales the window, by a whole number of screen pixels
// per design pixel.
#pragma once

#include <QByteArray>
#include <vector>

namespace simulator {

class FixedScreenScale {
  public:
    // Before the application object exists, since Qt reads its scale once,
    // when that object is created: `zoom` screen pixels per design pixel on
    // every screen, and fonts given in points measured at 96 dots per inch.
    explicit FixedScreenScale(int zoom);

    // Once the application object exists: the environment as it was, so that
    // the programs the desktop opens for the simulator (the help document's
    // viewer, the browser) keep the user's own scale.
    void RestoreEnvironment();

  private:
    struct SavedVariable {
        const char* name;
        bool was_set;
        QByteArray value;
    };
    std::vector<SavedVariable> saved_;
};

}  // namespace simulator
