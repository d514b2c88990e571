// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one altitude check (both series, the reduction, precession and the
// rotations for the Sun and Jupiter) and of one placement of the satellites.
#include <benchmark/benchmark.h>

#include "core/satellites.h"
#include "core/site.h"
#include "core/skycheck.h"

namespace {

void BM_CheckSky(benchmark::State& state) {
    double mjd = 51544.5;
    for (auto _ : state) {
        mjd += 0.0137;
        const simulator::SkyCheck sky =
            simulator::CheckSky(mjd, simulator::kSiteLongitudeDeg, simulator::kSiteLatitudeDeg);
        benchmark::DoNotOptimize(sky);
    }
}
BENCHMARK(BM_CheckSky);

void BM_PlaceSatellites(benchmark::State& state) {
    double julian_date = 2451545.0;
    for (auto _ : state) {
        julian_date += 0.0137;
        const simulator::SatellitePlacement placement = simulator::PlaceSatellites(julian_date);
        benchmark::DoNotOptimize(placement);
    }
}
BENCHMARK(BM_PlaceSatellites);

}  // namespace
