#!/usr/bin/env bash
# Start-up figures of two builds side by side, in one run (the machine is shared and
# noisy, so only a side-by-side comparison means anything):
#   - the desktop game to its first frame: `dragrace --frames 1` under one Xvfb server,
#     with OpenAL Soft's null device standing in for a sound card;
#   - a `dragsim --race` process.
# Usage: bench/startup.sh BASELINE_DIR NEW_DIR [RUNS]
# Each DIR holds a `dragrace` and a `dragsim` (copies of build/release's). Needs hyperfine.
set -euo pipefail
base=${1:?usage: bench/startup.sh BASELINE_DIR NEW_DIR [RUNS]}
new=${2:?usage: bench/startup.sh BASELINE_DIR NEW_DIR [RUNS]}
runs=${3:-30}
command -v hyperfine >/dev/null || { echo "startup: hyperfine is missing" >&2; exit 1; }

hyperfine -N --warmup 5 --runs "$runs" \
  -n "dragsim --race (baseline)" "$base/dragsim --race --player BMW_E30" \
  -n "dragsim --race (new)" "$new/dragsim --race --player BMW_E30"

if [ -x "$base/dragrace" ] && [ -x "$new/dragrace" ] && command -v Xvfb >/dev/null; then
  display=:$((100 + RANDOM % 800))
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  sleep 1
  DISPLAY=$display ALSOFT_DRIVERS=null hyperfine -N --warmup 3 --runs "$runs" \
    -n "dragrace --frames 1 (baseline)" "$base/dragrace --frames 1" \
    -n "dragrace --frames 1 (new)" "$new/dragrace --frames 1"
fi
