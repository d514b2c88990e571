#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times the simulator's refresh and jupiter-ephem against an earlier commit.

Builds the working tree and an earlier commit (default 8faef5f) side by side
in a temporary folder, both in Release, checks that jupiter-ephem prints the
same bytes in both, then measures in one run, alternating the two builds:

  - one refresh (CheckSky + PlaceSatellites) and the mathematical library's
    calls it makes, replayed alone (bench/refresh_floor.cpp), for each build:
    the two back to back on one processor, their ratio the median of the
    pairs' ratios;
  - 10^6 CSV rows of jupiter-ephem, wall and CPU time, for each build;
  - jupiter-ephem on 8 workers against 1 (fewer where the machine has fewer
    processors), in the current build.

Run by hand, not by the tests: timings on a shared machine vary, so every
figure is the median of several runs (--repeat). Needs cmake, a C++ compiler
and Google Benchmark, as the build itself does.

  python3 bench/compare.py [--base COMMIT] [--repeat N] [--rows N] [--jobs N]
"""

import argparse
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The runs whose output must be the same bytes in both builds.
IDENTITY_RUNS = [
    ["--format", "csv"],
    ["--format", "json"],
    ["--format", "table"],
    ["--format", "csv", "--decimal-comma"],
    ["--format", "table", "--decimal-comma"],
]
IDENTITY_FROM = ["--from", "1987-03-14 03:25:00", "--count", "10000", "--step", "25980s"]

BENCH_TARGETS = ["jupiter-ephem", "jupiter_refresh_bench", "jupiter_libm_replay_bench"]
WRAPPED = ("sin cos sincos tan atan atan2 asin acos sqrt exp log pow floor ceil trunc round "
           "nearbyint rint fmod").split()


def say(text):
    print(text, flush=True)


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def run_quietly(command):
    """Runs a build step, showing its output only when it fails."""
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stdout)
        raise subprocess.CalledProcessError(result.returncode, command)


def build(source, build_dir, targets, jobs):
    run_quietly(["cmake", "-S", source, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                 "-DJUPITER_BUILD_GUI=OFF", "-DBUILD_TESTING=OFF"])
    run_quietly(["cmake", "--build", build_dir, "-j", str(jobs), "--target", *targets])


def build_floor_benchmarks(source, build_dir):
    """The refresh benchmarks of this tree, compiled against an earlier build's
    libraries: they need only CheckSky and PlaceSatellites."""
    bench_source = os.path.join(ROOT, "bench", "refresh_floor.cpp")
    libraries = [os.path.join(build_dir, "core", "libjupiter_core.a"),
                 os.path.join(build_dir, "astro", "libastro.a")]
    common = [os.environ.get("CXX", "c++"), "-std=c++20", "-O3", "-DNDEBUG", "-I", source,
              bench_source]
    link = libraries + ["-lbenchmark_main", "-lbenchmark", "-lpthread"]
    refresh = os.path.join(build_dir, "jupiter_refresh_bench")
    replay = os.path.join(build_dir, "jupiter_libm_replay_bench")
    run_quietly(common + ["-o", refresh] + link)
    wrap = "-Wl," + ",".join("--wrap=" + name for name in WRAPPED)
    run_quietly(common + ["-DJUPITER_LIBM_REPLAY", "-o", replay, wrap] + link)
    return refresh, replay


def ephem_sha256(program, arguments):
    digest = hashlib.sha256()
    with subprocess.Popen([program, *arguments], stdout=subprocess.PIPE) as process:
        for block in iter(lambda: process.stdout.read(1 << 20), b""):
            digest.update(block)
    if process.returncode != 0:
        raise RuntimeError(f"{program} {' '.join(arguments)}: status {process.returncode}")
    return digest.hexdigest()


def timed_run(program, arguments, workers=None):
    """Wall and CPU (user + system) seconds of one run, output to /dev/null."""
    environment = dict(os.environ)
    if workers is not None:
        environment["JUPITER_EPHEM_WORKERS"] = str(workers)
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        process = subprocess.Popen([program, *arguments], stdout=sink, env=environment)
        _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise RuntimeError(f"{program}: status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def pinned_to(processor):
    """A preexec_fn that keeps the child on one processor, or None where the
    system cannot pin."""
    if processor is None:
        return None
    return lambda: os.sched_setaffinity(0, {processor})


def benchmark_ns(program, repetitions, processor=None):
    """Median real time of the program's one benchmark, ns per iteration, and
    its counters; on the given processor if there is one."""
    output = subprocess.run([program, "--benchmark_format=json",
                             f"--benchmark_repetitions={repetitions}",
                             "--benchmark_report_aggregates_only=false"],
                            check=True, capture_output=True, text=True,
                            preexec_fn=pinned_to(processor)).stdout
    runs = [b for b in json.loads(output)["benchmarks"] if b.get("run_type") == "iteration"]
    counters = {k: runs[0][k] for k in ("calls", "trig_calls") if k in runs[0]}
    return statistics.median(b["real_time"] for b in runs), counters


def verdict(ok):
    return "met" if ok else "NOT met"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", default="8faef5f", help="earlier commit (default 8faef5f)")
    parser.add_argument("--repeat", type=int, default=5, help="runs of each timing (median)")
    parser.add_argument("--rows", type=int, default=1_000_000, help="CSV rows to time")
    parser.add_argument("--jobs", type=int, default=4, help="parallel build jobs")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    options = parser.parse_args()

    work = tempfile.mkdtemp(prefix="jupiter-compare-")
    try:
        base_source = os.path.join(work, "base-src")
        os.makedirs(base_source)
        archive = subprocess.run(["git", "-C", ROOT, "archive", options.base],
                                 check=True, capture_output=True).stdout
        run(["tar", "-x", "-C", base_source], input=archive)
        current_build = os.path.join(work, "current")
        base_build = os.path.join(work, "base")
        say(f"building the working tree and {options.base} in {work} ...")
        build(ROOT, current_build, BENCH_TARGETS, options.jobs)
        build(base_source, base_build, ["jupiter-ephem", "jupiter_core"], options.jobs)
        base_refresh, base_replay = build_floor_benchmarks(base_source, base_build)
        current_ephem = os.path.join(current_build, "tools", "jupiter-ephem", "jupiter-ephem")
        base_ephem = os.path.join(base_build, "tools", "jupiter-ephem", "jupiter-ephem")
        current_refresh = os.path.join(current_build, "bench", "jupiter_refresh_bench")
        current_replay = os.path.join(current_build, "bench", "jupiter_libm_replay_bench")

        rows_run = ["--from", "1987-03-14 03:25:00", "--count", str(options.rows), "--step",
                    "25980s", "--format", "csv"]
        say("checking that both builds print the same bytes ...")
        identical = True
        for arguments in [IDENTITY_FROM + r for r in IDENTITY_RUNS] + [rows_run]:
            same = ephem_sha256(base_ephem, arguments) == ephem_sha256(current_ephem, arguments)
            identical &= same
            say(f"  {'same' if same else 'DIFFERENT'}  {' '.join(arguments)}")

        say(f"timing, {options.repeat} runs of each, alternating the builds ...")
        # A refresh and its replay run back to back on one processor, and the
        # floor ratio is the median of those pairs' ratios: on a shared
        # machine the speed drifts by more than the differences measured,
        # and a pair sees the same drift.
        allowed = sorted(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else []
        processor = allowed[-1] if allowed else None
        refresh = {"base": [], "current": []}
        replay = {"base": [], "current": []}
        floor_ratios = {"base": [], "current": []}
        calls = {}
        for _ in range(options.repeat):
            for name, (r, l) in (("base", (base_refresh, base_replay)),
                                 ("current", (current_refresh, current_replay))):
                refresh_ns = benchmark_ns(r, 3, processor)[0]
                replay_ns, counters = benchmark_ns(l, 3, processor)
                refresh[name].append(refresh_ns)
                replay[name].append(replay_ns)
                floor_ratios[name].append(refresh_ns / replay_ns)
                calls[name] = counters
        rows = {"base": [], "current": []}
        for _ in range(options.repeat):
            rows["base"].append(timed_run(base_ephem, rows_run))
            rows["current"].append(timed_run(current_ephem, rows_run))

        # The processors this run may use, which a container or taskset can
        # make fewer than the machine has.
        cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (
            os.cpu_count() or 1)
        many = min(8, cores)
        scaling = {1: [], many: []}
        for _ in range(options.repeat):
            for workers in scaling:
                scaling[workers].append(timed_run(current_ephem, rows_run, workers)[0])

        median = statistics.median
        say("")
        say(f"figures (medians of {options.repeat} runs, {cores} processors, "
            f"load {os.getloadavg()[0]:.1f})")
        say(f"{'':40}{options.base:>12}{'now':>12}")
        r_base, r_now = median(refresh["base"]), median(refresh["current"])
        l_base, l_now = median(replay["base"]), median(replay["current"])
        say(f"{'one refresh, ns':40}{r_base:12.0f}{r_now:12.0f}")
        say(f"{'its libm calls replayed alone, ns':40}{l_base:12.0f}{l_now:12.0f}")
        say(f"{'  calls (trigonometric) a refresh':40}"
            f"{calls['base']['calls']:7.0f} ({calls['base']['trig_calls']:.0f})"
            f"{calls['current']['calls']:7.0f} ({calls['current']['trig_calls']:.0f})")
        floor_base = median(floor_ratios["base"])
        floor_ratio = median(floor_ratios["current"])
        say(f"{'refresh / its floor':40}{floor_base:12.2f}{floor_ratio:12.2f}")
        wall_base = median(w for w, _ in rows["base"])
        wall_now = median(w for w, _ in rows["current"])
        cpu_base = median(c for _, c in rows["base"])
        cpu_now = median(c for _, c in rows["current"])
        say(f"{f'{options.rows} CSV rows, wall s':40}{wall_base:12.2f}{wall_now:12.2f}")
        say(f"{f'{options.rows} CSV rows, CPU s':40}{cpu_base:12.2f}{cpu_now:12.2f}")
        one, several = median(scaling[1]), median(scaling[many])
        say(f"{f'now, 1 worker / {many} workers, wall s':40}{one:12.2f}{several:12.2f}")
        say("")
        say("targets")
        say(f"  refresh <= 1.25 x its floor:        {floor_ratio:.2f}  {verdict(floor_ratio <= 1.25)}")
        say(f"  CSV wall <= 0.70 x {options.base}:      {wall_now / wall_base:.2f}  "
            f"{verdict(wall_now / wall_base <= 0.70)}")
        say(f"  CSV CPU  <= 0.70 x {options.base}:      {cpu_now / cpu_base:.2f}  "
            f"{verdict(cpu_now / cpu_base <= 0.70)}")
        speedup = one / several
        if many == 8:
            say(f"  8 workers >= 6 x 1 worker:          {speedup:.2f}  {verdict(speedup >= 6)}")
        else:
            say(f"  {many} workers against 1:              {speedup:.2f}  "
                f"(8 workers need 8 processors; this machine has {cores})")
        say(f"  same bytes in every format:         {'yes' if identical else 'NO'}")
        return 0 if identical else 1
    finally:
        if options.keep:
            say(f"kept {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
