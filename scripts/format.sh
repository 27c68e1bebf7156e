#!/usr/bin/env bash
# Formats the tracked C++ sources with .clang-format.
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  change nothing; exit 1 and list the files that would change
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
clang_format=${CLANG_FORMAT:-clang-format}

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "$check" = 0 ]; then
  "$clang_format" -i --style=file -- "${files[@]}"
  exit 0
fi

unformatted=0
for f in "${files[@]}"; do
  if ! "$clang_format" --style=file --dry-run -Werror -- "$f" >/dev/null 2>&1; then
    echo "$f"
    unformatted=1
  fi
done
if [ "$unformatted" = 1 ]; then
  echo "These files are not formatted; run scripts/format.sh" >&2
  exit 1
fi
