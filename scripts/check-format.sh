#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says (clang-format
# --dry-run -Werror); exits 1 naming the files that differ. With --fix it formats them.
# Usage: scripts/check-format.sh [--fix] [FILE...]   (no files: every tracked source)
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "check-format: $CLANG_FORMAT not found (scripts/install-deps.sh build installs it)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' -o -name '*.hpp' | sort)
fi
[ ${#files[@]} -eq 0 ] && exit 0

if [ $fix -eq 1 ]; then
  "$CLANG_FORMAT" -i "${files[@]}"
  exit 0
fi

missing=()
for f in "${files[@]}"; do [ -f "$f" ] || missing+=("$f"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-format: no such file: ${missing[*]}" >&2
  exit 2
fi
# Four processes at a time; each names the files that differ, one short line each.
export CLANG_FORMAT
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P 4 sh -c 'for f; do "$CLANG_FORMAT" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _ |
  sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: not formatted as .clang-format says (scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
