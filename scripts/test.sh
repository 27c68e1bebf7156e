#!/usr/bin/env bash
# Installs what is missing, builds Trellick and runs the whole test suite.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLICK_BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
