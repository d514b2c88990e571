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

    // A timing from `start` to `stop`, time passing between them.
    QString Time(const QDateTime& start, const QDateTime& stop) {
        clock.AdvanceMs(clock.now.msecsTo(start));
        form->Button6Click();
        EXPECT_EQ(ui().Button6->text(), "Stop");
        EXPECT_EQ(ui().Edit1->text(), "En cours !");
        EXPECT_TRUE(state.ChronoRunning);
        clock.AdvanceMs(start.msecsTo(stop));
        form->Button6Click();
        EXPECT_EQ(ui().Button6->text(), "Start");
        EXPECT_FALSE(state.ChronoRunning);
        return ui().Edit1->text();
    }
};

QDateTime At(int day, int hour, int minute, int second, int msec) {
    return QDateTime(QDate(2023, 12, day), QTime(hour, minute, second, msec));
}

// The window's clock seam gives the chronometer its steady clock: a
// correction of the computer's clock during a timing changes nothing,
// whether the simulator runs on the computer's clock or from a chosen
// instant (--date).
TEST_F(ChronoTest, AClockCorrectionDuringATimingChangesNothing) {
    for (const bool chosen_instant : {false, true}) {
        SCOPED_TRACE(chosen_instant ? "from a chosen instant" : "on the computer's clock");
        for (const qint64 jump_ms : {-60'000, 600'000}) {
            SCOPED_TRACE(jump_ms);
            state = SimulatorState();
            clock.Set(2023, 12, 15, 21, 0, 0);
            OffsetClock offset(clock, QDateTime(QDate(2026, 3, 20), QTime(21, 0), Qt::UTC));
            Clock& seen = chosen_instant ? static_cast<Clock&>(offset) : clock;
            form = std::make_unique<TForm1>(state, seen, boxes, shell);
            form->Button6Click();
            clock.AdvanceMs(1'000);
            clock.JumpMs(jump_ms);
            clock.AdvanceMs(2'000);
            form->Button6Click();
            EXPECT_EQ(ui().Edit1->text(), "3.000 s");
            form.reset();  // before the clock it reads goes
        }
    }
}

TEST_F(ChronoTest, WhatTheUserTypesInTheBoxIsIgnored) {
    form->Button6Click();
    ui().Edit1->setText("123");
    clock.AdvanceMs(1'000);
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
