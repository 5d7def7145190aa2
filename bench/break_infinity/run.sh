#!/usr/bin/env bash
# Runs the amount benchmark and the same workload on break_infinity.js under
# node in interleaved short rounds (C++, node, C++, node, ...), after both
# sides have checked that they compute the same results, then prints per
# operation both rates, their ratio and its spread. Not part of the tests.
#   bench/break_infinity/run.sh [build folder]   (default: build/release)
# ROUNDS (default 10) and SECONDS per operation and round (default 0.2) tune it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build/release}"
rounds="${ROUNDS:-10}"
seconds="${SECONDS_PER_ROUND:-0.2}"

if [[ ! -d "$build" ]]; then
  cmake --preset release -B "$build" >/dev/null
fi
cmake --build "$build" --target bench_currency_bench >/dev/null
bench="$build/bench/bench_currency_bench"

if [[ ! -d "$here/node_modules/break_infinity.js" ]]; then
  (cd "$here" && npm install --no-audit --no-fund --silent)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Both sides check the other's results before any timing.
node "$here/workload.js" dump "$work/js-results.txt"
"$bench" --dump="$work/cpp-results.txt" --check="$work/js-results.txt" --no-timing

for ((i = 1; i <= rounds; i++)); do
  n="$(printf '%02d' "$i")"
  "$bench" --check="$work/js-results.txt" --benchmark_format=json --benchmark_min_time="$seconds" \
    >"$work/cpp-$n.json"
  node "$here/workload.js" time "$work/cpp-results.txt" "$seconds" >"$work/js-$n.json"
done
node "$here/workload.js" report "$work"
