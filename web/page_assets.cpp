// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser page takes from the Qt window, so that both show the
// same thing from one definition:
//   - the rows of the field's disc, as the window's circle shape paints
//     them, and Jupiter's picture (a C++ header for the page's module);
//   - the window's texts, from its table of texts (a script for the page).
//
//   jupiter-page-assets DISC_HEADER TEXTS_SCRIPT
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "app/desktop_addresses.h"
#include "app/shape.h"
#include "app/texts.h"

namespace {

constexpr int kFieldWidth = 409;  // Shape1
constexpr int kFieldHeight = 337;
// Pixels are told apart by exact colour, so the probe must differ from the black outline.
const QColor kProbeFill(0, 0, 255);

// Returns false so that a check can report and leave in one statement; failures that concern no
// row pass 0.
bool Fail(const char* what, int y) {
    std::fprintf(stderr, "jupiter-page-assets: %s (row %d)\n", what, y);
    return false;
}

// Each row of the circle, painted alone, must be a run of outline with a
// run of fill inside it and nothing else; the header lists the runs.
bool WriteDiscRows(const QString& path) {
    simulator::TShape shape;
    shape.setCircle(true);
    shape.setFillColor(kProbeFill);
    shape.resize(kFieldWidth, kFieldHeight);
    // The image starts transparent, so after painting an alpha of 0 means that the shape left the
    // pixel alone.
    QImage image(shape.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // image; with it the corners would no longer be transparent.
    shape.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QString rows;
    for (int y = 0; y < image.height(); ++y) {
        // A negative left edge means that nothing of that kind has been met yet in the row.
        int outer_left = -1, outer_right = -1, fill_left = -1, fill_right = -2;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) {
                continue;
            }
            // A half-transparent or blended pixel, as smoothed edges give, cannot be told by runs
            // of two plain colours, so it stops the build of the header.
            if (qAlpha(p) != 255 || (p != qRgb(0, 0, 0) && QColor(p) != kProbeFill)) {
                return Fail("a pixel neither outline nor fill", y);
            }
            if (outer_left < 0) {
                outer_left = x;
            }
            outer_right = x;
            if (QColor(p) == kProbeFill) {
                if (fill_left < 0) {
                    // Fill must follow fill directly. With fill at 10 and 11, outline at 12 and
                    // fill at 13, fill_right is still 11, not 12, and the row is refused.
                    fill_left = x;
                } else if (fill_right != x - 1) {
                    return Fail("two runs of fill", y);
                }
                fill_right = x;
            }
        }
        // A row the circle does not touch has no entry, so the place of an entry in the list is
        // not its row; this is why each entry begins with y.
        if (outer_left < 0) {
            continue;
        }
        // The first pass skips transparent pixels, and whether one lies inside the row is known
        // only once outer_right is final; hence this second pass.
        for (int x = outer_left; x <= outer_right; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                return Fail("a gap in the row", y);
            }
        }
        // A row of outline alone gets an empty run just past its end. Outline from 180 to 228
        // gives fill 229 to 228: a loop over the fill does nothing, and the outline left of it is
        // the whole row.
        if (fill_left < 0) {
            fill_left = outer_right + 1;
            fill_right = outer_right;
        }
        rows += QStringLiteral("    {%1, %2, %3, %4, %5},\n")
                    .arg(y)
                    .arg(outer_left)
                    .arg(outer_right)
                    .arg(fill_left)
                    .arg(fill_right);
    }
    // Jupiter's picture as the window loads it, RGBA, so that the page has
    // nothing to decode.
    const QImage jupiter =
        QImage(QStringLiteral(":/images/JUP")).convertToFormat(QImage::Format_RGBA8888);
    // A picture that did not load stays null through the conversion, so one test after both is
    // enough.
    if (jupiter.isNull()) {
        return Fail("no picture of Jupiter", 0);
    }
    QString bytes;
    for (int y = 0; y < jupiter.height(); ++y) {
        const uchar* line = jupiter.constScanLine(y);
        for (int x = 0; x < 4 * jupiter.width(); ++x) {
            // A line break follows every sixteenth byte, four pixels, counted afresh in each row
            // of the picture. The comma after the last byte is allowed in a C++ initialiser list.
            bytes += QString::number(line[x]) +
                     (x % 16 == 15 ? QStringLiteral(",\n") : QStringLiteral(","));
        }
    }
    // The file is opened only after the checks on the disc and the picture, so a refusal there
    // leaves an earlier header as it was.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return Fail("cannot write the header", 0);
    }
    // The arguments replace %1 to %4 one after the other. The rows and the bytes hold no percent
    // sign, so text already put in cannot be taken for a later marker.
    file.write(QStringLiteral("// Made by jupiter-page-assets from the window's circle shape and\n"
                              "// Jupiter's picture.\n"
                              "#pragma once\n#include \"web/wasm/field_picture.h\"\n"
                              "namespace web {\ninline constexpr DiscRow kFieldDisc[] = {\n%1};\n"
                              "inline constexpr int kJupiterPictureWidth = %2;\n"
                              "inline constexpr int kJupiterPictureHeight = %3;\n"
                              "inline constexpr std::uint8_t kJupiterPicture[] = {\n%4};\n"
                              "}  // namespace web\n")
                   .arg(rows)
                   .arg(jupiter.width())
                   .arg(jupiter.height())
                   .arg(bytes)
                   .toUtf8());
    return true;
}

// Writes one JavaScript object, kTexts, keyed by the names on the left of the table. Renaming a
// key here changes what the page's script must ask for.
bool WriteTexts(const QString& path) {
    namespace t = simulator::texts;
    const std::pair<const char*, t::Text> table[] = {
        {"applicationTitle", t::kApplicationTitle},
        {"informationCaption", t::kInformationCaption},
        {"ok", t::kOk},
        {"titlePrefix", t::kTitlePrefix},
        {"titleTimeGap", t::kTitleTimeGap},
        {"satelliteI", t::kSatelliteI},
        {"satelliteII", t::kSatelliteII},
        {"satelliteIII", t::kSatelliteIII},
        {"satelliteIV", t::kSatelliteIV},
        {"stripFrame", t::kStripFrame},
        {"stripJupiter", t::kStripJupiter},
        {"stripI", t::kStripI},
        {"stripII", t::kStripII},
        {"stripIII", t::kStripIII},
        {"stripIV", t::kStripIV},
        {"controllerFrame", t::kControllerFrame},
        {"north", t::kNorth},
        {"south", t::kSouth},
        {"east", t::kEast},
        {"west", t::kWest},
        {"tracking", t::kTracking},
        {"trackingOn", t::kTrackingOn},
        {"trackingOff", t::kTrackingOff},
        {"chronoFrame", t::kChronoFrame},
        {"chronoStart", t::kChronoStart},
        {"chronoStop", t::kChronoStop},
        {"chronoRunning", t::kChronoRunning},
        {"secondsSuffix", t::kSecondsSuffix},
        {"nextDay", t::kNextDay},
        {"menuQuit", t::kMenuQuit},
        {"menuInterval", t::kMenuInterval},
        {"menuRealTime", t::kMenuRealTime},
        {"menuDaySteps", t::kMenuDaySteps},
        {"menuHelp", t::kMenuHelp},
        {"menuAbout", t::kMenuAbout},
        {"dayAndJupiterDown", t::kDayAndJupiterDown},
        {"daytime", t::kDaytime},
        {"jupiterDown", t::kJupiterDown},
        {"badWeather", t::kBadWeather},
        {"lastDay", t::kLastDay},
        {"helpWindowTitle", t::kHelpWindowTitle},
        {"about", t::kAbout},
    };
    // QJsonObject keeps its keys sorted, so the order of the table does not reach the script; a
    // name given twice would keep only its last text.
    QJsonObject texts;
    for (const auto& [name, text] : table) {
        texts.insert(QString::fromLatin1(name), text.shown());
    }
    // The address is worked out from a text instead of being one, so it is added apart from the
    // table.
    texts.insert(QStringLiteral("makerAddress"),
                 simulator::WebLinkAddress(simulator::texts::kMakerPage));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return Fail("cannot write the texts", 0);
    }
    // The compact JSON serves directly as the object literal of a JavaScript declaration, encoded
    // in UTF-8.
    file.write("const kTexts = " + QJsonDocument(texts).toJson(QJsonDocument::Compact) + ";\n");
    return true;
}

}  // namespace

// Exit status 2 is a wrong number of arguments, 1 a failed output, 0 success.
int main(int argc, char* argv[]) {
    // Set before the QApplication, which picks its platform when constructed; the tool can then
    // run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before WriteDiscRows makes its widget. It also takes Qt's own options out of argc
    // and argv, so the arguments are counted after it.
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: jupiter-page-assets DISC_HEADER TEXTS_SCRIPT\n");
        return 2;
    }
    // The texts are written only if the header succeeded.
    return WriteDiscRows(QString::fromLocal8Bit(argv[1])) &&
                   WriteTexts(QString::fromLocal8Bit(argv[2]))
               ? 0
               : 1;
}
