// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one row of jupiter-ephem: the instant, the satellites and the sky
// check; then the formatting of a row as CSV and as the table.
#include <benchmark/benchmark.h>

#include <string>

#include "core/clock_instant.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/row.h"

namespace {

// Half an hour apart, as a night's table would be.
constexpr std::int64_t kStepSeconds = 1800;

void BM_EphemComputeRow(benchmark::State& state) {
    std::int64_t seconds = simulator::ToSeconds({2024, 3, 15, 21, 0, 0});
    for (auto _ : state) {
        seconds += kStepSeconds;
        const ephem::EphemerisRow row = ephem::ComputeRow(simulator::FromSeconds(seconds));
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_EphemComputeRow);

void BM_EphemFormatRow(benchmark::State& state, ephem::OutputFormat format) {
    const ephem::EphemerisRow row = ephem::ComputeRow({2024, 3, 15, 21, 0, 0});
    const ephem::RowFormatter formatter(format, false);
    std::string out;
    out.reserve(1 << 20);
    for (auto _ : state) {
        if (out.size() > (1 << 20) - 4096) {
            out.clear();
        }
        formatter.AppendRow(row, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(BM_EphemFormatRow, csv, ephem::OutputFormat::kCsv);
BENCHMARK_CAPTURE(BM_EphemFormatRow, table, ephem::OutputFormat::kTable);

}  // namespace
