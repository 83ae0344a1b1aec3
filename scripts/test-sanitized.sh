#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (no benchmarks, no fuzzers) and runs the whole suite there. Any
# report fails the run: the sanitizers do not recover, and a report ends the
# test with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/need-packages.sh cmake g++ make qt6-base-dev libgtest-dev libgmock-dev
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORANT_SANITIZE=ON \
  -DZELMORANT_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
cd build-asan && ctest --output-on-failure -j"$(nproc)"
