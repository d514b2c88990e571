// SPDX-License-Identifier: GPL-3.0-or-later
// The window alone on a screen of "--screen=WxH" pixels (the offscreen
// platform's screen of that size): at the largest zoom that fits, centred,
// all of it visible; pixels picked, never smoothed, exact blocks at whole
// zooms; the window's title, with the night's date and time, on the margin
// above it; F11 and Escape in and out.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLocale>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/full_screen.h"
#include "app/window_font.h"
#include "core/zoom.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

QSize screen_size;

class FullScreenTest : public WindowTest {
  protected:
    std::unique_ptr<FullScreen> full_screen;
    QSize window_size;

    void SetUp() override {
        Start(kNightJupiterUp);
        full_screen = std::make_unique<FullScreen>(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        window_size = form->size();
        // Jupiter and a satellite in the field.
        ui().Shape3->move(400, 170);
        ui().Shape3->show();
        ui().Image1->move(330, 165);
        ui().Image1->show();
    }
    void TearDown() override { full_screen.reset(); }

    // The window's top-left corner on the screen.
    QPoint Corner() const {
        return full_screen->View()->mapFromScene(form->mapTo(form.get(), QPoint(0, 0)));
    }
};

QImage AtDesignPixels(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    widget->render(&image);
    return image;
}

// Whether each pixel of `screen`, which shows `design` at `zoom` screen
// pixels per design pixel from `corner` on, is a design pixel picked whole:
// the one under its centre or, at the edge of a block, a neighbour. Pixels
// over `skip` (design coordinates) are left out.
bool IsAPickedPixel(const QImage& design, const QImage& screen, QPoint corner, double zoom,
                    const std::vector<QRect>& skip) {
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const double u = (x + 0.5) / zoom;
            const double v = (y + 0.5) / zoom;
            bool skipped = false;
            for (const QRect& rect : skip) {
                skipped = skipped || rect.adjusted(-1, -1, 1, 1).contains(QPoint(u, v));
            }
            if (skipped) {
                continue;
            }
            bool picked = false;
            for (int dy = -1; dy <= 1 && !picked; ++dy) {
                for (int dx = -1; dx <= 1 && !picked; ++dx) {
                    const QPoint at(static_cast<int>(std::floor(u)) + dx,
                                    static_cast<int>(std::floor(v)) + dy);
                    picked = design.rect().contains(at) && design.pixel(at) == screen.pixel(x, y);
                }
            }
            if (!picked) {
                ADD_FAILURE() << "screen pixel (" << corner.x() + x << ", " << corner.y() + y
                              << ") is no design pixel's colour";
                return false;
            }
        }
    }
    return true;
}

TEST_F(FullScreenTest, WholeWindowAtTheLargestZoomThatFitsCentred) {
    full_screen->Enter();
    ASSERT_TRUE(full_screen->IsActive());
    QGraphicsView* view = full_screen->View();
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_EQ(view->size(), screen_size);
    const double zoom = FullScreenZoom(
        screen_size.width(), screen_size.height() - FullScreenTitleBand(screen_size.height()),
        window_size.width(), window_size.height());
    EXPECT_DOUBLE_EQ(full_screen->Zoom(), zoom);
    if (zoom >= kSmallestWholeFullScreenZoom) {
        EXPECT_EQ(zoom, std::floor(zoom)) << "whole";
    }
    const QRectF shown = view->viewportTransform().mapRect(QRectF(QPointF(0, 0), window_size));
    EXPECT_TRUE(QRectF(QPointF(0, 0), screen_size).contains(shown)) << "all of the window";
    EXPECT_NEAR(shown.left(), screen_size.width() - shown.right(), 2) << "centred";
    const QRect title =
        view->mapFromScene(full_screen->TitleLine()->sceneBoundingRect()).boundingRect();
    EXPECT_GE(shown.top(), title.bottom() + 1) << "below the title's line";
    const int band = FullScreenTitleBand(screen_size.height());
    EXPECT_NEAR(shown.top(), std::max((screen_size.height() - shown.height()) / 2, qreal(band)), 1)
        << "centred where the margin leaves room for the title, else just below it";
    EXPECT_EQ(form->size(), window_size) << "the layout in design pixels";

    const QImage screen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("JUPITER_TEST_SCREENSHOT")) {
        screen.save(qEnvironmentVariable("JUPITER_TEST_SCREENSHOT"));
    }
    EXPECT_EQ(screen.pixel(0, 0), qRgb(0, 0, 0)) << "a plain background";
    EXPECT_EQ(screen.pixel(screen.width() - 1, screen.height() - 1), qRgb(0, 0, 0));

    // The field, the pictures and the squares, drawn at their design pixels
    // and on the screen.
    const QImage design = AtDesignPixels(ui().ClientArea);
    const QPoint client = ui().ClientArea->mapTo(form.get(), QPoint(0, 0));
    // The texts, drawn in a face of their own at the zoom, are left out.
    std::vector<QRect> texts;
    for (QWidget* widget : ui().ClientArea->findChildren<QWidget*>()) {
        if (!qobject_cast<TShape*>(widget) && !qobject_cast<TImage*>(widget)) {
            texts.push_back(QRect(widget->mapTo(ui().ClientArea, QPoint(0, 0)), widget->size()));
        }
    }
    for (QWidget* widget :
         std::vector<QWidget*>{ui().Shape1, ui().Shape3, ui().Shape7, ui().Image1, ui().Image2}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QRect area(widget->pos(), widget->size());
        const QPointF top_left = view->mapFromScene(QPointF(client + area.topLeft()));
        const QPoint corner(static_cast<int>(std::ceil(top_left.x())),
                            static_cast<int>(std::ceil(top_left.y())));
        const QSize on_screen(static_cast<int>(std::floor(area.width() * zoom)) - 1,
                              static_cast<int>(std::floor(area.height() * zoom)) - 1);
        const QImage part = screen.copy(QRect(corner, on_screen));
        std::vector<QRect> skip;
        for (const QRect& text : texts) {
            skip.push_back(text.translated(-area.topLeft()));
        }
        EXPECT_TRUE(IsAPickedPixel(design.copy(area), part, corner, zoom, skip));
        if (zoom == std::floor(zoom)) {
            // Exact blocks: the corner on a block's edge, every block whole.
            EXPECT_EQ(QPointF(corner), top_left);
            const int z = static_cast<int>(zoom);
            for (int y = 0; y < part.height(); ++y) {
                for (int x = 0; x < part.width(); ++x) {
                    const QPoint at = area.topLeft() + QPoint(x / z, y / z);
                    bool skipped = false;
                    for (const QRect& text : texts) {
                        skipped = skipped || text.contains(at);
                    }
                    ASSERT_TRUE(skipped || part.pixel(x, y) == design.pixel(at))
                        << "at (" << x << ", " << y << ")";
                }
            }
        }
    }
    EXPECT_EQ(QFontInfo(form->font()).family(), QFontInfo(FallbackWindowFont()).family())
        << "the scalable face";
}

// --full-screen: the window goes to the view before it was ever shown.
TEST(FullScreenStartTest, EveryTextTakesTheScalableFace) {
    SimulatorState state;
    FakeClock clock;
    clock.Set(2023, 12, 15, 21, 0, 0);
    FakeBoxes boxes;
    FakeShell shell;
    TForm1 form(state, clock, boxes, shell);
    FullScreen full_screen(form);
    full_screen.Enter();
    QCoreApplication::processEvents();
    const QString scalable = QFontInfo(FallbackWindowFont()).family();
    for (QWidget* text :
         std::vector<QWidget*>{form.controls().Label11, form.controls().Label9,
                               form.controls().Button6, form.controls().GroupBox1}) {
        SCOPED_TRACE(text->objectName().toStdString());
        EXPECT_EQ(QFontInfo(text->font()).family(), scalable);
    }
}

// Started full screen in daytime: the first activation's message comes,
// once.
TEST(FullScreenStartTest, TheFirstActivationStillSaysWhyTheFieldIsEmpty) {
    SimulatorState state;
    FakeClock clock;
    clock.Set(kDayJupiterUp.year, kDayJupiterUp.month, kDayJupiterUp.day, kDayJupiterUp.hour,
              kDayJupiterUp.minute, kDayJupiterUp.second);
    FakeBoxes boxes;
    FakeShell shell;
    TForm1 form(state, clock, boxes, shell);
    FullScreen full_screen(form);
    full_screen.Enter();
    ASSERT_TRUE(QTest::qWaitForWindowActive(full_screen.View()));
    QTRY_COMPARE(boxes.shown.size(), std::size_t{1});
    full_screen.Leave();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), std::size_t{1}) << "not again";
}

// Pixels of `image` inside `area` lighter than mid-grey, and their bounds.
QRect LightPixels(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 128) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Without the title bar, the date and time the pupils write down stay on the
// screen: the window's own title, written above the window, legible, and
// following each change of the title.
TEST_F(FullScreenTest, TheTitleIsWrittenAboveTheWindowAndFollowsIt) {
    full_screen->Enter();
    QGraphicsSimpleTextItem* line = full_screen->TitleLine();
    ASSERT_NE(line, nullptr);
    const QString before = form->windowTitle();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(line->text(), before);

    const QImage screen =
        full_screen->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect shown = full_screen->View()
                            ->viewportTransform()
                            .mapRect(QRectF(QPointF(0, 0), window_size))
                            .toAlignedRect();
    const QRect margin(0, 0, screen.width(), shown.top());
    const QRect text = LightPixels(screen, margin);
    EXPECT_GE(text.height(), 10) << "a line one can read from the back of the room";
    EXPECT_GE(text.width(), 10 * text.height()) << "the whole title, not a blot";
    EXPECT_NEAR(text.center().x(), screen.width() / 2, screen.width() / 20) << "centred";

    clock.AdvanceMs(61'000);
    form->Timer5Timer();
    ASSERT_NE(form->windowTitle(), before) << "the clock's minute moved on";
    EXPECT_EQ(line->text(), form->windowTitle());
    full_screen->Leave();
    EXPECT_EQ(full_screen->TitleLine(), nullptr);
}

TEST_F(FullScreenTest, F11EntersEscapeAndF11Leave) {
    const QFont window_font = form->font();
    const struct { Qt::Key leave; } ways[] = {{Qt::Key_Escape}, {Qt::Key_F11}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.leave);
        QTest::keyClick(form.get(), Qt::Key_F11);
        ASSERT_TRUE(full_screen->IsActive());
        ASSERT_TRUE(QTest::qWaitForWindowActive(full_screen->View()));
        QTest::keyClick(ui().Button5, way.leave);
        EXPECT_FALSE(full_screen->IsActive());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isWindow());
        EXPECT_EQ(form->size(), window_size);
        EXPECT_EQ(form->font(), window_font);
        EXPECT_FALSE(form->testAttribute(Qt::WA_DontShowOnScreen));
        EXPECT_TRUE(form->windowHandle() && form->windowHandle()->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(full_screen->IsActive()) << "Escape in the window does nothing";
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FullScreenTest, ButtonsWorkAndQuittingClosesTheView) {
    full_screen->Enter();
    const int x = state.JupiterX;
    QTest::mouseClick(ui().Button3, Qt::LeftButton);
    EXPECT_EQ(state.JupiterX, x - 10) << "a click through the view reaches the button";
    QGraphicsView* view = full_screen->View();
    form->Quitter1Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(view->isVisible());
}

}  // namespace
}  // namespace simulator::testing_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    int width = 0;
    int height = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::sscanf(argv[i], "--screen=%dx%d", &width, &height) == 2) {
            simulator::testing_support::screen_size = QSize(width, height);
        }
    }
    if (width <= 0 || height <= 0) {
        return 2;
    }
    // The offscreen platform's one screen at that size, 96 dots per inch.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"projector\", \"x\": 0, \"y\": 0, "
                                  "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                       .arg(width)
                       .arg(height)
                       .toUtf8()) < 0) {
        return 2;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jupiter"));
    // The application's face as the program sets it on Wayland, other than
    // the window's.
    QApplication::setFont(simulator::TitleBarFont(1));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    return RUN_ALL_TESTS();
}
