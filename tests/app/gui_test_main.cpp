// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests run headless: the offscreen platform, a fixed French locale
// and the style the program itself uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jupiter"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
