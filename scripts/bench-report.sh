#!/usr/bin/env bash
# The performance figures beside their floors, measured here in one run (the machine is
# shared and noisy: only figures taken side by side mean anything). `make bench` runs it
# after the benchmarks. Rows:
#   - one car fixed step, and a whole headless 804 m race, against the same arithmetic
#     on plain locals (bench/CarStepFloor.h), from the benchmarks' medians;
#   - a `dragsim --race` process against an empty process;
#   - `dragsim --balance --races 100` on every core against one process per model, all
#     at once;
#   - the first frames and the browser download (scripts/first-frame.sh), unless
#     NO_FIRST_FRAME=1.
#
#   scripts/bench-report.sh [BUILD_DIR]     (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bench=$build/bench/dragrace_bench
dragsim=$build/src/tools/dragsim/dragsim
out=build/bench-report
mkdir -p "$out"
for f in "$bench" "$dragsim"; do
  [ -x "$f" ] || { echo "bench-report: $f is missing (make build)" >&2; exit 1; }
done

row() { # what, game, floor, unit
  awk -v w="$1" -v g="$2" -v f="$3" -v u="$4" \
    'BEGIN { printf "%-42s %10.3f %-3s %10.3f %-3s %6.2fx\n", w, g, u, f, u, (f > 0 ? g / f : 0) }'
}
lines=()

# --- The benchmarks: medians of five repetitions -------------------------------------
"$bench" --benchmark_filter='^BM_(CarFixedStep|CarFixedStepFloor|WholeHalfMileRace|WholeHalfMileRaceFloor)$' \
  --benchmark_repetitions=5 --benchmark_format=json >"$out/bench.json" 2>/dev/null
median() { # benchmark name, scale to the unit
  node -e 'const b = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).benchmarks
             .find((x) => x.run_name === process.argv[2] && x.aggregate_name === "median");
           const toNs = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit];
           console.log((b.real_time * toNs / Number(process.argv[3])).toFixed(4));' "$out/bench.json" "$1" "$2"
}
lines+=("$(row "One car fixed step" "$(median BM_CarFixedStep 1)" "$(median BM_CarFixedStepFloor 1)" ns)")
lines+=("$(row "Whole headless 804 m race" "$(median BM_WholeHalfMileRace 1e6)" \
  "$(median BM_WholeHalfMileRaceFloor 1e6)" ms)")

# --- Processes -------------------------------------------------------------------------
if command -v hyperfine >/dev/null; then
  hyperfine -N --style basic --warmup 5 --runs 60 --export-json "$out/race.json" \
    -n floor "/bin/true" -n race "$dragsim --race --player BMW_E30" >/dev/null
  read -r floor_ms race_ms < <(node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).results;
    console.log((r[0].median * 1e3).toFixed(3), (r[1].median * 1e3).toFixed(3));' "$out/race.json")
  lines+=("$(row "A dragsim --race process (floor: /bin/true)" "$race_ms" "$floor_ms" ms)")
fi

# The balance report: the models dragsim knows, each in a process of its own, all at
# once, is the floor of spreading the report over the cores.
models=()
for m in $(grep -o '^ *{"[A-Za-z0-9_]*", {' src/content/CarTemplates.cpp | grep -o '"[^"]*"' | tr -d '"'); do
  "$dragsim" --balance --car "$m" --races 1 --jobs 1 >/dev/null 2>&1 && models+=("$m")
done
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }
cores=$(nproc)
game_s=$(seconds "$dragsim" --balance --races 100)
floor_s=$(seconds sh -c 'printf "%s\n" "$@" | xargs -P '"$cores"' -I{} '"$dragsim"' --balance --races 100 --jobs 1 --car {}' \
  sh "${models[@]}")
lines+=("$(row "dragsim --balance --races 100 ($cores cores)" "$game_s" "$floor_s" s)")

printf '%-42s %14s %14s %7s\n' "What" "This game" "Floor" "Ratio"
printf '%s\n' "${lines[@]}"

if [ "${NO_FIRST_FRAME:-0}" != 1 ]; then
  echo
  scripts/first-frame.sh
fi
