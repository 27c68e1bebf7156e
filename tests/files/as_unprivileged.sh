#!/usr/bin/env bash
# Runs a test program as an ordinary user. Root ignores file permissions, so
# the cases about read-only files and folders only mean something without
# it. Exits 77 (skipped) when no ordinary user can be had.
set -u
[ "$(id -u)" -ne 0 ] && exec "$@"
command -v setpriv >/dev/null || { echo "skipped: setpriv is not installed"; exit 77; }
user=65534 # nobody, present on every Debian system; needs no account made
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/runtime" "$home/state" "$home/tmp"
chmod 0700 "$home/runtime"
chmod 0755 "$home"
chown -R "$user:$user" "$home"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime XDG_STATE_HOME=$home/state TMPDIR=$home/tmp \
  setpriv --reuid="$user" --regid="$user" --clear-groups -- "$@"
