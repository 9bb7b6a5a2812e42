#!/usr/bin/env bash
# Times screens of two builds of the game side by side: base, new, base, new, ... in
# one X server, so both see the same load of a shared machine. Prints, per screen, the
# median over the rounds of each run's frame_ms_median and frame_cpu_ms_median (the
# main thread's CPU) with the ratio new / base, and the draw calls.
# Usage: scripts/frames-side-by-side.sh BASE_GAME NEW_GAME [ROUNDS]
# CASES="name ..." picks screens from the table below; FRAMES=N frames per run (300).
# Each game runs from its own checkout (two folders above build/release/...), so the
# playtest scripts are each build's own.
set -euo pipefail
cd "$(dirname "$0")/.."
BASE=$(realpath "${1:?usage: $0 BASE_GAME NEW_GAME [ROUNDS]}")
NEW=$(realpath "${2:?usage: $0 BASE_GAME NEW_GAME [ROUNDS]}")
ROUNDS=${3:-5}
FRAMES=${FRAMES:-300}

# name | how the screen is reached
TABLE=(
  "race --playtest scripts/shots/race_run.play"
  "dealer --playtest scripts/shots/dealer.play"
  "garage --playtest scripts/shots/red_bmw_garage.play"
  "tuning --playtest scripts/shots/tuning.play"
  "upgrades --playtest scripts/shots/upgrades.play"
  "customization --playtest scripts/shots/customization.play"
  "map --screen Map"
  "lineup --screen Lineup"
)

if [ -z "${SIDE_BY_SIDE_XVFB:-}" ]; then
  SIDE_BY_SIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

checkout() { # the checkout a game binary was built in
  local d
  d=$(dirname "$1")
  while [ "$d" != / ] && [ ! -d "$d/scripts/shots" ]; do d=$(dirname "$d"); done
  echo "$d"
}
# Older builds open at 1280x720 and know no --window.
window() { if "$1" --help 2>&1 | grep -q -- --window; then echo "--window 1280x720"; fi; }
BASE_WINDOW=$(window "$BASE")
NEW_WINDOW=$(window "$NEW")
BASE_DIR=$(checkout "$BASE")
NEW_DIR=$(checkout "$NEW")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {if (NR) print (NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2); else print "nan"}'; }
field() { grep -E "^$1=" "$2" | head -1 | cut -d= -f2; }

printf '%-14s %9s %9s %6s   %9s %9s %6s   %5s %5s\n' screen base_ms new_ms ratio base_cpu new_cpu ratio calls0 calls1
for row in "${TABLE[@]}"; do
  read -r name how what <<<"$row"
  if [ -n "${CASES:-}" ] && [[ " $CASES " != *" $name "* ]]; then continue; fi
  for r in $(seq "$ROUNDS"); do
    for side in base new; do
      if [ $side = base ]; then game=$BASE dir=$BASE_DIR size=$BASE_WINDOW; else game=$NEW dir=$NEW_DIR size=$NEW_WINDOW; fi
      # shellcheck disable=SC2086
      (cd "$dir" && "$game" "$how" "$what" --frames "$FRAMES" $size) >"$OUT/$name.$side.$r" 2>/dev/null || true
    done
  done
  for side in base new; do
    for key in frame_ms_median frame_cpu_ms_median draw_calls; do
      for r in $(seq "$ROUNDS"); do field $key "$OUT/$name.$side.$r"; done | median >"$OUT/$side.$key"
    done
  done
  b=$(cat "$OUT/base.frame_ms_median") n=$(cat "$OUT/new.frame_ms_median")
  bc=$(cat "$OUT/base.frame_cpu_ms_median") nc=$(cat "$OUT/new.frame_cpu_ms_median")
  printf '%-14s %9.3f %9.3f %6.2f   %9.3f %9.3f %6.2f   %5s %5s\n' "$name" "$b" "$n" "$(echo "$n / $b" | bc -l)" \
    "$bc" "$nc" "$(echo "$nc / $bc" | bc -l 2>/dev/null || echo nan)" \
    "$(cat "$OUT/base.draw_calls")" "$(cat "$OUT/new.draw_calls")"
done
