// SPDX-License-Identifier: GPL-3.0-or-later
// One refresh of the simulator (the sky check and the satellites' places)
// against its floor: the mathematical library's calls that the refresh
// makes, replayed alone with the same arguments.
//
// Built twice from this file. jupiter_refresh_bench times the refresh.
// jupiter_libm_replay_bench is linked with every call into the library
// routed through the recorders below (ld --wrap): it runs one refresh at
// each instant once to record the calls and their arguments, then times
// their replay, in the order they were made, without the refresh around
// them. Both use only CheckSky and PlaceSatellites, so that bench/compare.py
// can build them against an earlier commit as well.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "astro/timlib.h"
#include "core/satellites.h"
#include "core/site.h"
#include "core/skycheck.h"

namespace {

// 256 instants from 1900 to 2100, a little over 285 days apart, at varied
// hours, so that no argument repeats from one refresh to the next.
std::vector<double> Instants() {
    std::vector<double> instants;
    for (int i = 0; i < 256; ++i) {
        instants.push_back(15020.0 + 285.31 * i + 0.0137 * (i % 73));
    }
    return instants;
}

void Refresh(double mjd) {
    const simulator::SkyCheck sky =
        simulator::CheckSky(mjd, simulator::kSiteLongitudeDeg, simulator::kSiteLatitudeDeg);
    benchmark::DoNotOptimize(sky);
    const simulator::SatellitePlacement placement =
        simulator::PlaceSatellites(mjd + astro::kMjdToJd);
    benchmark::DoNotOptimize(placement);
}

}  // namespace

#ifndef JUPITER_LIBM_REPLAY

namespace {

void BM_Refresh(benchmark::State& state) {
    const std::vector<double> instants = Instants();
    std::size_t next = 0;
    for (auto _ : state) {
        Refresh(instants[next]);
        next = (next + 1) % instants.size();
    }
}
BENCHMARK(BM_Refresh);

}  // namespace

#else

// The routines a refresh may call, each recorded with its arguments.
enum class Routine : unsigned char {
    kSin,
    kCos,
    kSincos,
    kTan,
    kAtan,
    kAtan2,
    kAsin,
    kAcos,
    kSqrt,
    kExp,
    kLog,
    kPow,
    kFloor,
    kCeil,
    kTrunc,
    kRound,
    kNearbyint,
    kRint,
    kFmod,
    kCount
};

struct Call {
    Routine routine;
    double x;
    double y;
};

namespace {
bool recording = false;
std::vector<Call> recorded;

void Record(Routine routine, double x, double y = 0.0) {
    if (recording) {
        recorded.push_back({routine, x, y});
    }
}
}  // namespace

extern "C" {
double __real_sin(double);
double __real_cos(double);
void __real_sincos(double, double*, double*);
double __real_tan(double);
double __real_atan(double);
double __real_atan2(double, double);
double __real_asin(double);
double __real_acos(double);
double __real_sqrt(double);
double __real_exp(double);
double __real_log(double);
double __real_pow(double, double);
double __real_floor(double);
double __real_ceil(double);
double __real_trunc(double);
double __real_round(double);
double __real_nearbyint(double);
double __real_rint(double);
double __real_fmod(double, double);

#define JUPITER_RECORDED_1(name, routine) \
    double __wrap_##name(double x) {      \
        Record(Routine::routine, x);      \
        return __real_##name(x);          \
    }
#define JUPITER_RECORDED_2(name, routine)      \
    double __wrap_##name(double x, double y) { \
        Record(Routine::routine, x, y);        \
        return __real_##name(x, y);            \
    }
JUPITER_RECORDED_1(sin, kSin)
JUPITER_RECORDED_1(cos, kCos)
JUPITER_RECORDED_1(tan, kTan)
JUPITER_RECORDED_1(atan, kAtan)
JUPITER_RECORDED_2(atan2, kAtan2)
JUPITER_RECORDED_1(asin, kAsin)
JUPITER_RECORDED_1(acos, kAcos)
JUPITER_RECORDED_1(sqrt, kSqrt)
JUPITER_RECORDED_1(exp, kExp)
JUPITER_RECORDED_1(log, kLog)
JUPITER_RECORDED_2(pow, kPow)
JUPITER_RECORDED_1(floor, kFloor)
JUPITER_RECORDED_1(ceil, kCeil)
JUPITER_RECORDED_1(trunc, kTrunc)
JUPITER_RECORDED_1(round, kRound)
JUPITER_RECORDED_1(nearbyint, kNearbyint)
JUPITER_RECORDED_1(rint, kRint)
JUPITER_RECORDED_2(fmod, kFmod)

void __wrap_sincos(double x, double* s, double* c) {
    Record(Routine::kSincos, x);
    __real_sincos(x, s, c);
}
}

namespace {

// The calls of one refresh at each instant: recorded[first[i] .. first[i + 1]).
struct Recording {
    std::vector<Call> calls;
    std::vector<std::size_t> first;
};

const Recording& RecordedRefreshes() {
    static const Recording recording_of_all = [] {
        Recording r;
        for (const double mjd : Instants()) {
            Refresh(mjd);  // a first pass, so that nothing lazily set up is recorded
        }
        recording = true;
        for (const double mjd : Instants()) {
            r.first.push_back(recorded.size());
            Refresh(mjd);
        }
        r.first.push_back(recorded.size());
        recording = false;
        r.calls = recorded;
        return r;
    }();
    return recording_of_all;
}

double Replay(const Call& call) {
    double s = 0.0;
    double c = 0.0;
    switch (call.routine) {
        case Routine::kSin:
            return __real_sin(call.x);
        case Routine::kCos:
            return __real_cos(call.x);
        case Routine::kSincos:
            __real_sincos(call.x, &s, &c);
            return s + c;
        case Routine::kTan:
            return __real_tan(call.x);
        case Routine::kAtan:
            return __real_atan(call.x);
        case Routine::kAtan2:
            return __real_atan2(call.x, call.y);
        case Routine::kAsin:
            return __real_asin(call.x);
        case Routine::kAcos:
            return __real_acos(call.x);
        case Routine::kSqrt:
            return __real_sqrt(call.x);
        case Routine::kExp:
            return __real_exp(call.x);
        case Routine::kLog:
            return __real_log(call.x);
        case Routine::kPow:
            return __real_pow(call.x, call.y);
        case Routine::kFloor:
            return __real_floor(call.x);
        case Routine::kCeil:
            return __real_ceil(call.x);
        case Routine::kTrunc:
            return __real_trunc(call.x);
        case Routine::kRound:
            return __real_round(call.x);
        case Routine::kNearbyint:
            return __real_nearbyint(call.x);
        case Routine::kRint:
            return __real_rint(call.x);
        case Routine::kFmod:
            return __real_fmod(call.x, call.y);
        case Routine::kCount:
            break;
    }
    return 0.0;
}

// One iteration replays the calls of one refresh, the instants in turn.
void BM_LibmReplay(benchmark::State& state) {
    const Recording& r = RecordedRefreshes();
    const std::size_t refreshes = r.first.size() - 1;
    std::size_t next = 0;
    for (auto _ : state) {
        double sink = 0.0;
        for (std::size_t k = r.first[next]; k < r.first[next + 1]; ++k) {
            sink += Replay(r.calls[k]);
        }
        benchmark::DoNotOptimize(sink);
        next = (next + 1) % refreshes;
    }
    state.counters["calls"] = static_cast<double>(r.calls.size()) / static_cast<double>(refreshes);
    std::size_t trigonometric = 0;
    for (const Call& call : r.calls) {
        if (call.routine <= Routine::kAcos) {
            ++trigonometric;
        }
    }
    state.counters["trig_calls"] =
        static_cast<double>(trigonometric) / static_cast<double>(refreshes);
}
BENCHMARK(BM_LibmReplay);

}  // namespace

#endif
