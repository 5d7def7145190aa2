#!/usr/bin/env bash
# Runs the amount benchmark and the same workload on break_infinity.js under
# node, then prints both rates and their ratio. Not part of the tests.
#   bench/break_infinity/run.sh [path to bench_currency_bench]
# Without an argument it builds the release preset's benchmark first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

bench="${1:-}"
if [[ -z "$bench" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target bench_currency_bench >/dev/null
  bench="$root/build/release/bench/bench_currency_bench"
fi

if [[ ! -d "$here/node_modules/break_infinity.js" ]]; then
  (cd "$here" && npm install --no-audit --no-fund --silent)
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT
"$bench" --benchmark_format=json --benchmark_min_time=0.5 >"$report"
node "$here/workload.js" "$report"
