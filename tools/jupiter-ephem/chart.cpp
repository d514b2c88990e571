// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/clock_instant.h"
#include "core/message_text.h"
#include "core/satellites.h"
#include "core/site.h"
#include "core/weather.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/row.h"
#include "tools/jupiter-ephem/svg.h"

namespace ephem {

using simulator::CivilTime;
using simulator::FirstAcceptedSeconds;
using simulator::FloorDivide;
using simulator::FromSeconds;
using simulator::kSecondsPerDay;
using simulator::LastAcceptedSeconds;
using simulator::TwoDigits;

namespace {

constexpr double kPixelsPerRadius = simulator::kPixelsPerJupiterRadius;
constexpr int kAxisRadii = kStripHalfWidth;  // as the table's strip: beyond Callisto's 26.6
// West is on the left, so this edge stands for +kAxisRadii and kPlotRight for -kAxisRadii.
constexpr double kPlotLeft = kChartCentreX - kAxisRadii * kPixelsPerRadius;
constexpr double kPlotRight = kChartCentreX + kAxisRadii * kPixelsPerRadius;
constexpr double kPlotHeight = kChartPlotBottom - kChartPlotTop;
constexpr double kLegendLeft = kPlotRight + 22;

// Closest spacings, in pixels, at which ticks are still drawn and labels
// still written without overlapping.
constexpr double kMinTickSpacing = 3;
constexpr double kMinLabelSpacing = 14;
constexpr double kMinSatelliteLabelSpacing = 60;
// Below one pixel between rows a straight joint is invisible; above it the
// curve is smoothed through the rows.
constexpr double kMinSmoothSpacing = 1;

constexpr std::string_view kDayFill = "#cfe2f7";  // the simulator's field is blue by day
constexpr std::string_view kHiddenFill = "#d9d9d9";
constexpr std::string_view kJupiterFill = "#e8cfa0";
constexpr std::string_view kJupiterStroke = "#b08850";
constexpr std::string_view kGridStroke = "#b4b4b4";
constexpr std::string_view kInk = "#222222";

// One computed instant of the chart: a row of the run or one in between.
struct Sample {
    double seconds = 0;                                  // from the run's first instant
    std::array<double, simulator::kSatelliteCount> x{};  // Jupiter radii, positive west
    // The altitudes are kept beside the flags they explain, because Crossing needs them to place
    // the edge of a band between two samples.
    double sun_altitude_deg = 0;
    double jupiter_altitude_deg = 0;
    bool is_daytime = false;
    bool jupiter_hidden = false;
    // Set on the run's own instants alone; AppendDots draws its dots from it.
    bool is_run_row = false;
};

// Seconds from the run's first instant, top and bottom of the axis.
struct Axis {
    // Negative, since the first instant is 0. For 33 daily rows the axis goes from -43200 to 32 x
    // 86400 + 43200 = 2808000.
    double start = 0;
    double end = 0;
};

// Counted like Axis, from the run's first instant. An interval may reach beyond the axis;
// AppendShading cuts it to the plot.
struct Interval {
    double start = 0;
    double end = 0;
};

double StepSeconds(const Config& config) {
    return static_cast<double>(config.step_seconds);
}

// The axis runs this far beyond the first and the last row: half a step,
// and no more than half a day, whatever the step of a single row; at least
// a second, so that a single row of a one-second step still has an axis.
std::int64_t MarginSeconds(const Config& config) {
    // A step of 600 s gives 300, a day or anything longer gives 43200, and a step of 1 s halves to
    // 0 in whole numbers and is raised to 1.
    return std::max<std::int64_t>(1, std::min(config.step_seconds, kSecondsPerDay) / 2);
}

// With a single row the two ends are still twice the margin apart, so the span that ChartY divides
// by is not zero. This relies on a count of at least 1.
Axis TimeAxis(const Config& config) {
    const double margin = static_cast<double>(MarginSeconds(config));
    return {-margin, static_cast<double>(config.count - 1) * StepSeconds(config) + margin};
}

// Rows between two of the run's instants, so that no two computed rows are
// further apart than kChartCurveStepSeconds.
std::int64_t SubdivisionsPerStep(const Config& config) {
    // Division rounded up: a step of exactly kChartCurveStepSeconds gives 1, and one second more
    // gives 2. A result of 1 also tells AppendDots and the legend that the curves have no rows in
    // between.
    return (config.step_seconds + kChartCurveStepSeconds - 1) / kChartCurveStepSeconds;
}

// The run's rows and, for a coarse step, the rows in between and those in
// the axis's margins, within the accepted calendar.
std::vector<Sample> ComputeSamples(const Config& config) {
    const std::int64_t per_step = SubdivisionsPerStep(config);
    const double step = StepSeconds(config);
    // Rows in either margin; a whole number of them stays inside the axis.
    const auto before = static_cast<std::int64_t>(std::floor(
        static_cast<double>(MarginSeconds(config)) * static_cast<double>(per_step) / step));
    // The reserved size is an upper bound, as rows outside the calendar are dropped below. It
    // counts the parts between the first and last rows, both margins and the last row itself.
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>((config.count - 1) * per_step + 2 * before + 1));
    for (std::int64_t row = 0; row < config.count; ++row) {
        // Only the first row reaches back into the margin and only the last one reaches forward; a
        // single row does both. The other rows stop one part short of the next row, so no instant
        // comes twice and the samples stay in time order, which the bands and the curves depend
        // on.
        const std::int64_t first = row == 0 ? -before : 0;
        const std::int64_t last = row == config.count - 1 ? before : per_step - 1;
        for (std::int64_t part = first; part <= last; ++part) {
            // Rounding down treats both sides of a row alike: a step of 100 s in 3 parts puts part
            // 1 at 33 s and part -1 at -34 s. Part 0 falls exactly on the run's instant.
            const std::int64_t offset =
                row * config.step_seconds +
                static_cast<std::int64_t>(
                    std::floor(static_cast<double>(part) * step / static_cast<double>(per_step)));
            const std::int64_t instant = config.from_seconds + offset;
            // A dropped row does not shift the others, since each keeps its own offset. A run
            // wholly outside the calendar gives an empty list, which the drawing functions must
            // accept.
            if (instant < FirstAcceptedSeconds() || instant > LastAcceptedSeconds()) {
                continue;
            }
            const EphemerisRow computed = ComputeRow(FromSeconds(instant));
            Sample sample;
            sample.seconds = static_cast<double>(offset);
            sample.x = computed.x;
            sample.sun_altitude_deg = computed.sun.altitude_deg;
            sample.jupiter_altitude_deg = computed.jupiter.altitude_deg;
            sample.is_daytime = computed.is_daytime;
            sample.jupiter_hidden = computed.jupiter_hidden;
            sample.is_run_row = part == 0;
            samples.push_back(sample);
        }
    }
    return samples;
}

// Where an altitude crosses the horizon between two rows, by linear
// interpolation; the midpoint when the altitudes give no crossing.
double Crossing(double seconds_a, double altitude_a, double seconds_b, double altitude_b) {
    // Altitudes of -2 at 0 s and 6 at 600 s give -2 / -8 = 0.25, a crossing at 150 s.
    const double fraction = altitude_a / (altitude_a - altitude_b);
    // Altitudes on the same side, such as 2 and 6, give -0.5 and so the midpoint. Equal altitudes
    // divide by zero; the infinity or NaN fails the comparison and ends at the midpoint as well.
    const double f = fraction >= 0 && fraction <= 1 ? fraction : 0.5;
    return seconds_a + f * (seconds_b - seconds_a);
}

// The stretches of the axis where `flagged` holds, each bounded where the
// altitude behind the flag crosses the horizon.
template <typename Flag, typename Altitude>
std::vector<Interval> FlaggedIntervals(const std::vector<Sample>& samples, const Axis& axis,
                                       Flag flagged, Altitude altitude) {
    std::vector<Interval> intervals;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!flagged(samples[i])) {
            continue;
        }
        const Sample& here = samples[i];
        // A stretch already under way at the first sample starts at the top of the axis, although
        // that sample may lie a little below it.
        double start = axis.start;
        if (i > 0) {
            const Sample& previous = samples[i - 1];
            if (flagged(previous)) {
                // The sample that opened the stretch has already walked to its end. With flags 0 1
                // 1 0, index 1 makes the interval and index 2 stops here.
                continue;  // already inside an interval
            }
            start = Crossing(previous.seconds, altitude(previous), here.seconds, altitude(here));
        }
        // Walks to the last flagged sample of the stretch, so the end is interpolated between that
        // sample and the first unflagged one. A stretch that outlasts the samples keeps the axis's
        // end.
        std::size_t j = i;
        while (j + 1 < samples.size() && flagged(samples[j + 1])) {
            ++j;
        }
        double end = axis.end;
        if (j + 1 < samples.size()) {
            const Sample& last = samples[j];
            const Sample& next = samples[j + 1];
            end = Crossing(last.seconds, altitude(last), next.seconds, altitude(next));
        }
        intervals.push_back({start, end});
    }
    return intervals;
}

// X is subtracted because it is positive to the west, which the chart puts on the left: at 7
// pixels per radius, +5 lands 35 pixels left of the centre.
double PlotX(double x_radii) {
    return kChartCentreX - kPixelsPerRadius * x_radii;
}

// "1 j", "10 min", "7 h 13 min".
std::string StepText(std::int64_t seconds) {
    struct Unit {
        std::int64_t seconds;
        std::string_view name;
    };
    // Units go from large to small, each taking what it can and leaving the rest: 25980 s holds no
    // day, 7 h with 780 s left, then 13 min. Units that count zero are not written, and 0 s gives
    // an empty text.
    constexpr std::array<Unit, 4> kUnits = {{{86400, "j"}, {3600, "h"}, {60, "min"}, {1, "s"}}};
    std::string text;
    for (const Unit& unit : kUnits) {
        const std::int64_t count = seconds / unit.seconds;
        seconds %= unit.seconds;
        if (count > 0) {
            text += (text.empty() ? "" : " ") + std::to_string(count) + " ";
            text.append(unit.name);
        }
    }
    return text;
}

// The smallest spacing of `choices` (in units of `unit_pixels`) that keeps
// labels apart; 0 when even the largest is too tight.
std::int64_t LabelEvery(double unit_pixels, std::initializer_list<std::int64_t> choices) {
    // The first choice that fits is returned, so the choices must be in rising order. At 5 pixels
    // a day, 1 and 2 give 5 and 10 pixels, under the 14 needed, and 5 gives 25. Callers must test
    // for 0 before dividing by the result.
    for (const std::int64_t every : choices) {
        if (unit_pixels * static_cast<double>(every) >= kMinLabelSpacing) {
            return every;
        }
    }
    return 0;
}

void AppendHeader(SvgWriter& svg, const Config& config,
                  const std::optional<ChartWeather>& weather) {
    const CivilTime first = FromSeconds(config.from_seconds);
    const CivilTime last =
        FromSeconds(config.from_seconds + (config.count - 1) * config.step_seconds);
    std::string title = "Les satellites de Jupiter";
    // The month joins the title only when the first and last rows share it; a run from 20 March to
    // 21 April keeps the plain title.
    if (first.year == last.year && first.month == last.month) {
        title += " — ";
        title.append(simulator::MonthName(first.month));
        title += " " + std::to_string(first.year);
    }
    svg.Text("<g fill=\"").Text(kInk).Text("\">\n");
    svg.Text("<text x=\"40\" y=\"44\" font-size=\"22\" font-weight=\"bold\">")
        .Words(title)
        .Text("</text>\n");

    std::string dates = config.count == 1 ? "Le " + DayText(first) + " à " + ClockText(first)
                                          : "Du " + DayText(first) + " à " + ClockText(first) +
                                                " au " + DayText(last) + " à " + ClockText(last);
    dates += " en temps universel (l'heure de l'horloge du simulateur)";
    if (config.count > 1) {
        dates += ", pas de " + StepText(config.step_seconds);
    }
    // The longitude is printed with its sign turned because the text counts it to the east, while
    // the constant is positive to the west.
    const std::string site =
        "Lieu : longitude " + std::string(FixedText(-simulator::kSiteLongitudeDeg, 2, ',').view()) +
        "° est, latitude " + std::string(FixedText(simulator::kSiteLatitudeDeg, 1, ',').view()) +
        "° nord, celui du simulateur.";
    svg.Text("<g font-size=\"11\">\n");
    svg.Label(40, 68, "start", dates + ".");
    svg.Label(40, 83, "start", site);
    svg.Label(40, 98, "start",
              "Échelle : 7 pixels par rayon de Jupiter (71 492 km), comme la bande « Position "
              "des Satellites » du simulateur.");
    svg.Label(40, 113, "start",
              "X en rayons de Jupiter, positif à l'ouest : à gauche, comme dans le champ du "
              "simulateur et dans le tableau.");
    svg.Text("</g>\n");

    // Legend, right of the plot.
    double y = kChartPlotTop + 10;
    // From here y is the baseline of the last entry written. Each block moves it down before
    // writing, so an optional entry that is absent leaves no gap.
    svg.Text("<g font-size=\"11\">\n");
    svg.Label(kLegendLeft, y, "start", "Satellites");
    for (std::size_t s = 0; s < kSatelliteColours.size(); ++s) {
        y += 18;
        svg.Text("<line").Attribute("x1", kLegendLeft).Attribute("y1", y - 4);
        svg.Attribute("x2", kLegendLeft + 22).Attribute("y2", y - 4);
        svg.Attribute("stroke", kSatelliteColours[s]).Text(" stroke-width=\"2\"/>\n");
        svg.Text("<text").Attribute("x", kLegendLeft + 28).Attribute("y", y);
        svg.Attribute("fill", kSatelliteColours[s]).Text(" font-weight=\"bold\">");
        svg.Text(simulator::kSatelliteNames[s].numeral).Text("</text>\n");
        svg.Label(kLegendLeft + 56, y, "start", simulator::kSatelliteNames[s].french);
    }
    // The same condition as in AppendDots, so the legend explains the dots exactly when the chart
    // has them.
    if (SubdivisionsPerStep(config) > 1) {
        y += 22;
        svg.Text("<circle").Attribute("cx", kLegendLeft + 11).Attribute("cy", y - 4);
        svg.Text(" r=\"2.6\"/>\n");
        svg.Label(kLegendLeft + 28, y, "start", "instants du tableau");
    }
    struct Swatch {
        std::string_view fill;
        std::string_view text;
    };
    std::vector<Swatch> swatches = {{kJupiterFill, "Jupiter (son disque)"},
                                    {kDayFill, "jour (Soleil levé)"},
                                    {kHiddenFill, "Jupiter sous l'horizon"}};
    // The swatch uses the pattern that SvgChart defines under the id weather, the same one that
    // fills the lost nights.
    if (weather) {
        swatches.push_back({"url(#weather)", "mauvais temps"});
    }
    y += 12;
    for (const Swatch& swatch : swatches) {
        y += 20;
        svg.Text("<rect").Attribute("x", kLegendLeft).Attribute("y", y - 11);
        svg.Text(" width=\"22\" height=\"14\"").Attribute("fill", swatch.fill);
        svg.Attribute("stroke", kGridStroke).Text(" stroke-width=\"0.5\"/>\n");
        svg.Label(kLegendLeft + 28, y, "start", swatch.text);
    }
    if (weather) {
        y += 15;
        svg.Label(kLegendLeft + 28, y, "start", "(tirage " + std::to_string(weather->seed) + ")");
    }
    y += 30;
    svg.Label(kLegendLeft, y, "start", "Heures en temps");
    svg.Label(kLegendLeft, y + 14, "start", "universel.");
    svg.Text("</g>\n");

    svg.Text("<text x=\"40\" y=\"1100\" font-size=\"9.5\">")
        .Words(
            "Calculé par jupiter-ephem avec le code du simulateur « Mesure de la masse de "
            "Jupiter ».")
        .Text("</text>\n");
    svg.Text("</g>\n");
}

// The X axis above and below the plot and the lines every 5 radii.
void AppendXAxis(SvgWriter& svg) {
    svg.Text("<g").Attribute("stroke", kGridStroke).Text(" stroke-width=\"0.5\">\n");
    for (int radii = -25; radii <= 25; radii += 5) {
        svg.Line(PlotX(radii), kChartPlotTop, PlotX(radii), kChartPlotBottom);
    }
    svg.Text("</g>\n");
    svg.Text("<g font-size=\"10\"").Attribute("fill", kInk).Text(">\n");
    for (int radii = -25; radii <= 25; radii += 5) {
        // Signed as the table's X: positive to the west, on the left.
        std::string text = radii > 0 ? "+" : radii < 0 ? "−" : "";
        // The number is written without its sign because the typographic minus is added by hand;
        // to_string would put a hyphen.
        text += std::to_string(radii < 0 ? -radii : radii);
        svg.Label(PlotX(radii), kChartPlotTop - 6, "middle", text);
        svg.Label(PlotX(radii), kChartPlotBottom + 14, "middle", text);
    }
    svg.Text("</g>\n");
    svg.Text("<g font-size=\"11\" font-weight=\"bold\"").Attribute("fill", kInk).Text(">\n");
    svg.Label(kPlotLeft, kChartPlotTop - 22, "start", "Ouest");
    svg.Label(kChartCentreX, kChartPlotTop - 22, "middle", "J");
    svg.Label(kPlotRight, kChartPlotTop - 22, "end", "Est");
    svg.Text("</g>\n");
}

// Ticks and labels of the time axis: a tick at each midnight with the
// day's date in the middle of its band, hours when the page has room, and
// a short tick at each of the run's instants.
void AppendTimeAxis(SvgWriter& svg, const Config& config, const Axis& axis) {
    const double span = axis.end - axis.start;
    const double pixels_per_second = kPlotHeight / span;
    const double pixels_per_hour = pixels_per_second * 3600;
    // Hours are labelled only if one every 6 hours keeps 14 pixels, that is from about 2.3 pixels
    // an hour. Below that the result is 0 and both the hour ticks and the hour column disappear.
    const std::int64_t hours_every = LabelEvery(pixels_per_hour, {1, 2, 3, 6});
    const std::int64_t days_every = LabelEvery(pixels_per_hour * 24, {1, 2, 5, 10, 20, 50});
    // The dates move further left when the hours need a column between them and the axis.
    const double date_right = hours_every > 0 ? kPlotLeft - 46 : kPlotLeft - 12;
    const auto y_of = [&](double seconds) { return ChartY(config, seconds); };

    // Absolute seconds, in whole numbers, to find hours and midnights; y_of wants seconds from the
    // first instant, hence the subtraction of from_seconds at each call below.
    const std::int64_t axis_start = config.from_seconds - MarginSeconds(config);
    const std::int64_t axis_end = axis_start + static_cast<std::int64_t>(span);
    svg.Text("<g").Attribute("stroke", kInk).Text(" stroke-width=\"0.8\">\n");
    svg.Line(kPlotLeft, kChartPlotTop, kPlotLeft, kChartPlotBottom);
    const double step_pixels = pixels_per_second * StepSeconds(config);
    if (step_pixels >= kMinTickSpacing) {
        for (std::int64_t row = 0; row < config.count; ++row) {
            const double y = y_of(static_cast<double>(row * config.step_seconds));
            svg.Line(kPlotLeft, y, kPlotLeft + 5, y);
        }
    }
    if (hours_every > 0) {
        // Adding 3599 before dividing rounds up to the first whole hour on the axis: a start at
        // 7300 s gives hour 3, at 10800 s.
        for (std::int64_t hour = FloorDivide(axis_start + 3599, 3600); hour * 3600 <= axis_end;
             ++hour) {
            const double y = y_of(static_cast<double>(hour * 3600 - config.from_seconds));
            svg.Line(kPlotLeft - 4, y, kPlotLeft, y);
        }
    }
    // Days are counted from MJD 0, so that labels every few days keep
    // their rhythm whatever the run's first day.
    const double pixels_per_day = pixels_per_hour * 24;
    const auto labelled = [&](std::int64_t day) {
        // days_every is tested first, as it is 0 when no spacing fits and would then be a divisor.
        return days_every > 0 && day - FloorDivide(day, days_every) * days_every == 0;
    };
    const std::int64_t first_day = FloorDivide(axis_start + kSecondsPerDay - 1, kSecondsPerDay);
    for (std::int64_t day = first_day; day * kSecondsPerDay <= axis_end; ++day) {
        // Where days are closer than 3 pixels, only those that carry a date keep their tick.
        if (pixels_per_day >= kMinTickSpacing || labelled(day)) {
            const double y = y_of(static_cast<double>(day * kSecondsPerDay - config.from_seconds));
            svg.Line(kPlotLeft - 9, y, kPlotLeft, y);
        }
    }
    svg.Text("</g>\n");
    // Midnights across the plot, to follow a day to the curves.
    svg.Text("<g").Attribute("stroke", kGridStroke).Text(" stroke-width=\"0.5\">\n");
    for (std::int64_t day = first_day; day * kSecondsPerDay <= axis_end; ++day) {
        // Lines across the plot need more room than ticks: under 14 pixels a day they are drawn at
        // labelled days alone.
        if (pixels_per_day >= kMinLabelSpacing || labelled(day)) {
            const double y = y_of(static_cast<double>(day * kSecondsPerDay - config.from_seconds));
            svg.Line(kPlotLeft, y, kPlotRight, y);
        }
    }
    svg.Text("</g>\n");

    svg.Text("<g font-size=\"10\"").Attribute("fill", kInk).Text(">\n");
    svg.Label(date_right, kChartPlotTop - 6, "end", "Date");
    if (hours_every > 0) {
        svg.Label(kPlotLeft - 8, kChartPlotTop - 6, "end", "Heure");
        for (std::int64_t hour = FloorDivide(axis_start + 3599, 3600); hour * 3600 <= axis_end;
             ++hour) {
            // The remainder is taken through FloorDivide because % would be negative before the
            // calendar's zero: hour -1 gives 23. Labels then count from midnight, at 0, 6, 12 and
            // 18 h for a spacing of 6.
            const std::int64_t hour_of_day = hour - FloorDivide(hour, 24) * 24;
            if (hour_of_day % hours_every != 0) {
                continue;
            }
            const double y = y_of(static_cast<double>(hour * 3600 - config.from_seconds));
            svg.Label(kPlotLeft - 8, y + 3.5, "end", std::to_string(hour_of_day) + " h");
        }
    }
    // Each date in the middle of its day's band, or of the part of it on the
    // page when that leaves room for it.
    const double room = std::min(kMinLabelSpacing, 0.99 * pixels_per_day);
    // Starts one day before the first midnight, since the axis usually opens partway through a day
    // whose visible part may still take a date.
    for (std::int64_t day = first_day - 1; day * kSecondsPerDay <= axis_end; ++day) {
        const std::int64_t start = std::max(day * kSecondsPerDay, axis_start);
        const std::int64_t end = std::min((day + 1) * kSecondsPerDay, axis_end);
        // At 30 pixels a day room is 14, so half a day, 15 pixels, gets its date. At 8 pixels a
        // day room is 7.92: a whole day passes, with the hundredth to absorb rounding, and a cut
        // one does not.
        if (labelled(day) && static_cast<double>(end - start) * pixels_per_second >= room) {
            const CivilTime date = FromSeconds(day * kSecondsPerDay);
            const std::string text = std::to_string(date.day) + "/" + std::to_string(date.month);
            const double middle = static_cast<double>(start + end) / 2;
            svg.Label(date_right, y_of(middle - static_cast<double>(config.from_seconds)) + 3.5,
                      "end", text);
        }
    }
    svg.Text("</g>\n");
}

// Later shapes cover earlier ones, so the order of the three groups matters: day is painted over
// the hidden Jupiter where both hold, and the weather over both.
void AppendShading(SvgWriter& svg, const Config& config, const std::vector<Sample>& samples,
                   const Axis& axis, const std::optional<ChartWeather>& weather) {
    const auto append_intervals = [&](std::string_view id, std::string_view fill,
                                      const std::vector<Interval>& intervals) {
        svg.Text("<g").Attribute("id", id).Attribute("fill", fill).Text(">\n");
        for (const Interval& interval : intervals) {
            // Intervals are cut to the plot here. A lost night at either end reaches beyond it
            // when the step is longer than a day, for the margin stops at half a day.
            const double top = std::max(kChartPlotTop, ChartY(config, interval.start));
            const double bottom = std::min(kChartPlotBottom, ChartY(config, interval.end));
            if (bottom > top) {
                svg.Rect(kPlotLeft, top, kPlotRight - kPlotLeft, bottom - top);
            }
        }
        svg.Text("</g>\n");
    };
    append_intervals("jupiter-hidden", kHiddenFill,
                     FlaggedIntervals(
                         samples, axis, [](const Sample& s) { return s.jupiter_hidden; },
                         [](const Sample& s) { return s.jupiter_altitude_deg; }));
    append_intervals("day", kDayFill,
                     FlaggedIntervals(
                         samples, axis, [](const Sample& s) { return s.is_daytime; },
                         [](const Sample& s) { return s.sun_altitude_deg; }));
    if (weather) {
        // A lost night takes the whole step of its row.
        std::vector<Interval> lost;
        const double step = StepSeconds(config);
        // The shorter of the two lengths, so neither a short list of nights nor a long one leads
        // outside the run or the list.
        const std::size_t rows =
            std::min(weather->lost.size(), static_cast<std::size_t>(config.count));
        for (std::size_t row = 0; row < rows; ++row) {
            if (weather->lost[row]) {
                // The band is centred on the row: with a daily step, row 3 stands at 259200 s and
                // its band goes from 216000 to 302400 s, meeting those of rows 2 and 4.
                const double centre = static_cast<double>(row) * step;
                lost.push_back({centre - step / 2, centre + step / 2});
            }
        }
        append_intervals("weather-lost", "url(#weather)", lost);
    }
}

// Catmull-Rom curves through the rows, drawn as cubic Bezier segments:
// they pass through every row with no corner.
void AppendCurves(SvgWriter& svg, const Config& config, const std::vector<Sample>& samples) {
    // Needed before the code below, which reads sample 0 and takes size() - 1, an unsigned value
    // that would wrap round on an empty list.
    if (samples.empty()) {
        return;
    }
    // Pixels between neighbouring samples, those in between included, and not between the run's
    // own rows.
    const double row_spacing = kPlotHeight * StepSeconds(config) /
                               static_cast<double>(SubdivisionsPerStep(config)) /
                               (TimeAxis(config).end - TimeAxis(config).start);
    const bool smooth = row_spacing >= kMinSmoothSpacing;
    std::vector<double> ys(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ys[i] = ChartY(config, samples[i].seconds);
    }
    for (std::size_t s = 0; s < kSatelliteColours.size(); ++s) {
        const auto x_of = [&](std::size_t i) { return PlotX(samples[i].x[s]); };
        svg.Text("<path").Attribute(
            "id", std::string("curve-") + std::string(simulator::kSatelliteNames[s].numeral));
        svg.Attribute("stroke", kSatelliteColours[s]);
        svg.Text(" stroke-width=\"1.6\" fill=\"none\" stroke-linejoin=\"round\" d=\"M");
        svg.Point(x_of(0), ys[0]);
        const std::size_t last = samples.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            if (smooth) {
                // The first and last points have no neighbour beyond them, so the end point itself
                // takes that place.
                const std::size_t before = i == 0 ? 0 : i - 1;
                const std::size_t after = std::min(i + 2, last);
                svg.Text(" C");
                // Control points stand a sixth of the distance between a point's two neighbours
                // away from it. For values 0, 10, 20, 30 the segment from 10 to 20 gets 13.33 and
                // 16.67. The next segment leaves 20 with the same difference, so the two meet
                // without a corner.
                svg.Point(x_of(i) + (x_of(i + 1) - x_of(before)) / 6,
                          ys[i] + (ys[i + 1] - ys[before]) / 6);
                svg.Text(" ");
                svg.Point(x_of(i + 1) - (x_of(after) - x_of(i)) / 6,
                          ys[i + 1] - (ys[after] - ys[i]) / 6);
                svg.Text(" ");
            } else {
                svg.Text(" L");
            }
            svg.Point(x_of(i + 1), ys[i + 1]);
        }
        svg.Text("\"/>\n");
    }
}

// Dots at the run's own instants, when the curves come from finer rows.
void AppendDots(SvgWriter& svg, const Config& config, const std::vector<Sample>& samples) {
    if (SubdivisionsPerStep(config) == 1) {
        return;
    }
    svg.Text("<g stroke=\"#ffffff\" stroke-width=\"0.6\">\n");
    for (std::size_t s = 0; s < kSatelliteColours.size(); ++s) {
        svg.Text("<g").Attribute(
            "id", std::string("dots-") + std::string(simulator::kSatelliteNames[s].numeral));
        svg.Attribute("fill", kSatelliteColours[s]).Text(">\n");
        for (const Sample& sample : samples) {
            if (sample.is_run_row) {
                svg.Text("<circle").Attribute("cx", PlotX(sample.x[s]));
                svg.Attribute("cy", ChartY(config, sample.seconds)).Text(" r=\"2.6\"/>\n");
            }
        }
        svg.Text("</g>\n");
    }
    svg.Text("</g>\n");
}

// I to IV at each elongation, outside the curve, and once in the middle of
// a curve that reaches none on the page.
void AppendSatelliteLabels(SvgWriter& svg, const Config& config,
                           const std::vector<Sample>& samples) {
    // The white stroke is painted before the fill, which leaves a clear rim round the numerals
    // without thinning them.
    svg.Text(
        "<g font-size=\"11\" font-weight=\"bold\" stroke=\"#ffffff\" stroke-width=\"3\" "
        "paint-order=\"stroke\">\n");
    for (std::size_t s = 0; s < kSatelliteColours.size(); ++s) {
        svg.Text("<g").Attribute("fill", kSatelliteColours[s]).Text(">\n");
        // Far above the page, so that the spacing test lets each satellite's first elongation
        // through.
        double last_label_y = -1e9;
        bool labelled = false;
        // An elongation needs a neighbour on both sides, so the end samples are left out. Written
        // as i + 1 < size(), the test also holds for an empty list.
        for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
            const double previous = samples[i - 1].x[s];
            const double here = samples[i].x[s];
            const double next = samples[i + 1].x[s];
            // Equal values count on the earlier side only, so a flat top gets one label: in 5, 7,
            // 7, 6 the second 7 passes and the first does not.
            const bool west = here >= previous && here > next;
            const bool east = here <= previous && here < next;
            const double y = ChartY(config, samples[i].seconds);
            // West and east labels share the one spacing, so a fast satellite on a long run skips
            // elongations of either side. A skipped one does not move last_label_y.
            if ((!west && !east) || y - last_label_y < kMinSatelliteLabelSpacing) {
                continue;
            }
            svg.Label(PlotX(here) + (west ? -5 : 5), y + 4, west ? "end" : "start",
                      simulator::kSatelliteNames[s].numeral);
            last_label_y = y;
            labelled = true;
        }
        // A short run may show no turning point; the numeral then goes beside the middle sample so
        // that the curve can still be told from the others.
        if (!labelled && !samples.empty()) {
            const Sample& middle = samples[samples.size() / 2];
            svg.Label(PlotX(middle.x[s]) + 6, ChartY(config, middle.seconds) + 4, "start",
                      simulator::kSatelliteNames[s].numeral);
        }
        svg.Text("</g>\n");
    }
    svg.Text("</g>\n");
}

}  // namespace

// Time runs down the page in a straight proportion, with the axis's start at the plot's top and
// its end at the bottom. For 33 daily rows the first instant lies 43200 / 2851200, or 1/66, of the
// height below the top. Values beyond the axis are not clamped.
double ChartY(const Config& config, double seconds_from_first) {
    const Axis axis = TimeAxis(config);
    return kChartPlotTop +
           (seconds_from_first - axis.start) / (axis.end - axis.start) * kPlotHeight;
}

// The order of the calls is the order of painting: the bands lie lowest, Jupiter's strip covers
// them and the grid, and the curves, dots and numerals come after it so as to stay visible.
std::string SvgChart(const Config& config, const std::optional<ChartWeather>& weather) {
    const std::vector<Sample> samples = ComputeSamples(config);
    const Axis axis = TimeAxis(config);
    std::string out;
    // Room for about 200 bytes a sample and a fixed part, to spare the string repeated growth; a
    // longer text still fits.
    out.reserve(samples.size() * 200 + 20000);
    SvgWriter svg(out);
    svg.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.Text(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"210mm\" "
        "height=\"297mm\" viewBox=\"0 0 ");
    svg.Number(kChartPageWidth).Text(" ").Number(kChartPageHeight);
    svg.Text("\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n");
    svg.Text("<title>Les satellites de Jupiter</title>\n");
    // The id must stay weather: the lost nights and their swatch in the legend both refer to it.
    svg.Text(
        "<defs><pattern id=\"weather\" width=\"7\" height=\"7\" "
        "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
        "<rect width=\"7\" height=\"7\" fill=\"#f4f4f4\"/>"
        "<line id=\"weather-hatch\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"7\" stroke=\"#8a8a8a\" "
        "stroke-width=\"2.5\"/></pattern></defs>\n");
    svg.Text("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    AppendShading(svg, config, samples, axis, weather);
    AppendXAxis(svg);
    // The strip is two radii wide, from one radius left of the centre to one right of it, so a
    // curve over it shows a satellite whose X is within the disc's width.
    svg.Text("<rect id=\"jupiter\"").Attribute("x", kChartCentreX - kPixelsPerRadius);
    svg.Attribute("y", kChartPlotTop).Attribute("width", 2 * kPixelsPerRadius);
    svg.Attribute("height", kPlotHeight).Attribute("fill", kJupiterFill);
    svg.Attribute("stroke", kJupiterStroke).Text(" stroke-width=\"0.5\"/>\n");
    AppendTimeAxis(svg, config, axis);
    AppendCurves(svg, config, samples);
    AppendDots(svg, config, samples);
    AppendSatelliteLabels(svg, config, samples);
    AppendHeader(svg, config, weather);
    svg.Text("</svg>\n");
    return out;
}

std::optional<ChartWeather> RunWeather(const Config& config) {
    // It is the presence of a seed that counts, not its value: seed 0 draws nights like another.
    // Without one, the chart has neither lost bands nor their entry in the legend.
    if (!config.weather_seed) {
        return std::nullopt;
    }
    ChartWeather weather{*config.weather_seed, {}};
    simulator::DayStepNights nights(*config.weather_seed, 0);
    // One draw for each row, in the run's order, because nights moves on with each call; lost[row]
    // is then the row's own night, as AppendShading reads it.
    for (std::int64_t row = 0; row < config.count; ++row) {
        weather.lost.push_back(nights.NextIsLost());
    }
    return weather;
}

}  // namespace ephem
