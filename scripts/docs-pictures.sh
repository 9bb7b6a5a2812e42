#!/usr/bin/env bash
# Renders the README's pictures into docs/: the lineup of every car model and a race.
# Usage: scripts/docs-pictures.sh [GAME_BINARY]   (after make build-play)
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs
OUT=docs ONLY="lineup race_run" scripts/screenshots.sh "$@"
rm -f docs/*.txt docs/*.log
