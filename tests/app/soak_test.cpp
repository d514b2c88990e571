// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs of the window, for `make soak`: a million random events, a whole
// day of real time at the clock's pace and ten thousand day steps. Memory
// stays flat, and after the long run the window shows what a fresh start at
// the same instant shows: nothing drifts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tests/app/event_harness.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;  // the sanitizer holds freed memory back
#else
constexpr bool kMemoryMeasured = true;
#endif

constexpr double kMegabyte = 1024.0 * 1024.0;

// Resident memory of the process, bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long total_pages = 0;
    long resident_pages = 0;
    statm >> total_pages >> resident_pages;
    return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Tick(TForm1& form, const char* timer) {
    QTimer* t = form.findChild<QTimer*>(QString::fromLatin1(timer));
    ASSERT_TRUE(t->isActive()) << timer;
    QMetaObject::invokeMethod(t, "timeout");
}

// What must come out the same after a long run as after a fresh start at
// the same instant.
struct Picture {
    std::array<int, 4> moon_dx{};
    std::array<int, 4> square_dy{};   // square's top minus JupiterY
    std::array<int, 4> strip_left{};  // the strip's marks I..IV
    bool is_daytime = false;
    bool jupiter_hidden = false;
    double julian_date = 0;
    QString title;
};

Picture PictureOf(TForm1& form, const SimulatorState& s) {
    Picture p;
    p.moon_dx = {s.MoonDx1, s.MoonDx2, s.MoonDx3, s.MoonDx4};
    const std::array<const char*, 4> squares = {"Shape3", "Shape4", "Shape5", "Shape6"};
    const std::array<const char*, 4> marks = {"Label2", "Label3", "Label5", "Label7"};
    for (std::size_t m = 0; m < 4; ++m) {
        p.square_dy[m] =
            form.findChild<QWidget*>(QString::fromLatin1(squares[m]))->y() - s.JupiterY;
        p.strip_left[m] = form.findChild<QLabel*>(QString::fromLatin1(marks[m]))->x();
    }
    p.is_daytime = s.IsDaytime;
    p.jupiter_hidden = s.JupiterHidden;
    p.julian_date = s.JulianDate;
    p.title = form.windowTitle();
    return p;
}

constexpr double kJulianDateTolerance = 1e-6;  // days, 0.09 s: the rounding of two sums

void ExpectSamePicture(const Picture& after_run, const Picture& fresh) {
    EXPECT_EQ(after_run.moon_dx, fresh.moon_dx);
    EXPECT_EQ(after_run.square_dy, fresh.square_dy);
    EXPECT_EQ(after_run.strip_left, fresh.strip_left);
    EXPECT_EQ(after_run.is_daytime, fresh.is_daytime);
    EXPECT_EQ(after_run.jupiter_hidden, fresh.jupiter_hidden);
    EXPECT_NEAR(after_run.julian_date, fresh.julian_date, kJulianDateTolerance);
    EXPECT_EQ(after_run.title.toStdString(), fresh.title.toStdString());
}

class SoakTest : public WindowTest {};

// A million events over forty seeds other than those of `make test`.
TEST(Soak, AMillionRandomEvents) {
    constexpr std::uint64_t kFirstSeed = 1001;
    constexpr std::uint64_t kSeeds = 40;
    constexpr std::int64_t kEventsPerSeed = 25'000;
    const auto start = std::chrono::steady_clock::now();
    std::int64_t events = 0, ticks = 0, boxes = 0, violations = 0;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
        const SeedReport report = RunSeed(seed, kEventsPerSeed);
        EXPECT_FALSE(report.outcome.failed) << report.text;
        violations += report.outcome.failed ? 1 : 0;
        events += report.outcome.events_run;
        ticks += report.outcome.ticks_run;
        boxes += report.outcome.boxes_shown;
    }
    std::printf(
        "soak: random events: %lld events (%lld timer ticks, %lld message boxes) over %llu "
        "seeds, %lld violations, %.1f s\n",
        static_cast<long long>(events), static_cast<long long>(ticks),
        static_cast<long long>(boxes), static_cast<unsigned long long>(kSeeds),
        static_cast<long long>(violations), SecondsSince(start));
}

// 24 hours of real time through the clock: a field tick every 200 ms, the
// title every second, a refresh every 30 s, as the timers would run them.
TEST_F(SoakTest, ADayOfRealTimeKeepsMemoryFlatAndDriftsNowhere) {
    Start(kNightJupiterUp);
    ASSERT_TRUE(form->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    constexpr int kFieldTicks = 24 * 3600 * 5;
    constexpr int kWarmUpTicks = 3600 * 5;  // an hour
    const auto start = std::chrono::steady_clock::now();
    int title_ticks = 0, refreshes = 0;
    double warm_bytes = 0;
    for (int tick = 1; tick <= kFieldTicks; ++tick) {
        clock.AdvanceMs(200);
        Tick(*form, "Timer3");
        if (tick % 5 == 0) {
            Tick(*form, "Timer5");
            ++title_ticks;
        }
        if (tick % 150 == 0) {
            Tick(*form, "Timer1");
            ++refreshes;
        }
        if (tick == kWarmUpTicks) {
            warm_bytes = ResidentBytes();
        }
    }
    const double growth = ResidentBytes() - warm_bytes;
    EXPECT_EQ(title_ticks, 86'400);
    EXPECT_EQ(refreshes, 2'880);
    const Picture after_day = PictureOf(*form, state);

    SimulatorState fresh_state;
    TForm1 fresh(fresh_state, clock, boxes, shell);
    ExpectSamePicture(after_day, PictureOf(fresh, fresh_state));
    EXPECT_EQ(clock.now, QDateTime(QDate(2023, 12, 16), QTime(21, 0)));
    if (kMemoryMeasured) {
        EXPECT_LT(growth, kMegabyte) << growth << " bytes";
    }
    std::printf(
        "soak: a day of real time: %d field ticks, %d title ticks, %d refreshes, "
        "resident memory %.1f MB after the first hour, growth since %.0f kB%s, %.1f s\n",
        kFieldTicks, title_ticks, refreshes, warm_bytes / kMegabyte, growth / 1024.0,
        kMemoryMeasured ? "" : " (not measured under the sanitizer)", SecondsSince(start));
}

// 10 000 clicks on " + 1 jour", the field and the title clock ticking
// between them; the bad-weather boxes are answered at once.
TEST_F(SoakTest, TenThousandDayStepsKeepMemoryFlatAndDriftNowhere) {
    Start(kNightJupiterUp);
    form->N1jourpas1Click();
    Tick(*form, "Timer2");
    const double first_julian_date = state.JulianDate;
    QPushButton* step = form->findChild<QPushButton*>(QStringLiteral("Button9"));
    constexpr int kSteps = 10'000;
    constexpr int kWarmUpSteps = 1'000;
    const auto start = std::chrono::steady_clock::now();
    double warm_bytes = 0;
    std::uint32_t seed_before_last = 0;
    for (int i = 1; i <= kSteps; ++i) {
        seed_before_last = state.Weather.seed();
        step->click();
        for (int t = 0; t < 5; ++t) {
            Tick(*form, "Timer3");
        }
        Tick(*form, "Timer4");
        if (i == kWarmUpSteps) {
            warm_bytes = ResidentBytes();
        }
    }
    const double growth = ResidentBytes() - warm_bytes;
    EXPECT_EQ(state.JulianDate, first_julian_date + kSteps);
    const std::size_t bad_nights = boxes.shown.size();
    EXPECT_GT(bad_nights, 1'500u);
    EXPECT_LT(bad_nights, 2'500u);
    const Picture after_steps = PictureOf(*form, state);

    // A fresh start on the eve of the last simulated day, with the weather
    // generator where the long run had it, then one step.
    FakeClock eve;
    eve.now = clock.now.addDays(kSteps - 1);
    SimulatorState fresh_state;
    FakeBoxes fresh_boxes;
    TForm1 fresh(fresh_state, eve, fresh_boxes, shell);
    fresh.N1jourpas1Click();
    Tick(fresh, "Timer2");
    fresh_state.Weather.set_seed(seed_before_last);
    fresh.findChild<QPushButton*>(QStringLiteral("Button9"))->click();
    eve.now = clock.now;  // the titles show the same time of day
    Tick(fresh, "Timer4");
    ExpectSamePicture(after_steps, PictureOf(fresh, fresh_state));
    EXPECT_EQ(state.DateText, fresh_state.DateText);
    if (kMemoryMeasured) {
        EXPECT_LT(growth, kMegabyte) << growth << " bytes";
    }
    std::printf(
        "soak: %d day steps (%zu bad nights), simulated date %s, resident memory %.1f MB after "
        "the first %d steps, growth since %.0f kB%s, %.1f s\n",
        kSteps, bad_nights, state.DateText.c_str(), warm_bytes / kMegabyte,
        kWarmUpSteps, growth / 1024.0, kMemoryMeasured ? "" : " (not measured under the sanitizer)",
        SecondsSince(start));
}

}  // namespace
}  // namespace simulator::testing_support
