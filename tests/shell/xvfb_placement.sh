#!/usr/bin/env bash
# Starts the real trellick binary on virtual X displays with a window manager
# (openbox) at 1366x768, 1920x1080 and 2560x1440 at scale 2, reads the frame of
# every window the start-up shows, and checks that each lies wholly on the
# screen, and at 1920x1080 that none overlaps another. Exits 77 (skipped)
# when the tools are missing.
set -u
binary=$1
for tool in Xvfb openbox xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
titles=("Trellick - Beta v0.5" "Bound Keys/Mouse Buttons" "Weapon Statistics")

# frame NAME -> "left top right bottom" of the viewable window of that title,
# frame included.
frame() {
  local id geometry extents
  for id in $(xwininfo -root -tree | grep -F "\"$1\": (" | awk '{print $1}'); do
    geometry=$(xwininfo -id "$id" 2>/dev/null)
    grep -q "Map State: IsViewable" <<<"$geometry" || continue
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    awk -v e="$extents" '
      /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
      END {split(e, m, ","); print x-m[1], y-m[3], x+w+m[2], y+h+m[4]}' <<<"$geometry"
    return 0
  done
  return 1
}

run_screen() {
  local width=$1 height=$2 scale=$3 overlap_check=$4
  local dispfile=$work/display.$width
  exec 5>"$dispfile"
  Xvfb -displayfd 5 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  local xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$dispfile" ] && break; sleep 0.1; done
  exec 5>&-
  export DISPLAY=:$(cat "$dispfile")
  openbox >/dev/null 2>&1 &
  local wm=$!
  pids+=("$wm")
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  mkdir -p "$work/settings.$width"
  XDG_CONFIG_HOME=$work/settings.$width XDG_STATE_HOME=$work/state.$width QT_SCALE_FACTOR=$scale "$binary" >/dev/null 2>&1 &
  local app=$!
  pids+=("$app")

  local frames=() title f
  for title in "${titles[@]}"; do
    f=
    for _ in $(seq 150); do f=$(frame "$title") && break; sleep 0.1; done
    [ -n "$f" ] || { echo "FAIL ${width}x${height}: no frame for \"$title\""; failed=1; }
    frames+=("$f")
  done
  # The start-up settles the places once the window manager has framed the
  # windows; read them again after that.
  sleep 2
  frames=()
  for title in "${titles[@]}"; do frames+=("$(frame "$title")"); done

  local i j
  for i in "${!titles[@]}"; do
    read -r l t r b <<<"${frames[$i]}"
    echo "${width}x${height} scale $scale: \"${titles[$i]}\" frame $l,$t to $r,$b"
    if [ -z "$l" ] || [ "$l" -lt 0 ] || [ "$t" -lt 0 ] || [ "$r" -gt "$width" ] || [ "$b" -gt "$height" ]; then
      echo "FAIL ${width}x${height}: \"${titles[$i]}\" is not wholly on the screen"; failed=1
    fi
  done
  if [ "$overlap_check" = yes ]; then
    for i in "${!titles[@]}"; do
      for j in "${!titles[@]}"; do
        [ "$i" -lt "$j" ] || continue
        read -r l1 t1 r1 b1 <<<"${frames[$i]}"
        read -r l2 t2 r2 b2 <<<"${frames[$j]}"
        if [ "$l1" -lt "$r2" ] && [ "$l2" -lt "$r1" ] && [ "$t1" -lt "$b2" ] && [ "$t2" -lt "$b1" ]; then
          echo "FAIL ${width}x${height}: \"${titles[$i]}\" overlaps \"${titles[$j]}\""; failed=1
        fi
      done
    done
  fi
  kill "$app" "$wm" "$xvfb" 2>/dev/null
  wait "$app" "$wm" "$xvfb" 2>/dev/null
}

run_screen 1920 1080 1 yes
run_screen 1366 768 1 no
run_screen 2560 1440 2 no
[ "$failed" -eq 0 ] && echo "every window wholly on screen; none overlapping at 1920x1080"
exit "$failed"
