#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy over the sources in src/, reading the
# compile commands of a build (scripts/build.sh writes them, and makes the
# generated moc files the sources need). Exits non-zero on any finding.
#   scripts/tidy.sh            check
#   scripts/tidy.sh -fix       apply the fixes clang-tidy offers
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLICK_BUILD_DIR:-$here/build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: run scripts/build.sh first" >&2
  exit 2
fi
# The picture generator under categories/pictures is a build-time tool whose
# C++20 lambdas clang 14 cannot parse.
"${RUN_CLANG_TIDY:-run-clang-tidy}" -p "$build" -j "${TIDY_JOBS:-2}" -quiet "$@" "$here/src/(?!categories/pictures/)"
