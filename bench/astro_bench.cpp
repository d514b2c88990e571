// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one evaluation of each series, at instants spread over two
// centuries so that no argument repeats.
#include <benchmark/benchmark.h>

#include "astro/p15lib.h"
#include "astro/sunlib.h"

namespace {

double NextT(double& T) {
    T += 0.000731;
    if (T > 1.0) {
        T -= 2.0;
    }
    return T;
}

void BM_SunSeries(benchmark::State& state) {
    double T = -1.0;
    for (auto _ : state) {
        double longitude = 0, latitude = 0, radius = 0;
        astro::SunSeries(NextT(T), longitude, latitude, radius);
        benchmark::DoNotOptimize(longitude);
        benchmark::DoNotOptimize(latitude);
        benchmark::DoNotOptimize(radius);
    }
}
BENCHMARK(BM_SunSeries);

void BM_JupiterSeries(benchmark::State& state) {
    double T = -1.0;
    for (auto _ : state) {
        double longitude = 0, latitude = 0, radius = 0;
        astro::JupiterSeries(NextT(T), longitude, latitude, radius);
        benchmark::DoNotOptimize(longitude);
        benchmark::DoNotOptimize(latitude);
        benchmark::DoNotOptimize(radius);
    }
}
BENCHMARK(BM_JupiterSeries);

}  // namespace
