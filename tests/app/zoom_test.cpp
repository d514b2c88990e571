// SPDX-License-Identifier: GPL-3.0-or-later
// The window at a zoom of N: the same layout, every pixel of the field, the
// pictures and the squares an exact N × N block, and text drawn in a face
// of that size with its normal spacing.
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "tests/app/window_fixture.h"
#include "tests/app/zoom_fixture.h"

namespace simulator::testing_support {
namespace {

class ZoomTest : public WindowTest {
  protected:
    const int zoom = ZoomUnderTest();

    void SetUp() override {
        Start(kNightJupiterUp);
        form->show();
    }

    // The widget as the screen shows it, one image pixel per screen pixel.
    static QImage OnScreen(QWidget* widget) {
        QImage image = widget->grab().toImage();
        image.setDevicePixelRatio(1);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // The widget drawn at one image pixel per design pixel.
    static QImage AtDesignPixels(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        widget->render(&image);
        return image;
    }
};

TEST_F(ZoomTest, ScreenPixelsAreTheDesignTimesTheZoom) {
    EXPECT_EQ(form->devicePixelRatioF(), zoom) << "whatever the desktop's scale";
    EXPECT_EQ(form->logicalDpiY(), 96) << "points at 96 dots per inch";
    EXPECT_EQ(ui().ClientArea->size(), QSize(572, 407)) << "the layout in design pixels";
    EXPECT_EQ(OnScreen(ui().ClientArea).size(), QSize(572, 407) * zoom);
    // The desktop's settings are back for the programs the simulator opens.
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.25");
    EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), "2");
    EXPECT_EQ(qgetenv("QT_FONT_DPI"), "192");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
}

TEST_F(ZoomTest, FieldPicturesAndSquaresAreExactBlocks) {
    ui().Shape3->move(400, 170);
    ui().Shape3->show();
    ui().Image1->move(330, 165);
    ui().Image1->show();
    const std::vector<QWidget*> drawn = {ui().Shape1, ui().Shape3, ui().Shape7,
                                         ui().Shape8, ui().Image1, ui().Image2};
    for (QWidget* widget : drawn) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QImage design = AtDesignPixels(widget);
        const QImage screen = OnScreen(widget);
        ASSERT_EQ(screen.size(), design.size() * zoom);
        int wrong = 0;
        QPoint first_wrong;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixel(x, y) != design.pixel(x / zoom, y / zoom) && wrong++ == 0) {
                    first_wrong = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "screen pixels off their design pixel's block, first at ("
                            << first_wrong.x() << ", " << first_wrong.y() << ")";
    }

    // The square itself: a 5 × 5 design, its outline one design pixel thick
    // on every side, white inside.
    const QImage square = OnScreen(ui().Shape3);
    ASSERT_EQ(square.size(), QSize(5, 5) * zoom);
    for (int y = 0; y < square.height(); ++y) {
        for (int x = 0; x < square.width(); ++x) {
            const bool outline = x / zoom == 0 || x / zoom == 4 || y / zoom == 0 || y / zoom == 4;
            ASSERT_EQ(square.pixelColor(x, y).name(), outline ? "#000000" : "#ffffff")
                << "screen pixel (" << x << ", " << y << ")";
        }
    }
    // The field's disc: the largest circle in its bounds, 337 design pixels
    // across from x = 148, its outline at the middle row.
    const QImage field = OnScreen(ui().Shape1);
    const int middle_row = (190 - 24) * zoom;
    const int left = (148 - 112) * zoom;
    EXPECT_NE(field.pixelColor(left - 1, middle_row), QColor(Qt::black)) << "outside the disc";
    for (int x = left; x < left + zoom; ++x) {
        EXPECT_EQ(field.pixelColor(x, middle_row), QColor(Qt::black)) << "outline at x " << x;
    }
    const int right = (148 + 337 - 112) * zoom;
    EXPECT_EQ(field.pixelColor(right - 1, middle_row), QColor(Qt::black));
    EXPECT_NE(field.pixelColor(right, middle_row), QColor(Qt::black)) << "outside the disc";
}

// The ink of a caption: the dark pixels of its box, as columns and rows.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;  // inclusive, -1 when blank
    int widest_gap = 0;                                // blank columns between inked ones
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Ink InkOf(const QImage& image, const QRect& box) {
    Ink ink;
    int last_inked_column = -1;
    for (int x = box.left(); x <= box.right(); ++x) {
        bool inked = false;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 192) {
                inked = true;
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        if (!inked) {
            continue;
        }
        if (last_inked_column >= 0) {
            ink.widest_gap = std::max(ink.widest_gap, x - last_inked_column - 1);
        }
        ink.left = ink.left < 0 ? x : ink.left;
        ink.right = x;
        last_inked_column = x;
    }
    return ink;
}

TEST_F(ZoomTest, TextIsDrawnWithItsNormalSpacing) {
    // Captions without blanks, so that every gap between inked columns lies
    // between two letters.
    struct Caption {
        QWidget* widget;
        QString text;
        QRect box;  // design pixels of the widget
    };
    QMenuBar* bar = form->menuBar();
    const std::vector<Caption> captions = {
        {bar, QStringLiteral("Quitter"), bar->actionGeometry(ui().Quitter1)},
        {bar, QStringLiteral("Intervalle"), bar->actionGeometry(ui().Interval->menuAction())},
        {ui().Label11, ui().Label11->text(), ui().Label11->rect()},
        {ui().Button6, ui().Button6->text(), ui().Button6->rect().adjusted(3, 3, -3, -3)},
    };
    for (const Caption& caption : captions) {
        SCOPED_TRACE(caption.text.toStdString());
        const QImage screen = OnScreen(caption.widget);
        const QRect box(caption.box.topLeft() * zoom, caption.box.size() * zoom);
        const Ink ink = InkOf(screen, box);
        ASSERT_GE(ink.left, 0) << "no ink";
        // The face's own measure of the text at the screen's size, its
        // glyphs' boxes rounded out to whole pixels.
        QFont at_screen_size = caption.widget->font();
        at_screen_size.setPixelSize(at_screen_size.pixelSize() * zoom);
        const QRect want = QFontMetrics(at_screen_size).tightBoundingRect(caption.text);
        const int rounding_and_shading = zoom + 2;  // screen pixels
        EXPECT_NEAR(ink.width(), want.width(), rounding_and_shading)
            << "ink " << ink.width() << " screen pixels wide";
        EXPECT_NEAR(ink.height(), want.height(), rounding_and_shading)
            << "ink " << ink.height() << " screen pixels high";
        // Letters stand a design pixel or two apart.
        EXPECT_LE(ink.widest_gap, 2 * zoom + 1) << "letters drawn apart";
    }
}

}  // namespace
}  // namespace simulator::testing_support
