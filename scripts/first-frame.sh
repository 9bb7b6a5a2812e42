#!/usr/bin/env bash
# The first frame of the game against the floor programs, measured here in one run
# (the machine is shared and noisy, so only figures taken side by side mean anything):
#   - desktop: `dragrace --frames 1` against bench/floors/triangle.cpp (an SDL2 window,
#     a GLES 3 triangle, an OpenAL device), alternating under one Xvfb server with
#     OpenAL Soft's null device, by hyperfine;
#   - browser: the game's site against bench/floors/web (a WebGL 2 triangle and an
#     OpenAL device, linked with the game's flags), alternating in headless Chromium
#     on software WebGL by tests/e2e/first-frame.mjs; and both downloads, gzipped and
#     as brotli.
# Builds what it measures (the release and web presets, the floors) first.
#
#   scripts/first-frame.sh [RUNS]      (default 15 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
jobs=${JOBS:-4}
out=build/first-frame
mkdir -p "$out"

row() { # what, game, floor, unit
  awk -v w="$1" -v g="$2" -v f="$3" -v u="$4" \
    'BEGIN { printf "%-42s %10.1f %-3s %10.1f %-3s %6.2fx\n", w, g, u, f, u, (f > 0 ? g / f : 0) }'
}
median_of() { # hyperfine JSON, command index
  node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).results[+process.argv[2]];
           console.log((r.median * 1000).toFixed(3));' "$1" "$2"
}

lines=()

# --- Desktop ------------------------------------------------------------------------
if command -v Xvfb >/dev/null && command -v hyperfine >/dev/null; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target dragrace floor_triangle >/dev/null
  game=build/release/src/platform/desktop/dragrace
  floor=build/release/bench/floor_triangle
  display=:$((100 + RANDOM % 800))
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  sleep 1
  DISPLAY=$display ALSOFT_DRIVERS=null \
    hyperfine -N --style basic --warmup 3 --runs "$runs" --export-json "$out/desktop.json" \
    -n floor "$floor" -n game "$game --frames 1" >/dev/null
  kill $xvfb 2>/dev/null || true
  trap - EXIT
  lines+=("$(row "Desktop start to first frame (Xvfb)" "$(median_of "$out/desktop.json" 1)" \
    "$(median_of "$out/desktop.json" 0)" ms)")
else
  lines+=("Desktop start to first frame: skipped (needs Xvfb and hyperfine)")
fi

# --- Browser ------------------------------------------------------------------------
if command -v emcc >/dev/null && command -v chromium >/dev/null; then
  cmake --preset web >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$jobs" >/dev/null
  site=build/web/site
  fsite=$out/floor-site
  mkdir -p "$fsite"
  cp bench/floors/web/index.html "$fsite/"
  # The game's compile and link flags (CMakePresets.json's web preset, src/platform/web).
  NODE_PATH=/usr/share/nodejs emcc -Oz -flto -ffp-contract=off bench/floors/web/floor.cpp -o "$fsite/floor.js" \
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -lopenal
  # The whole transfer: every file the game's service worker caches, and sw.js.
  game_kb=$(node -e '
    const fs = require("fs"), z = require("zlib"), p = require("path"), site = process.argv[1];
    const sw = fs.readFileSync(p.join(site, "sw.js"), "utf8");
    const files = JSON.parse(sw.match(/const FILES = (\[.*?\]);/)[1]).filter((f) => f !== "./").concat(["sw.js"]);
    let total = 0;
    for (const f of files) total += z.gzipSync(fs.readFileSync(p.join(site, f)), { level: 9 }).length;
    console.log((total / 1000).toFixed(1));' "$site")
  floor_kb=$(node -e '
    const fs = require("fs"), z = require("zlib"), p = require("path"), site = process.argv[1];
    let total = 0;
    for (const f of ["index.html", "floor.js", "floor.wasm"]) total += z.gzipSync(fs.readFileSync(p.join(site, f)), { level: 9 }).length;
    console.log((total / 1000).toFixed(1));' "$fsite")
  lines+=("$(row "Browser download, gzipped" "$game_kb" "$floor_kb" kB)")
  # What browsers that take brotli get (the server sends the site's .br copies).
  game_br_kb=$(node -e '
    const fs = require("fs"), z = require("zlib"), p = require("path"), site = process.argv[1];
    const sw = fs.readFileSync(p.join(site, "sw.js"), "utf8");
    const files = JSON.parse(sw.match(/const FILES = (\[.*?\]);/)[1]).filter((f) => f !== "./").concat(["sw.js"]);
    let total = 0;
    for (const f of files) total += fs.statSync(p.join(site, f + ".br")).size;
    console.log((total / 1000).toFixed(1));' "$site")
  floor_br_kb=$(node -e '
    const fs = require("fs"), z = require("zlib"), p = require("path"), site = process.argv[1];
    const q = { params: { [z.constants.BROTLI_PARAM_QUALITY]: z.constants.BROTLI_MAX_QUALITY } };
    let total = 0;
    for (const f of ["index.html", "floor.js", "floor.wasm"]) total += z.brotliCompressSync(fs.readFileSync(p.join(site, f)), q).length;
    console.log((total / 1000).toFixed(1));' "$fsite")
  lines+=("$(row "Browser download, brotli" "$game_br_kb" "$floor_br_kb" kB)")
  node tests/e2e/first-frame.mjs --runs "$runs" --json "$out/browser.json" "$fsite" "$site" >/dev/null
  read -r floor_ms game_ms < <(node -e '
    const m = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")), v = Object.values(m);
    console.log(v[0].toFixed(1), v[1].toFixed(1));' "$out/browser.json")
  lines+=("$(row "Browser first frame (headless Chromium)" "$game_ms" "$floor_ms" ms)")
else
  lines+=("Browser: skipped (needs emcc and chromium; scripts/install-deps.sh web)")
fi

printf '%-42s %14s %14s %7s\n' "What" "This game" "Floor" "Ratio"
printf '%s\n' "${lines[@]}"
