#!/usr/bin/env bash
# Installs the Debian packages a target needs, only those that are missing.
# Usage: scripts/install-deps.sh GROUP...   (groups: build, play, web, fuzz, check)
set -euo pipefail

declare -A GROUPS_PKGS=(
  [build]="g++ cmake ninja-build make libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev nodejs"
  [play]="libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev fonts-dejavu-core python3-fonttools xvfb xauth"
  [web]="emscripten node-acorn nodejs npm chromium libstb-dev fonts-dejavu-core python3-fonttools"
  [fuzz]="clang libclang-rt-dev"
  # make test's clang build (its sanitizer runtimes are in libclang-rt-14-dev), the
  # format check and clang-tidy.
  [check]="clang libclang-rt-14-dev clang-format clang-tidy"
)

# Packages that count as present when their command is on PATH: Node may come from
# another source (its npm included), and Debian's npm would conflict with it.
declare -A COMMAND_OF=([nodejs]=node [npm]=npm)

want=()
for group in "$@"; do
  pkgs=${GROUPS_PKGS[$group]:-}
  if [ -z "$pkgs" ]; then echo "install-deps: unknown group '$group'" >&2; exit 2; fi
  for p in $pkgs; do
    cmd=${COMMAND_OF[$p]:-}
    if [ -n "$cmd" ] && command -v "$cmd" >/dev/null; then continue; fi
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      want+=("$p")
    fi
  done
done

[ ${#want[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${want[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${want[*]}" >&2; exit 1
  fi
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${want[@]}"
