// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs of the simulator's machine, for `make soak`: a million random
// events, a whole day of real time at the clock's pace and ten thousand day
// steps. Memory stays flat, and after the long run the machine shows what a
// fresh start at the same instant shows: nothing drifts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/machine_clock.h"
#include "core/simulator.h"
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

// A tick of a timer the machine has running.
void Tick(Simulator& machine, int timer) {
    ASSERT_TRUE(machine.view().timers[static_cast<std::size_t>(timer - 1)]) << "Timer" << timer;
    switch (timer) {
        case 1:
            return machine.Timer1Timer();
        case 2:
            return machine.Timer2Timer();
        case 3:
            return machine.Timer3Timer();
        case 4:
            return machine.Timer4Timer();
        default:
            return machine.Timer5Timer();
    }
}

// A machine at the fake clock's instant, created and activated.
struct Machine {
    SimulatorState state;
    MachineClock clock;
    Simulator machine{state, clock};
    explicit Machine(FakeClock& fake, std::uint32_t seed = 0) : clock(fake) {
        state.Weather.set_seed(seed);
        machine.FormCreate();
        machine.FormActivate();
        machine.BoxClosed();
    }
};

// What must come out the same after a long run as after a fresh start at
// the same instant.
struct Picture {
    std::array<int, 4> moon_dx{};
    std::array<int, 4> square_dy{};   // square's top minus JupiterY
    std::array<int, 4> strip_left{};  // the strip's marks I..IV
    bool is_daytime = false;
    bool jupiter_hidden = false;
    double julian_date = 0;
    TitleView title;
};

Picture PictureOf(const Simulator& machine, const SimulatorState& s) {
    Picture p;
    p.moon_dx = {s.MoonDx1, s.MoonDx2, s.MoonDx3, s.MoonDx4};
    for (std::size_t m = 0; m < 4; ++m) {
        p.square_dy[m] = machine.view().squares[m].place.top - s.JupiterY;
        p.strip_left[m] = machine.view().strip_marks[m];
    }
    p.is_daytime = s.IsDaytime;
    p.jupiter_hidden = s.JupiterHidden;
    p.julian_date = s.JulianDate;
    p.title = machine.view().title;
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
    EXPECT_EQ(after_run.title, fresh.title);
}

class SoakTest : public ::testing::Test {
  protected:
    FakeClock clock;
};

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
    clock.Set(kNightJupiterUp.year, kNightJupiterUp.month, kNightJupiterUp.day,
              kNightJupiterUp.hour, kNightJupiterUp.minute, kNightJupiterUp.second);
    Machine run(clock);
    ASSERT_TRUE(run.machine.view().timers[0]);
    constexpr int kFieldTicks = 24 * 3600 * 5;
    constexpr int kWarmUpTicks = 3600 * 5;  // an hour
    const auto start = std::chrono::steady_clock::now();
    int title_ticks = 0, refreshes = 0;
    double warm_bytes = 0;
    for (int tick = 1; tick <= kFieldTicks; ++tick) {
        clock.AdvanceMs(200);
        Tick(run.machine, 3);
        if (tick % 5 == 0) {
            Tick(run.machine, 5);
            ++title_ticks;
        }
        if (tick % 150 == 0) {
            Tick(run.machine, 1);
            ++refreshes;
        }
        if (tick == kWarmUpTicks) {
            warm_bytes = ResidentBytes();
        }
    }
    const double growth = ResidentBytes() - warm_bytes;
    EXPECT_EQ(title_ticks, 86'400);
    EXPECT_EQ(refreshes, 2'880);
    const Picture after_day = PictureOf(run.machine, run.state);

    Machine fresh(clock);
    ExpectSamePicture(after_day, PictureOf(fresh.machine, fresh.state));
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
// between them; the bad-weather boxes are closed at once.
TEST_F(SoakTest, TenThousandDayStepsKeepMemoryFlatAndDriftNowhere) {
    clock.Set(kNightJupiterUp.year, kNightJupiterUp.month, kNightJupiterUp.day,
              kNightJupiterUp.hour, kNightJupiterUp.minute, kNightJupiterUp.second);
    Machine run(clock);
    run.machine.N1jourpas1Click();
    Tick(run.machine, 2);
    const double first_julian_date = run.state.JulianDate;
    constexpr int kSteps = 10'000;
    constexpr int kWarmUpSteps = 1'000;
    const auto start = std::chrono::steady_clock::now();
    double warm_bytes = 0;
    std::uint32_t seed_before_last = 0;
    std::size_t bad_nights = 0;
    for (int i = 1; i <= kSteps; ++i) {
        seed_before_last = run.state.Weather.seed();
        run.machine.Button9Click();
        bad_nights += run.machine.PendingBox() == MessageId::kBadWeather ? 1 : 0;
        run.machine.BoxClosed();
        for (int t = 0; t < 5; ++t) {
            Tick(run.machine, 3);
        }
        Tick(run.machine, 4);
        if (i == kWarmUpSteps) {
            warm_bytes = ResidentBytes();
        }
    }
    const double growth = ResidentBytes() - warm_bytes;
    EXPECT_EQ(run.state.JulianDate, first_julian_date + kSteps);
    EXPECT_GT(bad_nights, 1'500u);
    EXPECT_LT(bad_nights, 2'500u);
    const Picture after_steps = PictureOf(run.machine, run.state);

    // A fresh start on the eve of the last simulated day, with the weather
    // generator where the long run had it, then one step.
    FakeClock eve;
    eve.now = clock.now.addDays(kSteps - 1);
    Machine fresh(eve);
    fresh.machine.N1jourpas1Click();
    Tick(fresh.machine, 2);
    fresh.state.Weather.set_seed(seed_before_last);
    fresh.machine.Button9Click();
    fresh.machine.BoxClosed();
    eve.now = clock.now;  // the titles show the same time of day
    Tick(fresh.machine, 4);
    ExpectSamePicture(after_steps, PictureOf(fresh.machine, fresh.state));
    EXPECT_EQ(run.state.DateText, fresh.state.DateText);
    if (kMemoryMeasured) {
        EXPECT_LT(growth, kMegabyte) << growth << " bytes";
    }
    std::printf(
        "soak: %d day steps (%zu bad nights), simulated date %s, resident memory %.1f MB after "
        "the first %d steps, growth since %.0f kB%s, %.1f s\n",
        kSteps, bad_nights, run.state.DateText.c_str(), warm_bytes / kMegabyte, kWarmUpSteps,
        growth / 1024.0, kMemoryMeasured ? "" : " (not measured under the sanitizer)",
        SecondsSince(start));
}

}  // namespace
}  // namespace simulator::testing_support
