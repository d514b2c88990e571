// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <string>

#include <QLineEdit>
#include <QPushButton>

#include "core/chrono_format.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

class ChronoTest : public WindowTest {
  protected:
    void SetUp() override { Start(kNightJupiterUp); }

    QString Time(const QDateTime& start, const QDateTime& stop) {
        clock.now = start;
        form->Button6Click();
        EXPECT_EQ(ui().Button6->text(), "Stop");
        EXPECT_EQ(ui().Edit1->text(), "En cours !");
        EXPECT_TRUE(state.ChronoRunning);
        clock.now = stop;
        form->Button6Click();
        EXPECT_EQ(ui().Button6->text(), "Start");
        EXPECT_FALSE(state.ChronoRunning);
        return ui().Edit1->text();
    }
};

QDateTime At(int day, int hour, int minute, int second, int msec) {
    return QDateTime(QDate(2023, 12, day), QTime(hour, minute, second, msec));
}

TEST_F(ChronoTest, ElapsedSecondsWithThreeDecimals) {
    struct Case {
        QDateTime start, stop;
        const char* want;
    };
    // Timings of the chronometer, to the millisecond of the clock.
    const Case cases[] = {
        {At(15, 10, 0, 0, 250), At(15, 10, 1, 4, 650), "64.400 s"},
        {At(15, 23, 59, 50, 0), At(16, 0, 0, 5, 500), "15.500 s"},
        {At(15, 12, 0, 0, 123), At(15, 12, 0, 0, 123), "0.000 s"},
        {At(15, 9, 0, 0, 0), At(15, 10, 30, 0, 1), "5400.001 s"},
        {At(15, 20, 0, 0, 999), At(15, 20, 0, 1, 0), "0.001 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(Time(c.start, c.stop), c.want);
    }
}

TEST_F(ChronoTest, RealTimeModeStopsTheTimingButLeavesTheDisplay) {
    clock.now = At(15, 21, 0, 0, 0);
    form->Button6Click();
    form->Button8Click();
    EXPECT_FALSE(state.ChronoRunning);
    EXPECT_EQ(ui().Button6->text(), "Stop");
    EXPECT_EQ(ui().Edit1->text(), "En cours !");
    // The next click, on a button still reading "Stop", starts a new timing.
    clock.now = At(15, 21, 0, 10, 0);
    form->Button6Click();
    EXPECT_TRUE(state.ChronoRunning);
    EXPECT_EQ(ui().Edit1->text(), "En cours !");
    clock.now = At(15, 21, 0, 12, 500);
    form->Button6Click();
    EXPECT_EQ(ui().Edit1->text(), "2.500 s");
}

TEST_F(ChronoTest, WhatTheUserTypesInTheBoxIsIgnored) {
    clock.now = At(15, 21, 0, 0, 0);
    form->Button6Click();
    ui().Edit1->setText("123");
    clock.now = At(15, 21, 0, 1, 0);
    form->Button6Click();
    EXPECT_EQ(ui().Edit1->text(), "1.000 s");
}

TEST_F(ChronoTest, ATimingWiderThanTheBoxShowsItsLeadingDigits) {
    form->show();
    const QString text = Time(At(15, 10, 0, 0, 0), At(15, 13, 25, 45, 0));
    ASSERT_EQ(text, "12345.000 s");
    QLineEdit* box = ui().Edit1;
    // Boxes like the chronometer's: one showing only the leading digits,
    // which fit; one given the whole timing as a line edit takes it.
    const QString leading = QStringLiteral("12345");
    QLineEdit digits(leading, box->parentWidget());
    QLineEdit scrolled(text, box->parentWidget());
    for (QLineEdit* other : {&digits, &scrolled}) {
        other->setGeometry(box->geometry());
        other->setFont(box->font());
        other->show();
    }
    const QImage want = digits.grab().toImage();
    int digits_end = 0;  // one past the last inked column of the digits
    for (int x = 0; x < want.width(); ++x) {
        for (int y = 0; y < want.height(); ++y) {
            if (qGray(want.pixel(x, y)) < 128) {
                digits_end = x + 1;
            }
        }
    }
    ASSERT_GT(digits_end, 0);
    const auto differing = [&](const QImage& image) {
        int count = 0;
        for (int x = 0; x < digits_end; ++x) {
            for (int y = 0; y < want.height(); ++y) {
                count += image.pixel(x, y) != want.pixel(x, y);
            }
        }
        return count;
    };
    ASSERT_GT(differing(scrolled.grab().toImage()), 0)
        << "the timing must be too wide for the box for the test to mean anything";
    EXPECT_EQ(differing(box->grab().toImage()), 0)
        << "pixels of the leading digits that differ from a box showing them alone";
}

TEST(FormatThreeDecimals, RoundsToTheNearestThousandthWithAPoint) {
    struct Case {
        double seconds;
        const char* want;
    };
    const Case cases[] = {
        {64.4, "64.400"},         {0.0, "0.000"},
        {1.2345, "1.235"},        {1.2344, "1.234"},
        {0.0005, "0.001"},        {0.0004999, "0.000"},
        {9.9995, "10.000"},       {3600.0, "3600.000"},
        {86399.999, "86399.999"}, {123456.78951, "123456.790"},
        {0.5, "0.500"},           {64.39999999999, "64.400"},
        {1e-20, "0.000"},         {1e20, "100000000000000000000.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatThreeDecimals(c.seconds), c.want) << c.seconds;
    }
}

TEST_F(ChronoTest, DecimalPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = Time(At(15, 10, 0, 0, 0), At(15, 10, 0, 1, 250));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(text, "1.250 s");
}

// The C library's numbers follow the desktop's locale too (the application
// takes it from the environment at start-up): a French desktop's decimal
// comma must not reach the box either.
TEST_F(ChronoTest, DecimalPointWhateverTheCLibrarysLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma_locale = nullptr;
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr &&
            std::localeconv()->decimal_point == std::string(",")) {
            comma_locale = name;
            break;
        }
    }
    if (comma_locale == nullptr) {
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const QString text = Time(At(15, 10, 0, 0, 0), At(15, 10, 1, 4, 400));
    const std::string formatted = FormatThreeDecimals(1.2345);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "64.400 s") << "in " << comma_locale;
    EXPECT_EQ(formatted, "1.235") << "in " << comma_locale;
}

}  // namespace
}  // namespace simulator::testing_support
