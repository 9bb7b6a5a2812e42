#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy: bugprone and performance) over the project's
# own sources with a clang build's compile commands; exits 1 on any finding.
# Usage: scripts/clang-tidy.sh BUILD_DIR [JOBS] [FILE_REGEX]
#   BUILD_DIR   a configured clang build (make tidy uses build/sanitize)
#   FILE_REGEX  which sources to check (default: everything under src, tests and bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/clang-tidy.sh BUILD_DIR [JOBS] [FILE_REGEX]}
jobs=${2:-4}
files=${3:-"$PWD/(src|tests|bench)/"}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: no compile_commands.json in $build (configure it first: cmake --preset sanitize)" >&2
  exit 2
fi
if ! command -v run-clang-tidy >/dev/null; then
  echo "clang-tidy: run-clang-tidy not found (scripts/install-deps.sh check installs it)" >&2
  exit 2
fi
# Generated sources (the embedded font) live under the build folder and are not checked.
run-clang-tidy -p "$build" -j "$jobs" -quiet "$files"
