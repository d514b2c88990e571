// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's solution and the pupils' sheet: the sine fit finds what a
// pupil's least squares would, the masses of the help's worked example come
// out near Jupiter's, a sampling that cannot find a period says so, and the
// pages keep French typography and the lost nights to themselves.
#include "tools/jupiter-ephem/solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/french_typography.h"
#include "tests/support/split.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/svg.h"

namespace ephem {
namespace {

using simulator::kSecondsPerDay;
using simulator::ParseInstant;
using simulator::ToSeconds;
using test_support::Split;

constexpr double kTwoPi = 2 * std::numbers::pi;

struct FitCase {
    const char* what;
    double period_days, amplitude_px, offset_px, t0_days;
    double step_days;
    int samples;
    int lose_every;           // every n-th sample missing, as nights of bad weather (0: none)
    double want_period_days;  // what the fit must find
    double period_tolerance_days;
};

// Sampled and rounded to whole pixels, as the window shows positions.
const FitCase kFitCases[] = {
    {"Callisto over a month", 16.7536, 184.5, -2, 3.3, 1, 33, 0, 16.7536, 0.03},
    {"Ganymède, bad nights", 7.1664, 105, 0.5, 1.1, 1, 33, 4, 7.1664, 0.01},
    {"Europe, bad nights", 3.5541, 65.8, 0, 0.4, 1, 33, 5, 3.5541, 0.003},
    {"Io over an evening and a half, every 10 min", 1.7699, 41.3, 0, 0.3, 10.0 / 1440, 290, 7,
     1.7699, 0.01},
    // Daily samples of a period under two days fit a slower false one: a
    // frequency f and 1 - f per day give the same samples.
    {"Io once a day", 1.7699, 41.3, 0, 0.3, 1, 33, 0, 1 / (1 - 1 / 1.7699), 0.01},
};

TEST(FitSine, FindsThePeriodAmplitudeOffsetAndPhaseOfRoundedSamples) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.what);
        std::vector<double> t;
        std::vector<double> x;
        for (int i = 0; i < c.samples; ++i) {
            if (c.lose_every > 0 && i % c.lose_every == c.lose_every - 1) {
                continue;
            }
            const double time = i * c.step_days;
            t.push_back(time);
            x.push_back(std::nearbyint(c.amplitude_px *
                                           std::sin(kTwoPi * (time - c.t0_days) / c.period_days) +
                                       c.offset_px));
        }
        const SineFit fit = FitSine(t, x, 2.02 * c.step_days, 2 * (c.samples - 1) * c.step_days);
        ASSERT_TRUE(fit.found);
        EXPECT_NEAR(fit.period_days, c.want_period_days, c.period_tolerance_days);
        EXPECT_NEAR(fit.amplitude, c.amplitude_px, 0.6);
        EXPECT_NEAR(fit.offset, c.offset_px, 0.5);
        EXPECT_LE(fit.rms, 0.5) << "whole pixels are at most half a pixel off";
        if (c.want_period_days == c.period_days) {
            // The same crossing, whole turns apart.
            const double turns = (fit.t0_days - c.t0_days) / c.period_days;
            EXPECT_NEAR(turns, std::nearbyint(turns), 0.01);
        }
    }
}

TEST(FitSine, NeedsFourSamplesAndAPeriodRange) {
    const std::vector<double> t = {0, 1, 2};
    const std::vector<double> x = {10, -3, 4};
    EXPECT_FALSE(FitSine(t, x, 2, 10).found);
    const std::vector<double> t4 = {0, 1, 2, 3};
    const std::vector<double> x4 = {10, -3, 4, 8};
    EXPECT_FALSE(FitSine(t4, x4, 5, 5).found);
    EXPECT_TRUE(FitSine(t4, x4, 2.02, 6).found);
}

Config RunOf(const char* from, std::int64_t count, std::int64_t step_seconds,
             std::optional<std::uint32_t> seed) {
    Config config;
    std::string error;
    config.from_seconds = ToSeconds(*ParseInstant(from, error));
    config.count = count;
    config.step_seconds = step_seconds;
    config.weather_seed = seed;
    return config;
}

// The help's worked example: 33 nights from 20 March 2026 at 21:00, seed 0.
const Config kWorkedExample = RunOf("2026-03-20 21:00", 33, kSecondsPerDay, 0);

TEST(SolveRun, TheWorkedExampleGivesJupitersMassAndWarnsAboutIo) {
    const Solution solution = SolveRun(kWorkedExample);
    struct Want {
        double period_days;
        double amplitude_radii;
        FitWarning warning;
        double mass_ratio;
        double mass_tolerance;
    };
    // Io's daily positions fit the false period of 2.30 days, which gives
    // 0.59 of the mass; the others land within a percent.
    const Want kWant[] = {{2.30, 5.91, FitWarning::kPeriodBelowTwoSteps, 0.59, 0.01},
                          {3.555, 9.41, FitWarning::kNone, 1.0, 0.01},
                          {7.167, 15.0, FitWarning::kNone, 1.0, 0.01},
                          {16.75, 26.35, FitWarning::kNone, 1.0, 0.01}};
    for (std::size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(testing::Message() << "satellite " << s + 1);
        const SatelliteSolution& sat = solution.satellites[s];
        ASSERT_TRUE(sat.fit.found);
        EXPECT_EQ(sat.t_days.size(), 28u) << "33 nights, 5 lost";
        EXPECT_NEAR(sat.fit.period_days, kWant[s].period_days, 0.01);
        EXPECT_NEAR(sat.amplitude_radii, kWant[s].amplitude_radii, 0.01);
        EXPECT_EQ(sat.warning, kWant[s].warning);
        EXPECT_NEAR(sat.mass_ratio, kWant[s].mass_ratio, kWant[s].mass_tolerance);
        EXPECT_NEAR(sat.amplitude_km, sat.amplitude_radii * 71492, 1e-6);
        // M = 4π² a³ / (G T²) in SI units.
        const double a = sat.amplitude_km * 1e3;
        const double period = sat.fit.period_days * 86400;
        EXPECT_NEAR(sat.mass_kg / (4 * std::numbers::pi * std::numbers::pi * a * a * a /
                                   (6.674e-11 * period * period)),
                    1, 1e-12);
    }
    // The positions are the window's: the rows' MoonDx on the clear nights.
    std::size_t k = 0;
    for (std::size_t r = 0; r < solution.rows.size(); ++r) {
        if (Observed(solution.rows[r])) {
            EXPECT_EQ(solution.satellites[3].x_px[k], solution.rows[r].moon_dx[3]);
            EXPECT_EQ(solution.satellites[3].t_days[k], static_cast<double>(r));
            ++k;
        }
    }
}

TEST(SolveRun, WarnsWhereTheSamplingCannotFindAPeriod) {
    struct Case {
        const char* what;
        Config config;
        std::array<FitWarning, 4> warnings;
    };
    const Case cases[] = {
        {"an evening in real time, every 10 minutes",
         RunOf("2026-03-20 19:00", 40, 600, std::nullopt),
         {FitWarning::kLessThanOneTurn, FitWarning::kLessThanOneTurn, FitWarning::kLessThanOneTurn,
          FitWarning::kLessThanOneTurn}},
        {"ten nights",
         RunOf("2026-03-20 21:00", 10, kSecondsPerDay, 0),
         {FitWarning::kPeriodBelowTwoSteps, FitWarning::kNone, FitWarning::kNone,
          FitWarning::kLessThanOneTurn}},
        {"four nights",
         RunOf("2026-03-20 21:00", 4, kSecondsPerDay, 0),
         {FitWarning::kTooFewNights, FitWarning::kTooFewNights, FitWarning::kTooFewNights,
          FitWarning::kTooFewNights}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Solution solution = SolveRun(c.config);
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(solution.satellites[s].warning, c.warnings[s]) << "satellite " << s + 1;
        }
    }
}

TEST(SolutionFigures, OneLinePerSatelliteInCsvAndJson) {
    const Solution solution = SolveRun(kWorkedExample);
    const std::vector<std::string> csv = Split(SolutionFigures(solution, false, false), '\n');
    ASSERT_EQ(csv.size(), 5u);
    const std::vector<std::string> keys = Split(csv[0], ',');
    EXPECT_EQ(keys.front(), "satellite");
    EXPECT_EQ(keys.back(), "warning");
    for (std::size_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(Split(csv[s] + ",", ',').size(), keys.size()) << csv[s];
    }
    EXPECT_TRUE(csv[1].ends_with(",period_below_two_steps")) << csv[1];
    EXPECT_TRUE(csv[4].starts_with("4,Callisto,28,16.75")) << csv[4];

    const std::vector<std::string> comma = Split(SolutionFigures(solution, false, true), '\n');
    EXPECT_TRUE(comma[4].starts_with("4;Callisto;28;16,75")) << comma[4];
    const std::vector<std::string> json = Split(SolutionFigures(solution, true, true), '\n');
    ASSERT_EQ(json.size(), 4u);
    EXPECT_TRUE(json[3].starts_with(
        "{\"satellite\":4,\"name\":\"Callisto\",\"nights\":28,\"period_days\":16.75"))
        << json[3];
    EXPECT_TRUE(json[0].ends_with(",\"warning\":\"period_below_two_steps\"}")) << json[0];
}

// The texts of a page: what stands between a tag's '>' and the next '<'.
std::vector<std::string> TextsOf(const std::string& svg) {
    std::vector<std::string> texts;
    for (std::size_t at = svg.find('>'); at != std::string::npos; at = svg.find('>', at + 1)) {
        const std::size_t end = svg.find('<', at);
        if (end != std::string::npos && end > at + 1) {
            texts.push_back(svg.substr(at + 1, end - at - 1));
        }
    }
    return texts;
}

TEST(Pages, KeepFrenchSpacingEverywhere) {
    const Config chart = RunOf("2026-03-01 21:00", 31, kSecondsPerDay, 4);
    const std::pair<const char*, std::string> pages[] = {
        {"solution", SvgSolution(SolveRun(kWorkedExample))},
        {"fiche", SvgSheet(kWorkedExample)},
        {"chart", SvgChart(chart, RunWeather(chart))},
    };
    for (const auto& [name, svg] : pages) {
        SCOPED_TRACE(name);
        for (const std::string& text : TextsOf(svg)) {
            EXPECT_EQ(test_support::PlainFrenchSpaces(text), "");
        }
    }
}

TEST(SvgSheet, NamesTheGroupAndItsNightsButNotTheLostOnes) {
    const std::string sheet = SvgSheet(RunOf("2026-03-20 21:00", 33, kSecondsPerDay, 17));
    EXPECT_NE(sheet.find("graine 17"), std::string::npos);
    EXPECT_NE(sheet.find("--seed 17 --day-steps"), std::string::npos);
    EXPECT_NE(sheet.find(">20/3/2026<"), std::string::npos);
    EXPECT_NE(sheet.find(">21/4/2026<"), std::string::npos);
    EXPECT_NE(sheet.find("M = 4π² a³ / (G T²)"), std::string::npos);
    EXPECT_EQ(sheet.find("mauvais temps<"), std::string::npos) << "the pupils find them";
    // The same nights on the solution, where the lost ones are named.
    const std::string solution =
        SvgSolution(SolveRun(RunOf("2026-03-20 21:00", 33, kSecondsPerDay, 17)));
    EXPECT_NE(solution.find(">mauvais temps<"), std::string::npos);
}

// A browser group opens its page: the sheet gives its address, cut into
// lines of the column, and no command line.
TEST(SvgSheet, GivesTheGroupsAddressInPlaceOfTheCommand) {
    Config run = RunOf("2026-03-20 21:00", 33, kSecondsPerDay, 17);
    run.address = "https://ecole.example/jupiter.html?date=2026-03-20T21%3A00&seed=17&day-steps=";
    const std::string sheet = SvgSheet(run);
    EXPECT_EQ(sheet.find("--day-steps"), std::string::npos);
    EXPECT_NE(sheet.find("navigateur"), std::string::npos);
    std::string joined;
    const std::string monospace = "monospace\" font-size=\"9\">";
    for (std::size_t at = sheet.find(monospace); at != std::string::npos;
         at = sheet.find(monospace, at + 1)) {
        const std::size_t text = at + monospace.size();
        joined += sheet.substr(text, sheet.find('<', text) - text);
    }
    EXPECT_EQ(joined,
              "https://ecole.example/jupiter.html?date=2026-03-20T21%3A00&amp;seed=17&amp;"
              "day-steps=");
}

// Kepler's law and the advice on Io read whole, each on one line.
TEST(SvgSheet, KeplersLawStaysOnOneLine) {
    const std::string sheet = SvgSheet(RunOf("2026-03-20 21:00", 33, kSecondsPerDay, 17));
    const std::vector<std::string> texts = TextsOf(sheet);
    const bool whole = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("a³\u00a0/\u00a0T²\u00a0=\u00a0G\u00a0M\u00a0/\u00a0(4π²)") !=
               std::string::npos;
    });
    EXPECT_TRUE(whole);
    EXPECT_EQ(sheet.find("une nuit sur deux"), std::string::npos);
}

}  // namespace
}  // namespace ephem
