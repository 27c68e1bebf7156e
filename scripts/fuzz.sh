#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 30) over its seed corpus. A crash or a broken check
# fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLICK_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
"$here/scripts/deps.sh" clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLICK_FUZZ=ON \
  -DTRELLICK_BUILD_TESTS=OFF -DTRELLICK_BUILD_BENCHMARKS=OFF >/dev/null
targets=$(sed -n 's/^trellick_add_fuzzer(\([a-z_]*\) .*/\1/p' "$here/fuzz/CMakeLists.txt")
cmake --build "$build" --parallel --target $targets
for t in $targets; do
  corpus="$here/fuzz/corpus/${t#fuzz_}"
  work=$(mktemp -d)
  echo "== $t (${seconds}s)"
  "$build/bin/$t" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$work" "$corpus" 2>&1 | tail -n 3
  rm -rf "$work"
done
