// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a satellite's typed x(t), with the pupil's own sinusoid laid
// on it: the same geometry for the window and the page.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/notebook.h"

namespace simulator::notebook {
namespace {

constexpr double kMarginLeft = 40;
constexpr double kMarginRight = 10;
constexpr double kMarginTop = 8;
constexpr double kMarginBottom = 22;
constexpr double kSinusoidStepPx = 2;
constexpr int kWantedTicks = 6;

// 1, 2 or 5 times a power of ten, for about kWantedTicks steps over `span`.
double TickStep(double span) {
    const double rough = span / kWantedTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

struct Axis {
    double low = 0, high = 1;  // values at the frame's two ends
    double from = 0, to = 1;   // pixels of those ends
    double Pixel(double value) const { return from + (value - low) / (high - low) * (to - from); }
};

// A tick's label as the help and the sheet print numbers: a decimal comma
// and the minus sign, not the hyphen (the CSV keeps the hyphen that
// spreadsheets read).
std::string TickLabel(double value) {
    std::string label = DecimalComma(value, 3);
    if (!label.empty() && label.front() == '-') {
        label.replace(0, 1, "\u2212");
    }
    return label;
}

std::vector<PlotTick> Ticks(const Axis& axis) {
    const double step = TickStep(axis.high - axis.low);
    std::vector<PlotTick> ticks;
    for (double v = std::ceil(axis.low / step) * step; v <= axis.high + step * 1e-9; v += step) {
        ticks.push_back({axis.Pixel(v), TickLabel(v)});
    }
    return ticks;
}

double SinusoidAt(const Sinusoid& s, double t) {
    return s.amplitude * std::sin(2 * std::numbers::pi * (t - s.phase) / s.period) + s.offset;
}

}  // namespace

Plot MakePlot(const Notebook& notebook, std::size_t satellite, const Sinusoid& sinusoid,
              double width, double height) {
    struct Typed {
        double t, x;
    };
    std::vector<Typed> typed;
    double last_t = 1;
    for (const Night& night : notebook.nights()) {
        const double t = notebook.DaysOf(night);
        last_t = std::max(last_t, t);
        if (satellite < kSatelliteCount) {
            if (const std::optional<double> x = SignedRadii(night.measures[satellite])) {
                typed.push_back({t, *x});
            }
        }
    }
    const bool drawn = sinusoid.period > 0 && std::isfinite(sinusoid.period) &&
                       std::isfinite(sinusoid.amplitude) && std::isfinite(sinusoid.phase) &&
                       std::isfinite(sinusoid.offset);
    double reach = 1;
    for (const Typed& p : typed) {
        reach = std::max(reach, std::abs(p.x));
    }
    if (drawn) {
        reach = std::max(reach, std::abs(sinusoid.amplitude) + std::abs(sinusoid.offset));
    }
    const double x_step = TickStep(2 * reach);
    reach = std::ceil(reach / x_step) * x_step;

    Plot plot;
    plot.left = kMarginLeft;
    plot.top = kMarginTop;
    plot.right = std::max(plot.left + 1, width - kMarginRight);
    plot.bottom = std::max(plot.top + 1, height - kMarginBottom);
    const Axis t_axis{0, std::ceil(last_t), plot.left, plot.right};
    const Axis x_axis{-reach, reach, plot.bottom, plot.top};
    plot.zero_y = x_axis.Pixel(0);
    plot.t_ticks = Ticks(t_axis);
    plot.x_ticks = Ticks(x_axis);
    for (const Typed& p : typed) {
        plot.points.push_back({t_axis.Pixel(p.t), x_axis.Pixel(p.x)});
    }
    if (drawn) {
        for (double px = plot.left;; px += kSinusoidStepPx) {
            px = std::min(px, plot.right);
            const double t = t_axis.low + (px - plot.left) / (plot.right - plot.left) *
                                              (t_axis.high - t_axis.low);
            plot.sinusoid.push_back({px, x_axis.Pixel(SinusoidAt(sinusoid, t))});
            if (px >= plot.right) {
                break;
            }
        }
    }
    return plot;
}

}  // namespace simulator::notebook
