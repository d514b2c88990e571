// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and boxes centred with their frame, kept on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/centring.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

TEST(CentredFramePosition, CentresTheFrameAndKeepsItsTopLeftOnTheScreen) {
    struct Case {
        const char* name;
        QSize frame;
        QRect available;
        QPoint want;
    };
    const Case cases[] = {
        // The window at zoom 1 with a 1-pixel border and a 20-pixel title bar.
        {"window", {574, 446}, {0, 0, 1024, 768}, {225, 161}},
        {"below a panel", {574, 446}, {0, 30, 1024, 738}, {225, 176}},
        {"second screen", {574, 446}, {1024, 0, 1280, 1024}, {1377, 289}},
        // At zoom 2 on a 1024 × 768 screen (512 × 384 design pixels): the
        // title bar and the menu stay on the screen.
        {"larger than the screen", {574, 435}, {0, 0, 512, 384}, {0, 0}},
        {"wider only", {600, 300}, {0, 24, 512, 360}, {0, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentredFramePosition(c.frame, c.available), c.want);
    }
}

TEST(CentreOnScreen, TheWindowsFrameStandsInTheMiddleOnceShown) {
    QWidget window;
    window.setFixedSize(300, 200);
    CentreOnScreen(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint frame_centre = window.frameGeometry().center();
    EXPECT_LE((frame_centre - centre).manhattanLength(), 1)
        << "frame centred at (" << frame_centre.x() << ", " << frame_centre.y() << ")";
}

}  // namespace
}  // namespace simulator::testing_support
