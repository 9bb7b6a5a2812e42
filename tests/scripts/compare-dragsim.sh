#!/usr/bin/env bash
# The browser build must compute the same race as the native one: runs dragsim
# natively and as WebAssembly under Node with the same arguments and compares the
# CSV byte for byte.
# Usage: compare-dragsim.sh NATIVE_DRAGSIM WASM_DRAGSIM_JS NODE -- ARGS [-- ARGS]...
# Exits 77 (skipped) when the WebAssembly build has not been made (make web-build).
set -euo pipefail
native=$1 wasm=$2 node=$3
shift 3
# The WebAssembly build is brought up to date first: a stale one would compare last
# change's physics with this one's.
webdir=${WEB_BUILD_DIR:-}
if [ -n "$webdir" ] && [ -f "$webdir/build.ninja" ]; then
  NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$webdir" --target dragsim >/dev/null ||
    { echo "compare-dragsim: the WebAssembly dragsim did not build"; exit 1; }
fi
if [ ! -f "$wasm" ]; then
  echo "compare-dragsim: no WebAssembly dragsim at $wasm (make web-build makes it); skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0
while [ $# -gt 0 ]; do
  [ "$1" = "--" ] && shift
  args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ ${#args[@]} -eq 0 ] && continue
  runs=$((runs + 1))
  "$native" "${args[@]}" >"$work/native.csv"
  "$node" "$wasm" "${args[@]}" >"$work/wasm.csv"
  if ! cmp -s "$work/native.csv" "$work/wasm.csv"; then
    echo "compare-dragsim: the CSV differs for: ${args[*]}"
    diff "$work/native.csv" "$work/wasm.csv" | head -20
    exit 1
  fi
  lines=$(wc -l <"$work/native.csv")
  [ "$lines" -gt 1 ] || { echo "compare-dragsim: no rows for: ${args[*]}"; exit 1; }
  echo "compare-dragsim: identical, $lines lines, $(wc -c <"$work/native.csv") bytes: ${args[*]}"
done
[ $runs -gt 0 ] || { echo "compare-dragsim: no argument sets given"; exit 2; }
