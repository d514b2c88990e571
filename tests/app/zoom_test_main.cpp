// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests at a zoom: the program's own screen scale, fixed before the
// application object exists as the program fixes it, taken from "--zoom=N"
// among the arguments (1 when absent), with the platform, locale and style
// of the other window tests. The environment holds the scale settings that
// desktops at 125 % and 200 % leave for Qt programs, which the window must
// not follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <cstring>

#include "app/screen_scale.h"
#include "core/zoom.h"
#include "tests/app/zoom_fixture.h"

namespace {

int zoom_under_test = simulator::kDefaultZoom;

}  // namespace

int simulator::testing_support::ZoomUnderTest() {
    return zoom_under_test;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--zoom=", 7) == 0) {
            zoom_under_test = simulator::ParseZoom(argv[i] + 7).value_or(0);
        }
    }
    if (zoom_under_test == 0) {
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1.25");
    qputenv("QT_SCREEN_SCALE_FACTORS", "2");
    qputenv("QT_FONT_DPI", "192");
    simulator::FixedScreenScale scale(zoom_under_test);
    QApplication application(argc, argv);
    scale.RestoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("Jupiter"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
