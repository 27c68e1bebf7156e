#!/usr/bin/env bash
# Starts the real trellick binary on a virtual X display and checks that,
# after the splash, the main window is up with its side windows and the
# splash has gone. Exits 77 (skipped) when no virtual display can be had.
set -u
binary=$1
for tool in xvfb-run xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME=$settings XDG_STATE_HOME=$settings/state
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1600x1000x24" bash -s "$binary" <<'INNER'
binary=$1
# Several windows may carry one name (the program's hidden leader window is
# called "Trellick" too); a name is viewable when any of them is.
ids() { xwininfo -root -tree | grep -F "\"$1\": (" | awk '{print $1}'; }
viewable() {
  local id
  for id in $(ids "$1"); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
  done
  return 1
}
exists() { [ -n "$(ids "$1")" ]; }

"$binary" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

# The splash comes first, alone.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
for _ in $(seq 100); do viewable "Trellick" && break; sleep 0.1; done
viewable "Trellick" || { echo "FAIL: no splash window"; exit 1; }
seen=$(now_ms)
# The main window follows two seconds later; a check made well within that
# time must not find it (a loaded machine may take longer to look).
if viewable "Trellick - Beta v0.5" && [ $(( $(now_ms) - seen )) -lt 1000 ]; then
  echo "FAIL: main window shown with the splash"; exit 1
fi

for _ in $(seq 150); do viewable "Trellick - Beta v0.5" && break; sleep 0.1; done
viewable "Trellick - Beta v0.5" || { echo "FAIL: the main window never came up"; exit 1; }
viewable "Bound Keys/Mouse Buttons" || { echo "FAIL: the bound keys map is not shown"; exit 1; }
if exists "Weapon Statistics"; then
  viewable "Weapon Statistics" || { echo "FAIL: the weapon statistics are not shown"; exit 1; }
fi

for _ in $(seq 50); do viewable "Trellick" || break; sleep 0.1; done
viewable "Trellick" && { echo "FAIL: the splash is still there"; exit 1; }
kill -0 $pid 2>/dev/null || { echo "FAIL: trellick ended"; exit 1; }
echo "main window, map and side windows up; splash gone"
exit 0
INNER
