#!/usr/bin/env bash
# Installs what is missing, builds Trellick and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
exec "${TRELLICK_BUILD_DIR:-$here/build}/bin/trellick" "$@"
