#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it; any finding fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLICK_ASAN_BUILD_DIR:-$here/build-asan}
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELLICK_SANITIZE=ON \
  -DTRELLICK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
