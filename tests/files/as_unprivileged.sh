#!/usr/bin/env bash
# Runs a test program as an ordinary user, with settings, state and
# temporary folders of its own. Root ignores file permissions, so the cases
# about read-only files and folders only mean something without it. Exits
# 77 (skipped) when no ordinary user can be had.
set -u
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/runtime" "$home/state" "$home/tmp"
chmod 0700 "$home/runtime"
chmod 0755 "$home"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime XDG_STATE_HOME=$home/state \
  TMPDIR=$home/tmp
if [ "$(id -u)" -ne 0 ]; then
  "$@"
  exit
fi
command -v setpriv >/dev/null || { echo "skipped: setpriv is not installed"; exit 77; }
user=65534 # nobody, present on every Debian system; needs no account made
as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
program=$1
shift
# A build inside root's home cannot be reached by that user: run a copy.
if ! "${as_user[@]}" test -x "$program"; then
  mkdir -p "$home/bin"
  cp "$program" "$home/bin/"
  program=$home/bin/$(basename "$program")
fi
# The same for sanitizer suppression files named in the options.
for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  value=${!var:-}
  file=$(printf '%s\n' "$value" | tr ':' '\n' | sed -n 's/^suppressions=//p' | head -1)
  if [ -n "$file" ] && ! "${as_user[@]}" test -r "$file"; then
    cp "$file" "$home/$var.supp"
    export "$var=${value//suppressions=$file/suppressions=$home/$var.supp}"
  fi
done
chown -R "$user:$user" "$home"
cd "$home"
"${as_user[@]}" "$program" "$@"
