#!/usr/bin/env bash
# The browser build re-runs a replay to the very result the native build recorded:
# native dragsim records races (--race --record), then the native and the WebAssembly
# dragsim each re-run every file (--replay), must say it reproduced (exit 0) and must
# print the same lines byte for byte.
# Usage: compare-replay.sh NATIVE_DRAGSIM WASM_DRAGSIM_JS NODE -- RACE ARGS [-- RACE ARGS]...
# Exits 77 (skipped) when the WebAssembly build has not been made (make web-build).
set -euo pipefail
native=$1 wasm=$2 node=$3
shift 3
webdir=${WEB_BUILD_DIR:-}
if [ -n "$webdir" ] && [ -f "$webdir/build.ninja" ]; then
  NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$webdir" --target dragsim >/dev/null ||
    { echo "compare-replay: the WebAssembly dragsim did not build"; exit 1; }
fi
if [ ! -f "$wasm" ]; then
  echo "compare-replay: no WebAssembly dragsim at $wasm (make web-build makes it); skipped"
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
  file="$work/race$runs.json"
  "$native" --race "${args[@]}" --record "$file" >/dev/null
  "$native" --replay "$file" >"$work/native.txt" || { echo "compare-replay: native re-run failed: ${args[*]}"; exit 1; }
  "$node" "$wasm" --replay "$file" >"$work/wasm.txt" ||
    { echo "compare-replay: the WebAssembly re-run did not reproduce: ${args[*]}"; cat "$work/wasm.txt"; exit 1; }
  if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
    echo "compare-replay: the re-runs differ for: ${args[*]}"
    diff "$work/native.txt" "$work/wasm.txt" | head -20
    exit 1
  fi
  echo "compare-replay: identical and reproduced: ${args[*]}"
done
[ $runs -gt 0 ] || { echo "compare-replay: no races given"; exit 2; }
