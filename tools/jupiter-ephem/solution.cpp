// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/solution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

#include "core/weather.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/svg.h"

namespace ephem {
namespace {

using simulator::FormatClock;
using simulator::FormatDate;
using simulator::FromSeconds;

// Solves a run of computed positions the way a class would: it fits a sine to each satellite's
// observed pixel offsets, turns amplitude and period into a mass for Jupiter, and writes the
// result as an SVG answer page in French or as CSV or JSON lines. SolveRun comes first: it builds
// the rows, fits them through FitSine and attaches a warning where the run cannot settle the
// period. SvgSolution and SolutionFigures then only read the finished Solution. Day offsets count
// from the run's first row, observed or not, and both the plots and the Julian dates rely on that
// origin.
constexpr double kPixelsPerRadius = simulator::kPixelsPerJupiterRadius;
// A double, so that dividing seconds by it keeps the fraction of a day: a step of 3600 s gives
// 0.0417 days, where integer division would give 0.
constexpr double kSecondsPerDayDouble = 86400;
// Used for the warning only. FitSine accepts kMinimumSamples, so four observed nights can still
// yield a fit, which the page then prints in grey under the too-few-nights text.
constexpr int kMinimumNights = 5;
constexpr int kMinimumSamples = 4;  // three unknowns and one to spare

// A satellite's numeral, French name and colour on the page, I..IV.
struct Satellite {
    // Besides the headings, the numeral ends the plot's element ids, as in "fit-II" and
    // "points-II", so it must stay distinct for each satellite.
    std::string_view numeral;
    std::string_view name;
    std::string_view colour;
};
// Joins two tables by the same index, counted from 0, with no bounds check: kSatelliteNames and
// kSatelliteColours must keep the same satellite order.
constexpr Satellite SatelliteStyle(std::size_t s) {
    return {simulator::kSatelliteNames[s].numeral, simulator::kSatelliteNames[s].french,
            kSatelliteColours[s]};
}
constexpr std::string_view kInk = "#222222";
constexpr std::string_view kGridStroke = "#b4b4b4";
// Marks what carries less weight: plot labels, the reason for a lost night, positions in front of
// or behind Jupiter, and figures under a warning.
constexpr std::string_view kMutedInk = "#777777";

// The linear least squares at one angular frequency (radians a day):
// x ≈ p sin(ω t) + q cos(ω t) + c. Nothing when the three columns are
// dependent (a frequency at which every sample falls on the same phase).
struct LinearFit {
    double p = 0;
    double q = 0;
    double c = 0;
    // Sum of the squared misfits in squared pixels, not yet divided by the number of samples;
    // FitSine compares frequencies by it.
    double residual_squares = 0;
};

// Accumulates the sums of the normal equations in one pass, solves the 3 by 3 system by Cramer's
// rule, then goes over the samples again for the residual. Both spans must have the same length,
// which FitSine checks before any call.
std::optional<LinearFit> FitAtFrequency(std::span<const double> t, std::span<const double> x,
                                        double omega) {
    // Normal equations of the columns sin, cos, 1.
    double ss = 0, sc = 0, s1 = 0, cc = 0, c1 = 0, xs = 0, xc = 0, x1 = 0;
    const double n = static_cast<double>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = std::sin(omega * t[i]);
        const double c = std::cos(omega * t[i]);
        ss += s * s;
        sc += s * c;
        s1 += s;
        cc += c * c;
        c1 += c;
        xs += x[i] * s;
        xc += x[i] * c;
        x1 += x[i];
    }
    // The matrix is symmetric, so six sums and the sample count fill its nine places. Rows and
    // columns run in the order sin, cos, 1, and the solution comes out in that order as p, q, c.
    const double m[3][3] = {{ss, sc, s1}, {sc, cc, c1}, {s1, c1, n}};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Relative to the product of the diagonal: the columns' independence.
    if (!(std::fabs(det) > 1e-9 * ss * cc * n)) {
        return std::nullopt;
    }
    const double b[3] = {xs, xc, x1};
    double solved[3];
    // Cramer's rule: unknown k is the determinant of the matrix with column k replaced by the
    // right-hand side, divided by det. The check above has already ruled out a zero divisor.
    for (int k = 0; k < 3; ++k) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                replaced[r][col] = col == k ? b[r] : m[r][col];
            }
        }
        solved[k] =
            (replaced[0][0] * (replaced[1][1] * replaced[2][2] - replaced[1][2] * replaced[2][1]) -
             replaced[0][1] * (replaced[1][0] * replaced[2][2] - replaced[1][2] * replaced[2][0]) +
             replaced[0][2] * (replaced[1][0] * replaced[2][1] - replaced[1][1] * replaced[2][0])) /
            det;
    }
    LinearFit fit{solved[0], solved[1], solved[2], 0};
    // The residual is summed from the samples themselves rather than derived from the sums above,
    // which would subtract nearly equal numbers when the fit is close.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double r =
            x[i] - (fit.p * std::sin(omega * t[i]) + fit.q * std::cos(omega * t[i]) + fit.c);
        fit.residual_squares += r * r;
    }
    return fit;
}

// Takes the frequency in turns a day, while FitAtFrequency wants radians a day, hence the factor
// 2π. An unsolvable frequency counts as infinitely bad, so it loses every comparison in the search
// without a special case there.
double ResidualAt(std::span<const double> t, std::span<const double> x, double frequency) {
    const std::optional<LinearFit> fit = FitAtFrequency(t, x, 2 * std::numbers::pi * frequency);
    return fit ? fit->residual_squares : std::numeric_limits<double>::infinity();
}

// The half-open turn [0, period) of a time.
double WithinOneTurn(double t, double period) {
    // fmod keeps the sign of its first argument, so a negative time needs one period added: −1 day
    // with a period of 3 gives −1, then 2.
    const double reduced = std::fmod(t, period);
    return reduced < 0 ? reduced + period : reduced;
}

// The order of the tests sets which warning wins, since only one is kept. A missing fit or too few
// nights comes first, then aliasing, then a short run. It reads the fit, the observed days and the
// apparent period, so SolveRun must fill those beforehand.
FitWarning WarningFor(const SatelliteSolution& satellite, const Config& config) {
    const double step_days = static_cast<double>(config.step_seconds) / kSecondsPerDayDouble;
    const double span_days = static_cast<double>(config.count - 1) * step_days;
    if (static_cast<int>(satellite.t_days.size()) < kMinimumNights || !satellite.fit.found) {
        return FitWarning::kTooFewNights;
    }
    // Judged by the satellite's known apparent period, not the fitted one: the search starts above
    // two steps, so a fit could not reveal the problem itself. With one-day steps, a satellite
    // that turns in 1.77 days falls below the limit of 2.
    if (satellite.apparent_period_days < 2 * step_days) {
        return FitWarning::kPeriodBelowTwoSteps;
    }
    // The span runs from the first row to the last, whatever the weather hid: 31 rows at one-day
    // steps cover 30 days.
    if (span_days < satellite.apparent_period_days) {
        return FitWarning::kLessThanOneTurn;
    }
    return FitWarning::kNone;
}

std::string Superscript(int value) {
    // Superscript digits take several bytes in UTF-8, so the table holds strings rather than
    // single characters.
    static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = value < 0 ? "⁻" : "";
    // The sign is already written, so only the digits of the absolute value are converted: −11
    // gives "⁻¹¹".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    for (const char d : digits) {
        text.append(kDigits[static_cast<std::size_t>(d - '0')]);
    }
    return text;
}

// "1,889 × 10⁹", with `decimals` after the comma.
std::string FrenchScientific(double value, int decimals) {
    // Zero has no logarithm to take an exponent from, and infinities and NaN have no mantissa, so
    // these go to FrenchNumber as they are.
    if (value == 0 || !std::isfinite(value)) {
        return FrenchNumber(value, decimals);
    }
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // A mantissa that rounds up to 10 moves to the next power.
    const double scale = std::pow(10.0, decimals);
    // The test rounds to the decimals that will be printed. With three decimals, 9.9996 rounds to
    // 10.000, so the exponent rises by one and the mantissa becomes 0.99996, printed as 1,000
    // instead of 10,000.
    if (std::fabs(std::nearbyint(mantissa * scale) / scale) >= 10) {
        ++exponent;
        mantissa /= 10;
    }
    return FrenchNumber(mantissa, decimals) + " × 10" + Superscript(exponent);
}

// The sentence for the page; WarningCode gives the same cases as fixed identifiers for the data
// output. A new FitWarning needs an entry in both, or it falls through to the empty string and
// shows no explanation.
std::string_view WarningText(FitWarning warning) {
    switch (warning) {
        case FitWarning::kNone:
            return "";
        case FitWarning::kTooFewNights:
            return "trop peu de nuits observées pour un ajustement";
        case FitWarning::kPeriodBelowTwoSteps:
            return "période plus courte que deux pas : une fausse période plus longue s'ajuste "
                   "aussi bien";
        case FitWarning::kLessThanOneTurn:
            return "moins d'un tour observé : période mal déterminée";
    }
    return "";
}

// These codes end up in the CSV and JSON, where a program may compare them, so they stay in
// English and apart from the French wording. No warning gives an empty string, not null.
std::string_view WarningCode(FitWarning warning) {
    switch (warning) {
        case FitWarning::kNone:
            return "";
        case FitWarning::kTooFewNights:
            return "too_few_nights";
        case FitWarning::kPeriodBelowTwoSteps:
            return "period_below_two_steps";
        case FitWarning::kLessThanOneTurn:
            return "less_than_one_turn";
    }
    return "";
}

std::string StepName(const Config& config) {
    if (config.weather_seed) {
        // With a weather seed the text names the seed instead of the step, since the same seed is
        // needed to get the same lost nights again.
        return "une nuit par jour (« 1 jour / pas »), graine " +
               std::to_string(*config.weather_seed);
    }
    const std::int64_t s = config.step_seconds;
    // Tried from the largest unit down, and the first that divides the step exactly is used:
    // 172800 s reads "2 j" and not "48 h", while 5400 s is no whole number of hours and reads "90
    // min".
    if (s % 86400 == 0) {
        return "pas de " + std::to_string(s / 86400) + " j";
    }
    if (s % 3600 == 0) {
        return "pas de " + std::to_string(s / 3600) + " h";
    }
    if (s % 60 == 0) {
        return "pas de " + std::to_string(s / 60) + " min";
    }
    return "pas de " + std::to_string(s) + " s";
}

std::string RunDescription(const Config& config) {
    const CivilTime first = FromSeconds(config.from_seconds);
    const CivilTime last =
        FromSeconds(config.from_seconds + (config.count - 1) * config.step_seconds);
    return "Du " + DayText(first) + " à " + ClockText(first) + " au " + DayText(last) + " à " +
           ClockText(last) + " (temps universel), " + StepName(config) + ".";
}

// ---- The page ---------------------------------------------------------------

void ClosePage(SvgWriter& svg) {
    svg.Text(
        "<text x=\"40\" y=\"1100\" font-size=\"9.5\">Calculé par jupiter-ephem avec le code "
        "du simulateur ");
    svg.Words("« Mesure de la masse de Jupiter ».").Text("</text>\n");
    svg.Text("</g>\n</svg>\n");
}

// A small plot of one satellite: its observed positions as dots and the
// fitted curve, time across, x up (west up, as positive), ±27 radii.
void AppendFitPlot(SvgWriter& svg, const Config& config, const SatelliteSolution& satellite,
                   const Satellite& style, double left, double top, double width, double height) {
    // A run of a single row has a span of 0; the small floor keeps the horizontal scale from
    // dividing by it.
    const double span_days = std::max(
        static_cast<double>((config.count - 1) * config.step_seconds) / kSecondsPerDayDouble, 1e-6);
    const double limit_px = 27 * kPixelsPerRadius;
    const auto px = [&](double t) { return left + t / span_days * width; };
    // SVG's y grows downwards, so x is subtracted from the middle line. At the page's 7 pixels a
    // radius the limit is 189: x = 189 lands on the top edge, 0 on the centre and −189 on the
    // bottom edge. Nothing is clipped beyond that.
    const auto py = [&](double x) { return top + height / 2 - x / limit_px * (height / 2); };
    svg.Text("<g").Attribute("fill", "none").Attribute("stroke", kGridStroke);
    svg.Text(" stroke-width=\"0.5\">\n");
    svg.Rect(left, top, width, height);
    svg.Line(left, py(0), left + width, py(0));
    svg.Text("</g>\n");
    svg.Text("<g font-size=\"8\"").Attribute("fill", kMutedInk).Text(">\n");
    svg.Label(left + 3, top + 10, "start", "ouest");
    svg.Label(left + 3, top + height - 4, "start", "est");
    // A run of less than two days reads better in hours.
    const bool hours = span_days < 2;
    svg.Label(left, top + height + 10, "start", hours ? "0 h" : "0 j");
    svg.Label(left + width, top + height + 10, "end",
              hours ? FrenchNumber(span_days * 24, 1) + " h" : FrenchNumber(span_days, 0) + " j");
    svg.Text("</g>\n");
    // Without a fit the frame and the dots are still drawn, so the page shows what was observed
    // even when no curve can be given.
    if (satellite.fit.found) {
        const SineFit& fit = satellite.fit;
        svg.Text("<path id=\"fit-").Text(style.numeral).Text("\"");
        svg.Attribute("stroke", style.colour).Text(" stroke-width=\"1.2\" fill=\"none\" d=\"M");
        constexpr int kCurvePoints = 400;
        // 400 straight segments give 401 points, as both ends are included. The first follows the
        // "M" already written and the others are each led by " L", which makes a single path.
        for (int k = 0; k <= kCurvePoints; ++k) {
            const double t = span_days * k / kCurvePoints;
            const double x = fit.amplitude * std::sin(2 * std::numbers::pi * (t - fit.t0_days) /
                                                      fit.period_days) +
                             fit.offset;
            svg.Text(k == 0 ? "" : " L").Point(px(t), py(x));
        }
        svg.Text("\"/>\n");
    }
    // Drawn after the curve, so the dots lie on top of it. Their times share the curve's origin,
    // the run's first row, and lost nights leave gaps.
    svg.Text("<g id=\"points-").Text(style.numeral).Text("\"").Attribute("fill", style.colour);
    svg.Text(">\n");
    for (std::size_t i = 0; i < satellite.t_days.size(); ++i) {
        svg.Text("<circle").Attribute("cx", px(satellite.t_days[i]));
        svg.Attribute("cy", py(satellite.x_px[i])).Text(" r=\"2\"/>\n");
    }
    svg.Text("</g>\n");
}

std::string SatelliteHeading(std::size_t s) {
    return std::string(SatelliteStyle(s).numeral) + " " + std::string(SatelliteStyle(s).name);
}

// The results' table from `top`; returns the y below it.
double AppendResults(SvgWriter& svg, const Solution& solution, double top) {
    struct Column {
        std::string_view heading;
        // The order of kColumns is fixed by the indexes used below, 0 for the nights up to 6 for
        // the mass ratio; moving an entry means changing those as well.
        double right;  // the column's right edge: the numbers align there
    };
    constexpr std::array<Column, 7> kColumns = {{{"Nuits", 150},
                                                 {"T (jours)", 220},
                                                 {"A (pixels)", 295},
                                                 {"A (rayons)", 370},
                                                 {"a (km)", 480},
                                                 {"M (kg)", 600},
                                                 {"M / 1,898 × 10²⁷ kg", 753}}};
    svg.Text("<g font-size=\"10.5\">\n");
    svg.Text("<g font-weight=\"bold\">\n");
    svg.Label(kMargin, top, "start", "Satellite");
    for (const Column& column : kColumns) {
        svg.Label(column.right, top, "end", column.heading);
    }
    svg.Text("</g>\n");
    svg.Text("<g").Attribute("stroke", kInk).Text(" stroke-width=\"0.6\">\n");
    svg.Line(kMargin, top + 5, kPageWidth - kMargin, top + 5);
    svg.Text("</g>\n");
    double y = top + 20;
    for (std::size_t s = 0; s < solution.satellites.size(); ++s) {
        const SatelliteSolution& sat = solution.satellites[s];
        // Written before the grey or ink group opens, so the name keeps the satellite's colour
        // even when its figures are greyed.
        svg.Text("<text").Attribute("x", kMargin).Attribute("y", y);
        svg.Attribute("fill", SatelliteStyle(s).colour).Text(" font-weight=\"bold\">");
        svg.Words(SatelliteHeading(s)).Text("</text>\n");
        svg.Label(kColumns[0].right, y, "end", std::to_string(sat.t_days.size()));
        // Figures that the warning below discredits stay grey.
        const bool doubtful = sat.warning != FitWarning::kNone;
        svg.Text("<g").Attribute("fill", doubtful ? kMutedInk : kInk).Text(">\n");
        // With no fit the cells stay empty rather than showing zeros; the count of nights to their
        // left is still given.
        if (sat.fit.found) {
            svg.Label(kColumns[1].right, y, "end", FrenchNumber(sat.fit.period_days, 3));
            svg.Label(kColumns[2].right, y, "end", FrenchNumber(sat.fit.amplitude, 1));
            svg.Label(kColumns[3].right, y, "end", FrenchNumber(sat.amplitude_radii, 2));
            svg.Label(kColumns[4].right, y, "end", FrenchScientific(sat.amplitude_km, 3));
            svg.Label(kColumns[5].right, y, "end", FrenchScientific(sat.mass_kg, 3));
            svg.Text("<text").Attribute("x", kColumns[6].right).Attribute("y", y);
            svg.Text(" text-anchor=\"end\"").Text(doubtful ? "" : " font-weight=\"bold\"");
            svg.Text(">").Words(FrenchNumber(sat.mass_ratio, 3)).Text("</text>\n");
        }
        svg.Text("</g>\n");
        // The warning takes its own lines under the row and pushes the later satellites down,
        // which is why the function returns its final y instead of a fixed one.
        if (sat.warning != FitWarning::kNone) {
            y += 14;
            std::string text = "⚠ " + std::string(WarningText(sat.warning));
            // The simulator's own period is quoted here because the fitted one is a longer alias,
            // and daily observations cannot bring out the true one.
            if (sat.warning == FitWarning::kPeriodBelowTwoSteps) {
                text += " (le simulateur : " + FrenchNumber(sat.apparent_period_days, 2) +
                        " j). Observer " + std::string(SatelliteStyle(s).name) +
                        " au cours d'une soirée en temps réel.";
            }
            for (const std::string& line : WrapWords(text, 118)) {
                svg.Text("<text").Attribute("x", kMargin + 20).Attribute("y", y);
                svg.Text(" font-size=\"9.5\" fill=\"#b03000\">").Words(line).Text("</text>\n");
                y += 12;
            }
            // Takes back the last line's advance so that y rests on the last baseline written.
            // From a row at 100, two lines go to 114 and 126, y returns from 138 to 126, and the
            // next row starts at 146.
            y -= 12;
        }
        y += 20;
    }
    svg.Text("</g>\n");
    return y;
}

void AppendMethod(SvgWriter& svg, double top) {
    // The radius, the scale of 7 pixels and G are spelled out in these sentences, so a change to
    // the constants used in SolveRun does not reach them and must be repeated here. The lines are
    // broken by hand, as this text is not wrapped.
    const std::array<std::string_view, 6> lines = {
        "Chaque satellite : x(t) = A sin(2π (t − t₀) / T) + c ajusté par moindres carrés "
        "(T balayée, puis A, t₀, c),",
        "sur ses positions en pixels les nuits observées ; un carré du champ est 2 pixels à "
        "l'est de x : c l'absorbe.",
        "a = (A / 7) × 71 492 km, en mètres ; T en secondes ; M = 4π² a³ / (G T²), avec "
        "G = 6,674 × 10⁻¹¹ m³ kg⁻¹ s⁻².",
        "T est la période vue de la Terre (synodique), un peu plus longue que la période "
        "sidérale : moins de 1 % sur M.",
        "Une classe qui ajuste un mois de nuits claires trouve la masse de Jupiter à environ "
        "1 % près.",
        "Entre −7 et +7 pixels, un satellite est devant ou derrière Jupiter : les élèves ne le "
        "voient pas toujours."};
    svg.Text("<g font-size=\"10\">\n");
    double y = top;
    for (const std::string_view line : lines) {
        svg.Label(kMargin, y, "start", line);
        y += 14;
    }
    svg.Text("</g>\n");
}

}  // namespace

// Scans the frequencies from the longest period to the shortest, narrows the bracket around the
// best one by golden section, then turns the linear solution into amplitude and phase. Only the
// frequency needs searching, as the other three unknowns follow from a linear fit at each trial.
// On any input it cannot fit, it returns a default SineFit, and callers must look at found before
// using the figures.
SineFit FitSine(std::span<const double> t_days, std::span<const double> x, double min_period_days,
                double max_period_days) {
    SineFit result;
    // The period tests are written as negations so that a NaN limit is refused too, since it fails
    // any comparison.
    if (t_days.size() < kMinimumSamples || t_days.size() != x.size() || !(min_period_days > 0) ||
        !(max_period_days > min_period_days)) {
        return result;
    }
    const auto [earliest, latest] = std::minmax_element(t_days.begin(), t_days.end());
    const double span = *latest - *earliest;
    // Samples all at one instant say nothing about a period, and the trial step below divides by
    // this span.
    if (!(span > 0)) {
        return result;
    }
    // A residual's dip is about 1/span wide in frequency.
    const double f_low = 1 / max_period_days;
    const double f_high = 1 / min_period_days;
    // Eight trials per dip width, so the best dip is not stepped over. For 30 days of data df is
    // 1/240, and periods from 60 down to 2.02 days take about 115 trials.
    const double df = 1 / (8 * span);
    double best_f = f_low;
    double best = std::numeric_limits<double>::infinity();
    // The half step of slack lets a last trial slightly past f_high run, clamped to f_high, so
    // rounding in the repeated additions cannot drop the end of the range.
    for (double f = f_low; f <= f_high + df / 2; f += df) {
        const double trial = std::min(f, f_high);
        const double residual = ResidualAt(t_days, x, trial);
        // Strictly less, so of two equal residuals the first is kept, which is the longer period
        // as the frequency rises.
        if (residual < best) {
            best = residual;
            best_f = trial;
        }
    }
    // Still infinite only when no trial gave a solvable system, so there is no dip to refine.
    if (!std::isfinite(best)) {
        return result;
    }
    // Golden-section search of the dip around the best trial.
    double a = std::max(f_low, best_f - df);
    double b = std::min(f_high, best_f + df);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double c = b - golden * (b - a);
    double d = a + golden * (b - a);
    double rc = ResidualAt(t_days, x, c);
    double rd = ResidualAt(t_days, x, d);
    // Each pass keeps 0.618 of the bracket and reuses one of the two inner residuals, so it costs
    // a single new fit. After 60 passes the width is about 3e-13 of what it was. The moves must
    // stay in this order, since each copies a value the next one overwrites.
    for (int i = 0; i < 60; ++i) {
        if (rc < rd) {
            b = d;
            d = c;
            rd = rc;
            c = b - golden * (b - a);
            rc = ResidualAt(t_days, x, c);
        } else {
            a = c;
            c = d;
            rc = rd;
            d = a + golden * (b - a);
            rd = ResidualAt(t_days, x, d);
        }
    }
    const double refined = (a + b) / 2;
    // Golden section assumes a single dip in the bracket. Should it settle somewhere worse than
    // the scan did, the scan's best frequency is used instead.
    const double f = ResidualAt(t_days, x, refined) <= best ? refined : best_f;
    const double omega = 2 * std::numbers::pi * f;
    const std::optional<LinearFit> fit = FitAtFrequency(t_days, x, omega);
    if (!fit) {
        return result;
    }
    // p sin ωt + q cos ωt = A sin(ω (t − t0)): p = A cos ωt0, q = −A sin ωt0.
    result.found = true;
    result.period_days = 1 / f;
    result.amplitude = std::hypot(fit->p, fit->q);
    result.offset = fit->c;
    // atan2 gives an angle from −π to π, so t0 comes out within half a period of zero and is moved
    // into the first turn. With a period of 4 days, an angle of −π/2 is −1 day and becomes 3. At
    // t0 the curve crosses its offset with x rising, towards the west.
    result.t0_days = WithinOneTurn(std::atan2(-fit->q, fit->p) / omega, result.period_days);
    // A plain root mean square over the samples, in pixels, with no allowance for the number of
    // fitted unknowns.
    result.rms = std::sqrt(fit->residual_squares / static_cast<double>(t_days.size()));
    return result;
}

std::vector<EphemerisRow> RunRows(const Config& config) {
    std::vector<EphemerisRow> rows;
    rows.reserve(static_cast<std::size_t>(config.count));
    // Stays empty without a weather seed, and then no row goes through TakeDayStepNight.
    std::optional<simulator::DayStepNights> nights;
    if (config.weather_seed) {
        nights.emplace(*config.weather_seed, 0);
    }
    for (std::int64_t i = 0; i < config.count; ++i) {
        // Each instant is computed from the start rather than by adding to the previous one, and i
        // is 64 bits wide, so the product with the step is as well.
        EphemerisRow row = ComputeRow(FromSeconds(config.from_seconds + i * config.step_seconds));
        if (nights) {
            // One draw for each row, in time order and whatever the row shows. Skipping a draw for
            // some rows would hand the later nights another night's weather.
            TakeDayStepNight(row, nights->NextIsLost());
        }
        rows.push_back(row);
    }
    return rows;
}

// Fits each satellite on its own, so the four masses are independent estimates of the same
// quantity. The rows are moved through one shared list, and a night that is not observed is
// dropped for all satellites together.
Solution SolveRun(const Config& config) {
    Solution solution{config, RunRows(config), {}};
    const double step_days = static_cast<double>(config.step_seconds) / kSecondsPerDayDouble;
    const double span_days = static_cast<double>(config.count - 1) * step_days;
    // Periods a run can find: above two steps (shorter ones alias), and up
    // to twice the run, as a half turn still shows a sine.
    const double min_period = 2.02 * step_days;
    // The second term keeps the range from being empty in a very short run: a single row has a
    // span of 0, and the limits become 2.02 and 4.04 steps. A 31-row daily run searches from 2.02
    // to 60 days.
    const double max_period = std::max(2 * span_days, 2 * min_period);
    for (std::size_t s = 0; s < solution.satellites.size(); ++s) {
        SatelliteSolution& satellite = solution.satellites[s];
        std::vector<double> x;
        for (std::size_t i = 0; i < solution.rows.size(); ++i) {
            if (Observed(solution.rows[i])) {
                // Time comes from the row's place in the run, not from the count of observed
                // nights, so a cloudy night leaves a gap instead of pulling the later ones closer.
                satellite.t_days.push_back(static_cast<double>(i) * step_days);
                satellite.x_px.push_back(solution.rows[i].moon_dx[s]);
                x.push_back(solution.rows[i].moon_dx[s]);
            }
        }
        satellite.apparent_period_days = simulator::ApparentPeriodDays(static_cast<int>(s));
        satellite.fit = FitSine(satellite.t_days, x, min_period, max_period);
        // Must follow the two assignments above, as WarningFor reads both the apparent period and
        // the fit.
        satellite.warning = WarningFor(satellite, config);
        if (satellite.fit.found) {
            satellite.amplitude_radii = satellite.fit.amplitude / kPixelsPerRadius;
            satellite.amplitude_km = satellite.amplitude_radii * kJupiterRadiusKm;
            const double a_m = satellite.amplitude_km * 1000;
            const double t_s = satellite.fit.period_days * kSecondsPerDayDouble;
            // Kepler's third law, with the satellite's own mass neglected, so metres and seconds
            // are required. At 7 pixels a radius of 71,492 km, an amplitude of 105 px is 15 radii
            // or 1,072,380 km; with a period of 7.16 days this gives about 1.906e27 kg, a ratio
            // near 1.004.
            satellite.mass_kg = 4 * std::numbers::pi * std::numbers::pi * a_m * a_m * a_m /
                                (kGravitationalConstant * t_s * t_s);
            satellite.mass_ratio = satellite.mass_kg / kJupiterMassKg;
        }
    }
    return solution;
}

// Draws the headings, then the grid, then the cells, and that order matters because the cell of a
// lost night paints over grid lines. With filled false, the dates and the grid appear but the
// cells stay blank, lost nights included.
void AppendNightTable(SvgWriter& svg, const Config& config, const std::vector<EphemerisRow>& rows,
                      bool filled, double left, double top, double bottom) {
    const bool day_steps = config.weather_seed.has_value();
    const double date_width = day_steps ? 100 : 112;
    constexpr double kCellWidth = 74;
    constexpr double kNumberWidth = 24;  // the night's number, before its date
    const double right = left + date_width + simulator::kSatelliteCount * kCellWidth;
    const double heading_height = 30;
    // Rows shrink to fit between top and bottom but never exceed 18. On the answer page 615 units
    // remain under the headings, so 31 rows stay at 18 and 41 rows drop to 15.
    const double row_height =
        std::min(18.0, (bottom - top - heading_height) / static_cast<double>(rows.size()));
    // The text follows the row height once rows are tight: 15 still allows the full 10.5, while 12
    // brings it down to 8.64.
    const double font = std::min(10.5, row_height * 0.72);

    svg.Text("<g font-size=\"9.5\" font-weight=\"bold\">\n");
    if (day_steps) {
        svg.Label(left + kNumberWidth - 4, top + 25, "end", "Nuit");
        svg.Label(left + kNumberWidth + 6, top + 25, "start", "Date");
    } else {
        svg.Label(left + 4, top + 12, "start", "Instant");
        svg.Label(left + 4, top + 25, "start", "(temps universel)");
    }
    for (std::size_t s = 0; s < simulator::kSatelliteCount; ++s) {
        const double centre = left + date_width + (static_cast<double>(s) + 0.5) * kCellWidth;
        svg.Text("<text").Attribute("x", centre).Attribute("y", top + 12);
        svg.Attribute("text-anchor", "middle").Attribute("fill", SatelliteStyle(s).colour);
        svg.Text(">").Words(SatelliteHeading(s)).Text("</text>\n");
        svg.Label(centre, top + 25, "middle", "x (pixels)");
    }
    svg.Text("</g>\n");

    const double body_top = top + heading_height;
    const double table_bottom = body_top + row_height * static_cast<double>(rows.size());
    svg.Text("<g").Attribute("stroke", kGridStroke).Text(" stroke-width=\"0.6\">\n");
    // One more line than there are rows, to close the last one; the vertical lines below follow
    // the same rule.
    for (std::size_t r = 0; r <= rows.size(); ++r) {
        const double y = body_top + row_height * static_cast<double>(r);
        svg.Line(left, y, right, y);
    }
    svg.Line(left, top, right, top);
    for (std::size_t s = 0; s <= simulator::kSatelliteCount; ++s) {
        const double x = left + date_width + static_cast<double>(s) * kCellWidth;
        svg.Line(x, top, x, table_bottom);
    }
    if (day_steps) {
        svg.Line(left + kNumberWidth, top, left + kNumberWidth, table_bottom);
    }
    svg.Line(left, top, left, table_bottom);
    svg.Text("</g>\n");

    svg.Text("<g font-size=\"").Number(font).Text("\">\n");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const EphemerisRow& row = rows[r];
        const double baseline = body_top + row_height * (static_cast<double>(r) + 0.72);
        if (day_steps) {
            // Nights are numbered from 0, so the number is also the count of days since the first
            // one when the step is a day.
            svg.Label(left + kNumberWidth - 4, baseline, "end", std::to_string(r));
            svg.Label(left + kNumberWidth + 6, baseline, "start", DayText(row.time));
        } else {
            svg.Label(left + 4, baseline, "start", DayText(row.time) + "  " + ClockText(row.time));
        }
        if (!filled) {
            continue;
        }
        if (!Observed(row)) {
            const std::string why =
                row.bad_weather.value_or(false)
                    ? "mauvais temps"
                    : std::string(ObservationText(row.is_daytime, row.jupiter_hidden));
            // One cell across the four satellites' columns.
            const double row_top = body_top + row_height * static_cast<double>(r);
            // A white box hides the column lines inside the row so the reason reads across them.
            // The inset of 0.5 on every side leaves the surrounding grid lines visible.
            svg.Text("<rect").Attribute("x", left + date_width + 0.5).Attribute("y", row_top + 0.5);
            svg.Attribute("width", right - left - date_width - 1);
            svg.Attribute("height", row_height - 1).Text(" fill=\"#ffffff\"/>\n");
            svg.Text("<text").Attribute("x", left + date_width + 2 * kCellWidth);
            svg.Attribute("y", baseline).Attribute("text-anchor", "middle");
            svg.Attribute("fill", kMutedInk).Text(" font-style=\"italic\">");
            svg.Words(why).Text("</text>\n");
            continue;
        }
        for (std::size_t s = 0; s < simulator::kSatelliteCount; ++s) {
            const int dx = row.moon_dx[s];
            const double cell_right =
                left + date_width + (static_cast<double>(s) + 1) * kCellWidth - 20;
            svg.Text("<text").Attribute("x", cell_right).Attribute("y", baseline);
            svg.Attribute("text-anchor", "end");
            // The limit itself is included, so −7 and 7 are grey as well, in line with the note at
            // the foot of the page. The value is still printed.
            if (std::abs(dx) <= simulator::kPixelsPerJupiterRadius) {
                svg.Attribute("fill", kMutedInk);
            }
            svg.Text(">").Words(FrenchNumber(dx, 0)).Text("</text>\n");
        }
    }
    svg.Text("</g>\n");
}

std::string SvgSolution(const Solution& solution) {
    const Config& config = solution.config;
    std::string out;
    // The writer is given out to fill, so the string must be declared before it and is returned
    // only once ClosePage has finished the document.
    SvgWriter svg(out);
    OpenA4Page(svg, "Corrigé : la masse de Jupiter", kInk);
    svg.Text("<text x=\"40\" y=\"44\" font-size=\"22\" font-weight=\"bold\">");
    svg.Words("Corrigé : la masse de Jupiter").Text("</text>\n");
    std::size_t observed = 0;
    for (const EphemerisRow& row : solution.rows) {
        // Counts rows by the same Observed test that SolveRun uses to pick samples, so this total
        // matches the number of nights in the results' table.
        observed += Observed(row) ? 1 : 0;
    }
    svg.Text("<g font-size=\"11\">\n");
    svg.Label(kMargin, 68, "start", RunDescription(config));
    svg.Label(kMargin, 83, "start",
              std::to_string(observed) + " observations sur " + std::to_string(config.count) +
                  (config.weather_seed ? " nuits ; positions x en pixels comme le champ les "
                                         "montre, positives à l'ouest (à gauche)."
                                       : " instants ; positions x en pixels comme le champ "
                                         "les montre, positives à l'ouest (à gauche)."));
    svg.Label(kMargin, 98, "start",
              "Échelle : 7 pixels par rayon de Jupiter (71 492 km). En gris : devant ou "
              "derrière Jupiter.");
    svg.Text("</g>\n");

    constexpr double kTableTop = 115;
    constexpr double kTableBottom = 760;
    AppendNightTable(svg, config, solution.rows, true, kMargin, kTableTop, kTableBottom);

    constexpr double kPlotLeft = 470;
    constexpr double kPlotWidth = kPageWidth - kMargin - kPlotLeft;
    constexpr double kPlotHeight = 118;
    constexpr double kPlotGap = 42;
    // Four plots of 118 with gaps of 42 start at 129, 289, 449 and 609. The last ends at 727,
    // above the table's bottom limit of 760, and each gap holds the axis labels of one plot and
    // the caption of the next.
    double plot_top = kTableTop + 14;
    for (std::size_t s = 0; s < solution.satellites.size(); ++s) {
        const SatelliteSolution& sat = solution.satellites[s];
        std::string caption = SatelliteHeading(s);
        if (sat.fit.found) {
            caption += " : T = " + FrenchNumber(sat.fit.period_days, 2) +
                       " j, A = " + FrenchNumber(sat.fit.amplitude, 1) + " px";
        }
        svg.Text("<text").Attribute("x", kPlotLeft).Attribute("y", plot_top - 5);
        svg.Attribute("font-size", "10.5").Attribute("font-weight", "bold");
        svg.Attribute("fill", SatelliteStyle(s).colour).Text(">").Words(caption).Text("</text>\n");
        AppendFitPlot(svg, config, sat, SatelliteStyle(s), kPlotLeft, plot_top, kPlotWidth,
                      kPlotHeight);
        plot_top += kPlotHeight + kPlotGap;
    }

    constexpr double kResultsTop = 800;
    svg.Text("<text x=\"40\"").Attribute("y", kResultsTop - 16);
    svg.Text(" font-size=\"13\" font-weight=\"bold\">");
    svg.Words("Ce que les élèves doivent trouver").Text("</text>\n");
    // The table's height depends on the warnings, so the method text starts from the y it returns
    // rather than at a fixed place.
    const double below = AppendResults(svg, solution, kResultsTop + 4);
    AppendMethod(svg, below + 14);
    ClosePage(svg);
    return out;
}

// Writes one line per satellite: CSV under a header row, or with json one object per line and no
// enclosing array. The two forms share the same keys, values and decimals.
std::string SolutionFigures(const Solution& solution, bool json, bool decimal_comma) {
    // A decimal comma would clash with a comma between fields, so the separator becomes a
    // semicolon with it. JSON numbers keep the point whatever decimal_comma says.
    const char separator = decimal_comma ? ';' : ',';
    const char mark = decimal_comma && !json ? ',' : '.';
    constexpr std::array<std::string_view, 14> kKeys = {"satellite",
                                                        "name",
                                                        "nights",
                                                        "period_days",
                                                        "apparent_period_days",
                                                        "amplitude_px",
                                                        "amplitude_radii",
                                                        "amplitude_km",
                                                        "offset_px",
                                                        "t0_jd",
                                                        "rms_px",
                                                        "mass_kg",
                                                        "mass_ratio",
                                                        "warning"};
    std::string out;
    if (!json) {
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            out += k == 0 ? "" : std::string(1, separator);
            out.append(kKeys[k]);
        }
        out += '\n';
    }
    const double first_jd = solution.rows.empty() ? 0 : solution.rows.front().julian_date;
    for (std::size_t s = 0; s < solution.satellites.size(); ++s) {
        const SatelliteSolution& sat = solution.satellites[s];
        // A figure that rests on the fit is left out when there is none, as null in JSON and an
        // empty field in CSV, so that a zero is not mistaken for a result.
        const auto number = [&](double value, int decimals) {
            return sat.fit.found ? std::string(FixedText(value, decimals, mark).view())
                                 : std::string(json ? "null" : "");
        };
        // The value goes between the quotes as it is, with no escaping, so it must hold no quote
        // or backslash; the same goes for separators in CSV.
        const auto text = [&](std::string_view value) {
            return json ? "\"" + std::string(value) + "\"" : std::string(value);
        };
        // Must follow the order of kKeys entry by entry, since the loop below pairs them by index
        // and nothing else ties them together.
        const std::array<std::string, 14> values = {
            std::to_string(s + 1), text(SatelliteStyle(s).name), std::to_string(sat.t_days.size()),
            number(sat.fit.period_days, 4),
            std::string(FixedText(sat.apparent_period_days, 4, mark).view()),
            number(sat.fit.amplitude, 2), number(sat.amplitude_radii, 3),
            number(sat.amplitude_km, 0), number(sat.fit.offset, 2),
            number(first_jd + sat.fit.t0_days, 4), number(sat.fit.rms, 2),
            // Whole kilograms would be 28 digits: the mass is written with
            // four significant decimals of 10^27 kg, in kg.
            sat.fit.found ? std::string(FixedText(sat.mass_kg / 1e27, 4, mark).view()) + "e27"
                          : std::string(json ? "null" : ""),
            number(sat.mass_ratio, 4), text(WarningCode(sat.warning))};
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            if (json) {
                out += k == 0 ? "{\"" : ",\"";
                out.append(kKeys[k]).append("\":").append(values[k]);
            } else {
                out += k == 0 ? "" : std::string(1, separator);
                out.append(values[k]);
            }
        }
        out += json ? "}\n" : "\n";
    }
    return out;
}

}  // namespace ephem
