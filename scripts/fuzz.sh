#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) in
# build-fuzz/ and runs each in turn from its seed corpus, for RUNS executions
# or SECONDS seconds, whichever comes first. New inputs go to a scratch
# corpus; a crash leaves crash-* in build-fuzz/findings/<target>/.
# Usage: scripts/fuzz.sh [SECONDS] [RUNS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-900}"
runs="${2:-10000000}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(store catalogue user_board swap_pattern puzzle_import help_path picture_file)

bash scripts/need-packages.sh cmake make clang qt6-base-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELMORANT_FUZZ=ON -DZELMORANT_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'zelmorant-fuzz-%s ' "${targets[@]}")

for target in "${targets[@]}"; do
  findings="build-fuzz/findings/$target"
  scratch="build-fuzz/corpus/$target"
  mkdir -p "$findings" "$scratch"
  echo "== $target: up to $runs runs or $seconds s"
  ( cd "$findings" && "../../zelmorant-fuzz-$target" -runs="$runs" -max_total_time="$seconds" \
      -print_final_stats=1 -max_len=65536 "../../corpus/$target" "../../../tests/fuzz/corpus/$target" ) \
    2>&1 | grep -E "^stat::number_of_executed_units|^stat::peak_rss|Done [0-9]+ runs|ERROR|SUMMARY|crash-" || true
done
