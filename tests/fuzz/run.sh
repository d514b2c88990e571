#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer target of a fuzzing build for a bounded time, from the
# seed corpus kept in tests/fuzz/corpus/<target>/. New inputs go to the
# build's own corpus folder, the tree's corpus is only read; a failing
# input is left in the build folder and the run stops with an error.
#   sh tests/fuzz/run.sh BUILD_DIR SECONDS
set -eu
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)
for target in command_line instant astro address; do
    work="$build/fuzz-corpus/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$work"
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-$target-" "$work" "$source_dir/corpus/$target" \
        >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz $target: FAILED (input and log in $build)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: $runs executions in $seconds s, no failure ($(ls "$work" | wc -l) inputs in the corpus)"
done
