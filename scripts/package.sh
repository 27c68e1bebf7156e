#!/usr/bin/env bash
# Installs Trellick into a temporary prefix and builds the .deb, then checks
# what a fresh machine would get: the program answering --help and
# --version, a valid desktop entry and icon, the entry starting the program,
# and the package's dependencies on Debian's Qt runtime.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLICK_BUILD_DIR:-$here/build}
"$here/scripts/deps.sh" desktop-file-utils dpkg-dev
"$here/scripts/build.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/trellick"
test -f "$prefix/share/icons/hicolor/scalable/apps/trellick.svg"
desktop=$prefix/share/applications/trellick.desktop
desktop-file-validate "$desktop"
# Outputs are read whole before searching: grep -q leaving early would
# break the writer's pipe and fail the run under pipefail.
version=$("$prefix/bin/trellick" --version)
help=$("$prefix/bin/trellick" --help)
grep -q '^Trellick ' <<<"$version"
grep -q -- '--version' <<<"$help"
# Start the program the way the desktop does, from its entry's Exec line.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
set +e
PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" timeout 4 $exec_line >/dev/null 2>&1
status=$?
set -e
if [ "$status" -ne 124 ]; then
  echo "the desktop entry's program ended early (status $status)" >&2
  exit 1
fi
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/trellick_*.deb | head -n 1)
depends=$(dpkg-deb --field "$deb" Depends)
contents=$(dpkg-deb --contents "$deb")
grep -q libqt6widgets6 <<<"$depends"
grep -q './usr/bin/trellick$' <<<"$contents"
grep -q './usr/share/applications/trellick.desktop$' <<<"$contents"
echo "package ok: $(basename "$deb")"
