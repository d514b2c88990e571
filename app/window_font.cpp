#include "app/window_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace simulator {
namespace {

const QString kFamily = QStringLiteral("MS Sans Serif");
const QString kFallbackFamily = QStringLiteral("DejaVu Sans");
constexpr int kPixelHeight = 11;

// Where Debian's fonts-wine package puts the face; it stays outside the
// fontconfig path, so the program registers it itself.
const char* const kFontFiles[] = {
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
    "/usr/local/share/wine/fonts/ms_sans_serif.ttf",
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

QFont WindowFont() {
    static const bool have_family = LoadWindowFamily();
    QFont font(have_family ? kFamily : kFallbackFamily);
    font.setPixelSize(kPixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace simulator
