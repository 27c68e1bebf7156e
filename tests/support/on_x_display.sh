#!/usr/bin/env bash
# Runs a test program on a virtual X display with the X platform plugin, for
# what only a real X server shows (its clipboard and selection). Exits 77
# (skipped) when no virtual display can be had.
set -u
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1366x768x24" "$@"
