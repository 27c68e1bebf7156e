#!/usr/bin/env bash
# The real program on a virtual X display loses no edit when it is ended
# from outside: an edit typed into a document, then SIGTERM; the next start
# offers the recovery copy, Yes restores it, Save All writes it, and the file
# holds exactly the edited bytes. Then an edit, and the display goes away
# before the pause after typing has passed: the copy is there all the same.
# Exits 77 (skipped) when a tool is missing.
set -u
binary=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Trellick" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM SESSION_MANAGER
recovery=$XDG_STATE_HOME/Trellick/recovery

# Line ends and a byte that is not UTF-8 must come back as they were.
printf 'alias "wave" "say caf\xe9"\r\nalias b c\r\n' > "$work/autoexec.cfg"
printf 'bind "F1" "say hi"\r\n' > "$work/config.cfg"
cp "$work/autoexec.cfg" "$work/autoexec.orig"
# Both files load at start, and the full-screen window takes the keyboard
# into the autoexec editor.
cat > "$XDG_CONFIG_HOME/Trellick/Trellick.conf" <<EOF
[Options]
Load=1
ConfigPath=$work/config.cfg
AutoPath=$work/autoexec.cfg
Fullscreen=1
EOF

start_display() {
  : > "$work/display"
  # -noreset: the server must not restart between the runs of the program,
  # or the next run may find no display while it does.
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "no virtual display"
  export DISPLAY=:$(head -1 "$work/display")
}

# The id of a shown window with exactly this title.
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_window() {
  local id=""
  for _ in $(seq 150); do id=$(window "$1"); [ -n "$id" ] && break; sleep 0.1; done
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}
# The splash (titled "Trellick") hands the keyboard on when it goes.
wait_splash_gone() {
  for _ in $(seq 100); do [ -z "$(window "Trellick")" ] && return; sleep 0.1; done
  fail "the splash stays"
}
copies() { ls "$recovery" 2>/dev/null | grep -c '\.recovery$'; }
# The bytes a copy holds, without its one-line header.
payload() { tail -n +2 "$1"; }

start_display
"$binary" 2>"$work/log1" &
app=$!
full=$(wait_window "Trellick - Full Screen Editing Mode")
wait_splash_gone
xdotool windowfocus --sync "$full"
xdotool type --delay 40 "zq"
for _ in $(seq 100); do [ "$(copies)" = 1 ] && break; sleep 0.1; done
[ "$(copies)" = 1 ] || fail "no recovery copy after typing: $(ls -la "$recovery" 2>&1)"
kill -TERM "$app"
wait "$app"
status=$?
app=""
[ "$status" = 143 ] || fail "not ended by SIGTERM (status $status): $(cat "$work/log1")"
[ "$(copies)" = 1 ] || fail "the copy was not left at SIGTERM"
{ printf 'zq'; cat "$work/autoexec.orig"; } > "$work/expected"
cmp -s <(payload "$recovery"/*.autoexec.recovery) "$work/expected" || fail "the copy does not hold the edit"
cmp -s "$work/autoexec.cfg" "$work/autoexec.orig" || fail "the file was written without a save"

# Next start: the offer comes first, alone; Return takes Yes.
"$binary" 2>"$work/log2" &
app=$!
box=$(wait_window "Trellick")
xdotool windowfocus --sync "$box"
xdotool key Return
main=$(wait_window "Trellick - Beta v0.5")
wait_splash_gone
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
for _ in $(seq 100); do cmp -s "$work/autoexec.cfg" "$work/expected" && break; sleep 0.1; done
cmp -s "$work/autoexec.cfg" "$work/expected" || fail "Save All after the restore did not write the edit: $(od -c "$work/autoexec.cfg" | head)"
for _ in $(seq 50); do [ "$(copies)" = 0 ] && break; sleep 0.1; done
[ "$(copies)" = 0 ] || fail "the copies are still there after saving"
echo "restored from the copy after SIGTERM, byte for byte"

# The display goes away right after an edit, before any copy was due.
full=$(wait_window "Trellick - Full Screen Editing Mode")
xdotool windowfocus --sync "$full"
xdotool type --delay 40 "x"
sleep 1 # the key reaches the program; the pause after typing is far longer
[ "$(copies)" = 0 ] || fail "a copy was written before the pause after typing"
kill -9 "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "still running without a display"
app=""
[ "$(copies)" = 1 ] || fail "no copy left when the display went away: $(cat "$work/log2")"
{ printf 'x'; cat "$work/expected"; } > "$work/expected2"
cmp -s <(payload "$recovery"/*.autoexec.recovery) "$work/expected2" || fail "the copy left at display loss is wrong"
echo "copy left when the display went away"
exit 0
