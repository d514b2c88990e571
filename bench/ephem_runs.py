#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times what users run most of jupiter-ephem: a teacher's key against the
program's own start, and 10^6 rows against an earlier build.

In one run, alternating the programs round after round:

  - the 33-row key of the help's worked example
    (--from "2026-03-20 21:00" --count 33 --step 1d --seed 0) and the
    30-row default table, each against --version, the start of the process
    itself: wall time, medians of --rounds runs;
  - 10^6 CSV rows to /dev/null, this build against the earlier one: wall
    and CPU time, medians of --repeat runs.

The earlier build is a commit (--base, default 1369b52, the commit before
the one-chunk runs moved to the calling thread), built in Release in a
temporary folder, or a program given as it is (--base-program). Both must
print the same bytes, which is checked first.

  python3 bench/ephem_runs.py [--base COMMIT | --base-program PATH]
                              [--program PATH] [--rounds N] [--repeat N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import IDENTITY_FROM, IDENTITY_RUNS, ROOT, build, ephem_sha256, run, say  # noqa: E402

KEY = ["--from", "2026-03-20 21:00", "--count", "33", "--step", "1d", "--seed", "0"]
DEFAULT_TABLE = ["--from", "2026-03-20 21:00"]
ROWS = ["--from", "1900-01-01", "--count", "1000000", "--step", "1h", "--format", "csv"]


def timed(program, arguments):
    """Wall and CPU (user + system) seconds of one run, output to /dev/null,
    started with posix_spawn so that the timing holds little but the run."""
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        pid = os.posix_spawn(program, [program, *arguments], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, sink.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        raise RuntimeError(f"{program} {' '.join(arguments)}: status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def build_base(commit, work, jobs):
    source = os.path.join(work, "base-src")
    os.makedirs(source)
    archive = subprocess.run(["git", "-C", ROOT, "archive", commit],
                             check=True, capture_output=True).stdout
    run(["tar", "-x", "-C", source], input=archive)
    build_dir = os.path.join(work, "base")
    say(f"building {commit} in {build_dir} ...")
    build(source, build_dir, ["jupiter-ephem"], jobs)
    return os.path.join(build_dir, "tools", "jupiter-ephem", "jupiter-ephem")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", help="jupiter-ephem to time (default: a Release build "
                        "of the working tree)")
    parser.add_argument("--base", default="1369b52", help="earlier commit (default 1369b52)")
    parser.add_argument("--base-program", help="an earlier jupiter-ephem, instead of --base")
    parser.add_argument("--rounds", type=int, default=201, help="runs of each short timing")
    parser.add_argument("--repeat", type=int, default=7, help="runs of each 10^6-row timing")
    parser.add_argument("--jobs", type=int, default=4, help="parallel build jobs")
    options = parser.parse_args()

    work = tempfile.mkdtemp(prefix="jupiter-ephem-runs-")
    try:
        current = options.program
        if current is None:
            say(f"building the working tree in {work} ...")
            build(ROOT, os.path.join(work, "current"), ["jupiter-ephem"], options.jobs)
            current = os.path.join(work, "current", "tools", "jupiter-ephem", "jupiter-ephem")
        base = options.base_program or build_base(options.base, work, options.jobs)

        say("checking that both print the same bytes ...")
        for arguments in [IDENTITY_FROM + r for r in IDENTITY_RUNS] + [KEY, ROWS]:
            if ephem_sha256(base, arguments) != ephem_sha256(current, arguments):
                raise SystemExit(f"the outputs differ: {' '.join(arguments)}")

        short = {"version": ["--version"], "key": KEY, "table": DEFAULT_TABLE}
        walls = {(who, name): [] for who in ("current", "base") for name in short}
        for _ in range(options.rounds):
            for who, program in (("current", current), ("base", base)):
                for name, arguments in short.items():
                    walls[(who, name)].append(timed(program, arguments)[0])
        rows = {"current": [], "base": []}
        for _ in range(options.repeat):
            for who, program in (("current", current), ("base", base)):
                rows[who].append(timed(program, ROWS))

        median = {key: statistics.median(values) for key, values in walls.items()}
        say(f"\nshort runs, medians of {options.rounds} (ms; ratio to --version of the same "
            f"program)")
        say(f"  {'':28} {'base':>14} {'current':>14}")
        for name in short:
            cells = []
            for who in ("base", "current"):
                ms = 1000 * median[(who, name)]
                cells.append(f"{ms:7.3f} {median[(who, name)] / median[(who, 'version')]:5.2f}x")
            say(f"  {' '.join(short[name])[:28]:28} {cells[0]:>14} {cells[1]:>14}")
        key_ratio = median[("current", "key")] / median[("current", "version")]
        say(f"  33-row key / --version: {key_ratio:.2f} (target <= 1.6: "
            f"{'met' if key_ratio <= 1.6 else 'NOT met'})")

        say(f"\n10^6 CSV rows, medians of {options.repeat} (s)")
        for index, what in ((0, "wall"), (1, "CPU")):
            b = statistics.median(r[index] for r in rows["base"])
            c = statistics.median(r[index] for r in rows["current"])
            say(f"  {what:5} base {b:6.3f}  current {c:6.3f}  ratio {c / b:.3f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
