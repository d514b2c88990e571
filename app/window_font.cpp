// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include "app/texts.h"
#include "core/layout.h"

namespace simulator {
namespace {

const QString kFamily = QStringLiteral("MS Sans Serif");
const QString kFallbackFamily = QStringLiteral("DejaVu Sans");
// Debian's fonts-urw-base35.
const QString kNarrowFamily = QStringLiteral("Nimbus Sans Narrow");
constexpr int kPixelHeight = 11;
constexpr int kSmallestFallbackPixels = 8;

// Where Debian's fonts-wine package puts the face; it stays outside the
// fontconfig path, so the program registers it itself.
const char* const kFontFiles[] = {
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
    "/usr/local/share/wine/fonts/ms_sans_serif.ttf",
};

// The tightest texts of the window and the room their boxes leave them (the
// box less its frame and margins), pixels.
struct TightText {
    texts::Text text;
    int room;
};
constexpr TightText kTightTexts[] = {
    {texts::kNextDay, layout::ControlNamed("Button9").width - 4},
    {texts::kChronoRunning, layout::ControlNamed("Edit1").width - 6},
    // From the label's left to the window's edge.
    {texts::kSatelliteIII, layout::kClientWidth - layout::ControlNamed("Label12").left},
};

bool LoadWindowFamily() {
    if (QFontDatabase::families().contains(kFamily)) {
        return true;
    }
    for (const char* file : kFontFiles) {
        if (QFile::exists(QString::fromUtf8(file)) &&
            QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FitsTheWindow(const QFont& font) {
    const QFontMetrics metrics(font);
    for (const TightText& tight : kTightTexts) {
        if (metrics.horizontalAdvance(tight.text) > tight.room) {
            return false;
        }
    }
    return true;
}

QFont FallbackWindowFont() {
    // A wider face comes down a pixel at a time until the tightest texts fit.
    QFont font(kFallbackFamily);
    font.setStyleHint(QFont::SansSerif);
    for (int pixels = kPixelHeight; pixels >= kSmallestFallbackPixels; --pixels) {
        font.setPixelSize(pixels);
        if (FitsTheWindow(font)) {
            break;
        }
    }
    return font;
}

QFont WindowFont(qreal screen_pixels_per_design_pixel) {
    static const bool have_family = LoadWindowFamily();
    if (!have_family || screen_pixels_per_design_pixel != 1.0) {
        return FallbackWindowFont();
    }
    QFont font(kFamily);
    font.setPixelSize(kPixelHeight);
    return font;
}

QFont TitleBarFont(qreal screen_pixels_per_design_pixel) {
    const QFont narrow(kNarrowFamily);
    if (QFontInfo(narrow).family().startsWith(kNarrowFamily)) {
        return narrow;
    }
    return WindowFont(screen_pixels_per_design_pixel);
}

}  // namespace simulator
