// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' notebook: the rows the machine dates, the help's conversions,
// the CSV both ways with its refusals, the plot's geometry, and saves that
// survive a process killed in the middle of them.
#include "core/notebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "core/simulator.h"
#include "tests/core/machine_fixture.h"
#include "tests/core/notebook_fixture.h"

namespace simulator::notebook {
namespace {

using simulator::testing_support::SteppedClock;
using testing_support::FilledNotebook;
using testing_support::kGroup;

// A started machine on a clock the test moves by hand, with the key its notebook is bound to.
// Members are initialised in the order declared, so state and clock must stay above machine, which
// is built from them.
struct Session {
    SimulatorState state;
    SteppedClock clock;
    Simulator machine{state, clock};
    GroupKey key;

    // The order matters: the seed is set before FormCreate so that the key and the weather both
    // follow it, the key is taken before the form is activated, and BoxClosed dismisses a start-up
    // message, such as the daytime one, which would otherwise still be pending in the tests.
    Session(const CivilTime& at, std::uint32_t seed) : clock(at) {
        state.Weather.set_seed(seed);
        machine.FormCreate();
        key = KeyOfNewMachine(machine);
        machine.FormActivate();
        machine.BoxClosed();
    }
};

// Takes the distance before the unit, as one says it aloud, while Measure's own order is side,
// unit, distance.
Measure Typed(Side side, double distance, Unit unit) {
    return {side, unit, distance};
}

// The scales are 7 pixels to a radius and 5 pixels to a second. So 35 pixels east give 35 / 7 = 5,
// negative for east, and 9.8 seconds give 49 pixels, then 7 radii. Without a side or without a
// distance there is no x at all, rather than zero.
TEST(NotebookTest, ConvertsOnlyByTheHelpsScalesWestPositive) {
    const struct {
        Measure measure;
        std::optional<double> x;
    } cases[] = {
        {Typed(Side::kWest, 5.5, Unit::kRadii), 5.5},
        {Typed(Side::kEast, 35, Unit::kPixels), -5},
        {Typed(Side::kWest, 9.8, Unit::kSeconds), 7},  // 49 pixels
        {Typed(Side::kEast, 0, Unit::kSeconds), 0},
        {Typed(Side::kNone, 3, Unit::kRadii), std::nullopt},
        {{Side::kWest, Unit::kRadii, std::nullopt}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> x = SignedRadii(c.measure);
        // Stops the test when one has a value and the other has none, since the lines below read
        // both.
        ASSERT_EQ(x.has_value(), c.x.has_value());
        if (x) {
            EXPECT_NEAR(*x, *c.x, 1e-12);
        }
    }
}

// A comma or a point is taken as the decimal mark and spaces around the number are ignored. Signs,
// exponents, units and a missing first digit are refused, so a cell holds either a plain distance
// or nothing.
TEST(NotebookTest, ReadsWhatThePupilTypes) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5},        {"12.5", 12.5},
        {" 3 ", 3.0},          {"0", 0.0},
        {"", std::nullopt},    {"-1", std::nullopt},
        {"1e3", std::nullopt}, {"1,2,3", std::nullopt},
        {",5", std::nullopt},  {"douze", std::nullopt},
        {"nan", std::nullopt}, {"5 px", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDistance(c.text), c.value);
    }
    Notebook notebook(kGroup, {Night{}});
    ASSERT_TRUE(notebook.SetDistance(0, 2, "7,25"));
    EXPECT_FALSE(notebook.SetDistance(0, 2, "sept")) << "refused, the cell kept";
    EXPECT_EQ(notebook.nights()[0].measures[2].distance, 7.25);
    // A blank empties the cell and counts as accepted, whereas "sept" is refused and leaves 7.25
    // in place. ParseDistance gives no value for the empty text and for words alike, so
    // SetDistance has to tell the two apart itself.
    ASSERT_TRUE(notebook.SetDistance(0, 2, " "));
    EXPECT_EQ(notebook.nights()[0].measures[2].distance, std::nullopt);
    EXPECT_FALSE(notebook.SetDistance(1, 0, "1")) << "no such night";
}

// The machine dates the rows: entering "1 jour / pas" and each " + 1 jour"
// give a row, the bad-weather night marked, none while the box is open or
// before the mode's start has run.
TEST(NotebookTest, DayStepsGiveOneRowPerNightDatedByTheMachine) {
    // Seed 0 makes the third step a lost night. The row for entering the mode comes first, so that
    // night is row 3 of five.
    Session session({2026, 3, 20, 21, 0, 0}, 0);
    EXPECT_EQ(session.key, (GroupKey{0, {2026, 3, 20, 21, 0, 0}}));
    Notebook notebook(session.key);
    EXPECT_FALSE(notebook.Follow(session.machine)) << "real time adds no row by itself";
    session.machine.N1jourpas1Click();
    EXPECT_FALSE(notebook.Follow(session.machine)) << "the mode's start has not run";
    session.clock.AdvanceMs(500);
    session.machine.Timer2Timer();
    EXPECT_TRUE(notebook.Follow(session.machine));
    EXPECT_FALSE(notebook.Follow(session.machine)) << "the same night once";
    for (int step = 1; step <= 4; ++step) {
        // The clock moves 2 s before each step, yet the rows below all read 21:00:00: a row
        // carries the simulated night's instant, not the moment of the click.
        session.clock.AdvanceMs(2000);
        session.machine.Button9Click();
        if (session.machine.PendingBox() != MessageId::kNone) {
            // Follow must refuse here because the date has not moved yet; it is after BoxClosed
            // that the new night exists to be recorded.
            EXPECT_FALSE(notebook.Follow(session.machine)) << "the box is open";
            session.machine.BoxClosed();
        }
        EXPECT_TRUE(notebook.Follow(session.machine)) << step;
    }
    ASSERT_EQ(notebook.nights().size(), 5u);
    const Sky skies[] = {Sky::kClear, Sky::kClear, Sky::kClear, Sky::kBadWeather, Sky::kClear};
    for (std::size_t n = 0; n < 5; ++n) {
        const Night& night = notebook.nights()[n];
        EXPECT_EQ(night.instant, (CivilTime{2026, 3, 20 + static_cast<int>(n), 21, 0, 0}));
        EXPECT_EQ(notebook.DaysOf(night), static_cast<double>(n));
        EXPECT_EQ(night.sky, skies[n]) << n;
    }
}

// The key drops the seconds, so 21:00:01 and 21:00:00 name the same group and a notebook saved
// under one is found under the other.
TEST(NotebookTest, AGroupIsItsSeedAndTheMinuteItsSimulatorStarted) {
    // A slow start-up reads the clock a second after the chosen instant.
    const Session late({2026, 3, 20, 21, 0, 1}, 7);
    EXPECT_EQ(late.key, (GroupKey{7, {2026, 3, 20, 21, 0, 0}}));
}

// RecordNow returns the index of the row for the title's instant and adds a row just when that
// instant is new. Asked twice at noon it answers 0 both times, and the notebook still has one row.
TEST(NotebookTest, RealTimeRowsAreThePupilsAtTheTitlesClock) {
    Session session({2026, 3, 21, 12, 0, 0}, 0);  // daytime
    Notebook notebook(session.key);
    EXPECT_EQ(notebook.RecordNow(session.machine), 0u);
    EXPECT_EQ(notebook.RecordNow(session.machine), 0u) << "the same instant once";
    // The title is brought up to date by Timer5, so it must run before the next record. The half
    // second is dropped: 90.5 s after noon reads 12:01:30, which is 90 / 86400 of a day since the
    // start.
    session.clock.AdvanceMs(90500);
    session.machine.Timer5Timer();
    EXPECT_EQ(notebook.RecordNow(session.machine), 1u);
    ASSERT_EQ(notebook.nights().size(), 2u);
    EXPECT_EQ(notebook.nights()[0].sky, Sky::kDaytime);
    EXPECT_EQ(notebook.nights()[1].instant, (CivilTime{2026, 3, 21, 12, 1, 30}));
    EXPECT_NEAR(notebook.DaysOf(notebook.nights()[1]), 90.0 / 86400, 1e-12);
}

// The first Button6Click starts the chronometer and the second stops it. TakeChrono refuses before
// the first reading and during the timing; then it writes 64.4 with the unit set to seconds and
// keeps the side already chosen.
TEST(NotebookTest, TheChronometersLastReadingGoesIntoACellInSeconds) {
    Session session({2026, 3, 20, 21, 0, 0}, 0);
    Notebook notebook(session.key);
    ASSERT_EQ(notebook.RecordNow(session.machine), 0u);
    notebook.SetSide(0, 3, Side::kWest);
    EXPECT_FALSE(notebook.TakeChrono(0, 3, session.machine)) << "no reading yet";
    session.machine.Button6Click();
    session.clock.AdvanceMs(64400);
    EXPECT_FALSE(notebook.TakeChrono(0, 3, session.machine)) << "still timing";
    session.machine.Button6Click();
    ASSERT_TRUE(notebook.TakeChrono(0, 3, session.machine));
    const Measure& cell = notebook.nights()[0].measures[3];
    EXPECT_EQ(cell, (Measure{Side::kWest, Unit::kSeconds, 64.4}));
    EXPECT_NEAR(*SignedRadii(cell), 46.0, 1e-12);  // 322 pixels
}

// ---- CSV ----------------------------------------------------------------------

TEST(NotebookCsvTest, ExportsForASpreadsheetInFrench) {
    // One cell in each unit and one left empty, then a lost night with no measures, so that both
    // filled and blank columns appear in the expected text.
    Night night{{2026, 3, 21, 21, 0, 0}, Sky::kClear, {}};
    night.measures = {Typed(Side::kWest, 5.5, Unit::kRadii), Typed(Side::kEast, 35, Unit::kPixels),
                      Typed(Side::kWest, 9.8, Unit::kSeconds), Measure{}};
    const Night lost{{2026, 3, 22, 21, 0, 0}, Sky::kBadWeather, {}};
    const std::string csv = ToCsv(Notebook(kGroup, {night, lost}));
    // The text opens with the UTF-8 byte-order mark, separates with semicolons and writes decimals
    // with a comma. A row has 23 fields: five for the night, four for each satellite, then the
    // seed and the start, repeated on each row so that an import can check the group. An empty
    // cell still writes its unit, "rayons".
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Nuit;Date;Heure;t (jours);Observation;"
              "I côté;I distance;I unité;I x (rayons, + ouest);"
              "II côté;II distance;II unité;II x (rayons, + ouest);"
              "III côté;III distance;III unité;III x (rayons, + ouest);"
              "IV côté;IV distance;IV unité;IV x (rayons, + ouest);"
              "Graine;Début de la séance\r\n"
              "0;21/03/2026;21:00:00;1;oui;ouest;5,5;rayons;5,5;est;35;pixels;-5;"
              "ouest;9,8;secondes;7;;;rayons;;2;20/03/2026 21:00:00\r\n"
              "1;22/03/2026;21:00:00;2;mauvais temps;;;rayons;;;;rayons;;;;rayons;;;;rayons;;"
              "2;20/03/2026 21:00:00\r\n");
}

TEST(NotebookCsvTest, ImportGivesBackWhatWasExported) {
    // With no night the file is the header alone, which must still import as an empty notebook.
    // The filled distances are whole eighths, such as 2.25, so they pass through decimal text and
    // back without loss and can be compared exactly.
    for (const int count : {0, 1, 33}) {
        const Notebook notebook = FilledNotebook(count);
        const ImportResult back = FromCsv(ToCsv(notebook), kGroup);
        ASSERT_TRUE(back.notebook) << back.refusal;
        EXPECT_EQ(*back.notebook, notebook) << count;
    }
    // Covers what FilledNotebook never produces: the two other skies, Jupiter down and daytime,
    // and a distance of 0,125 typed where no side was chosen.
    Notebook real_time(kGroup, {Night{{2026, 3, 20, 21, 30, 15}, Sky::kJupiterDown, {}},
                                Night{{2026, 3, 21, 12, 0, 0}, Sky::kDaytime, {}}});
    real_time.SetDistance(0, 0, "0,125");
    EXPECT_EQ(FromCsv(ToCsv(real_time), kGroup).notebook, real_time);
}

// A spreadsheet that saved the file again: no byte-order mark, LF, quoted
// fields, lines padded with empty fields.
TEST(NotebookCsvTest, ImportTakesTheFileAsASpreadsheetSavesIt) {
    const Notebook notebook = FilledNotebook(4);
    // Drops the three bytes of the byte-order mark.
    std::string csv = ToCsv(notebook).substr(3);
    std::string saved;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        std::string line = csv.substr(at, end - at);
        // The semicolon in the search picks the night's date column. The start column holds the
        // same date followed by a space, so it is left unquoted.
        if (const std::size_t date = line.find("20/03/2026;"); date != std::string::npos) {
            line.replace(date, 10, "\"20/03/2026\"");
        }
        saved += line + ";;;\n";
        at = end + 2;
    }
    const ImportResult back = FromCsv(saved, kGroup);
    ASSERT_TRUE(back.notebook) << back.refusal;
    EXPECT_EQ(*back.notebook, notebook);
}

TEST(NotebookCsvTest, RefusesWhatIsNotThisGroupsNotebookInOneFrenchLine) {
    const std::string good = ToCsv(FilledNotebook(3));
    // Cuts the good file into its header and its first row, each with its CRLF, so that a case can
    // damage one field and leave the rest valid.
    const std::size_t first_row = good.find("\r\n") + 2;
    const std::string header = good.substr(0, first_row);
    const std::string row = good.substr(first_row, good.find("\r\n", first_row) + 2 - first_row);
    // Changes the first occurrence of the text. It must be present in the row, since replacing at
    // a position that was not found throws.
    const auto with_row = [&](const std::string& from, const std::string& to) {
        std::string changed = row;
        changed.replace(changed.find(from), from.size(), to);
        return header + changed;
    };
    // From files that are no notebook at all to a single wrong field. The date 31/02 has the right
    // form but does not exist, and a start one minute off already belongs to another simulator,
    // because the key is kept to the minute.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "n'est pas un relevé"},
        {"\x89PNG\r\n\x1a\n", "n'est pas un relevé"},
        {"Date;Heure\r\n20/03/2026;21:00:00\r\n", "n'est pas un relevé"},
        {header + "0;20/03/2026;21:00:00\r\n", "Ligne 2 du fichier\u00a0: le nombre de colonnes"},
        {with_row("0;20/03", "1;20/03"), "numérotée 0"},
        {with_row("20/03/2026;21", "31/02/2026;21"), "la date, l'heure ou l'observation"},
        {with_row("21:00:00;0;oui", "21:00:00;0;peut-être"), "la date, l'heure ou l'observation"},
        {with_row(";rayons;", ";pouces;"), "satellite I est illisible"},
        {with_row("2;20/03/2026 21:00:00", "3;20/03/2026 21:00:00"),
         "autre simulateur (graine 3, début 20/03/2026 21:00:00)\u202f; celui-ci a la graine 2"},
        {with_row("2;20/03/2026 21:00:00", "2;20/03/2026 21:01:00"), "autre simulateur"},
    };
    for (const auto& c : cases) {
        const ImportResult result = FromCsv(c.text, kGroup);
        EXPECT_FALSE(result.notebook);
        EXPECT_NE(result.refusal.find(c.says), std::string::npos) << result.refusal;
        EXPECT_EQ(result.refusal.find('\n'), std::string::npos);
        EXPECT_NE(result.refusal.find("le relevé en cours est gardé"), std::string::npos);
    }
}

// ---- The plot -------------------------------------------------------------------

double PolylineAt(const std::vector<PlotPoint>& line, double x) {
    // Interpolates linearly in the first segment that ends at or after x: between (0, 10) and (4,
    // 30), x = 1 gives f = 0.25 and y = 15. The points must run in increasing x. Past the last one
    // the result is NAN, which makes an EXPECT_NEAR on it fail.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i].x >= x) {
            const double f = (x - line[i - 1].x) / (line[i].x - line[i - 1].x);
            return line[i - 1].y + f * (line[i].y - line[i - 1].y);
        }
    }
    return NAN;
}

TEST(NotebookPlotTest, ThePupilsSinusoidRunsThroughPointsItFits) {
    // Typed x of an exact sinusoid, west and east, in three units.
    const Sinusoid truth{10, 7, 1, 0};
    std::vector<Night> nights;
    for (int n = 0; n <= 10; ++n) {
        Night night{FromSeconds(ToSeconds(kGroup.start) + n * kSecondsPerDay), Sky::kClear, {}};
        // The curve crosses zero at night 1, so night 0 gives 10 sin(-2π / 7), about -7.8 radii,
        // typed as east.
        const double x = 10 * std::sin(2 * std::numbers::pi * (n - 1) / 7.0);
        const Unit unit = static_cast<Unit>(n % 3);
        // The inverse of the conversion to radii: one radius is 7 pixels, or 7 / 5 = 1.4 seconds.
        // The units change from night to night, so the points line up only if each cell is
        // converted by its own unit.
        const double scale = unit == Unit::kRadii ? 1 : unit == Unit::kPixels ? 7 : 7.0 / 5;
        night.measures[1] = Typed(x >= 0 ? Side::kWest : Side::kEast, std::abs(x) * scale, unit);
        nights.push_back(night);
    }
    // Night 4 is lost and its cell emptied, leaving 10 points from 11 nights. The first and the
    // last night keep theirs, which the checks on the plot's left and right edges need.
    nights[4].sky = Sky::kBadWeather;
    nights[4].measures[1] = {};
    const Notebook notebook(kGroup, nights);

    const Plot plot = MakePlot(notebook, 1, truth, 600, 300);
    ASSERT_EQ(plot.points.size(), 10u) << "the lost night has no point";
    EXPECT_DOUBLE_EQ(plot.points.front().x, plot.left);
    EXPECT_DOUBLE_EQ(plot.points.back().x, plot.right);
    EXPECT_DOUBLE_EQ(plot.points.front().y, PolylineAt(plot.sinusoid, plot.left));
    for (const PlotPoint& p : plot.points) {
        // The curve is drawn as short straight segments, so a point may lie a little off it; a
        // tenth of a plot unit is allowed.
        EXPECT_NEAR(PolylineAt(plot.sinusoid, p.x), p.y, 0.1) << p.x;
        EXPECT_GE(p.y, plot.top);
        EXPECT_LE(p.y, plot.bottom);
    }
    EXPECT_EQ(plot.t_ticks.front().label, "0");
    EXPECT_EQ(plot.t_ticks.back().label, "10");
    const auto zero = std::find_if(plot.x_ticks.begin(), plot.x_ticks.end(),
                                   [](const PlotTick& t) { return t.label == "0"; });
    ASSERT_NE(zero, plot.x_ticks.end());
    EXPECT_DOUBLE_EQ(zero->at, plot.zero_y);
    EXPECT_EQ(plot.x_ticks.front().label, "\u221210");  // west upwards, a minus sign

    // A sinusoid of the wrong period misses the points: the fit is the pupil's.
    const Plot wrong = MakePlot(notebook, 1, {10, 6, 1, 0}, 600, 300);
    double worst = 0;
    // With a period of 6 the curve passes through zero at night 10, where the pupil's point stands
    // near 9.7 radii. The plot must show that gap and not adjust the curve to the points.
    for (const PlotPoint& p : wrong.points) {
        worst = std::max(worst, std::abs(PolylineAt(wrong.sinusoid, p.x) - p.y));
    }
    EXPECT_GT(worst, 20);
    // A period of zero has no curve, so none is drawn.
    EXPECT_TRUE(MakePlot(notebook, 1, {10, 0, 1, 0}, 600, 300).sinusoid.empty());
    // The cells of satellite 0 were never filled, and cells without a measure must yield no
    // points, not points at zero.
    EXPECT_TRUE(MakePlot(notebook, 0, truth, 600, 300).points.empty());
}

}  // namespace
}  // namespace simulator::notebook
