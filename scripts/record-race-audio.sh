#!/usr/bin/env bash
# Records races in the desktop game and checks what they sound like.
# Usage: scripts/record-race-audio.sh [GAME [AUDIO_CHECK [OUT_DIR]]]
#
# Each race is scripts/audio/race.play with a car: the game mixes its sound through
# OpenAL's loopback device, one frame of sound per 1/60 s game frame (as fast as the
# game runs, so a 20 s race takes a second or two), into OUT_DIR/<car>.wav beside a
# telemetry CSV of the cars. The map's music is recorded the same way. audio_check
# then measures: the engine's fundamental against the CSV's RPM, its drop at each
# shift, the peak, the race's loudness against the music's, and two cars' spectra.
# Spectrograms go to build/screenshots/audio_*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=${1:-build/release/src/platform/desktop/dragrace}
CHECK=${2:-build/release/tests/audio_check}
OUT=${3:-build/audio}
SHOTS=build/screenshots
for tool in "$GAME" "$CHECK"; do
  if [ ! -x "$tool" ]; then
    echo "record-race-audio: $tool is not built (make build-play)" >&2
    exit 1
  fi
done
for tool in xvfb-run sox; do
  if ! command -v "$tool" >/dev/null; then
    echo "record-race-audio: $tool is missing (scripts/install-deps.sh play)" >&2
    exit 1
  fi
done
mkdir -p "$OUT" "$SHOTS"
# One X server for every run (each xvfb-run start costs about a second).
if [ -z "${RECORD_RACE_AUDIO_XVFB:-}" ]; then
  RECORD_RACE_AUDIO_XVFB=1 exec xvfb-run -a -s "-screen 0 640x360x24" "$0" "$GAME" "$CHECK" "$OUT"
fi

# car name | car number | cylinders
CARS=(
  "gran_torino 1 8"
  "ferrari_458 12 8"
  "bmw_e30 3 6"
)
run() { # name, then the game's arguments
  local name=$1
  shift
  if ! "$GAME" "$@" >"$OUT/$name.txt" 2>"$OUT/$name.log"; then
    echo "record-race-audio: $name failed, see $OUT/$name.log" >&2
    exit 1
  fi
}
spectrogram() { # name, title
  sox "$OUT/$1.wav" -n remix 1,2 rate 16k spectrogram -x 1600 -y 480 -z 90 -t "$2" -o "$SHOTS/audio_$1.png"
}

for car in "${CARS[@]}"; do
  read -r name number cylinders <<<"$car"
  { echo "set-int carNumber $number"; cat scripts/audio/race.play; } >"$OUT/$name.play"
  run "$name" --playtest "$OUT/$name.play" --record-audio "$OUT/$name.wav" --telemetry "$OUT/$name.csv"
  spectrogram "$name" "$name: a quarter mile, revving on the line" &
done
run music --playtest scripts/audio/music.play --record-audio "$OUT/music.wav"
spectrogram music "the map's music" &
wait

status=0
read -r first _ firstCylinders <<<"${CARS[0]}"
read -r second _ secondCylinders <<<"${CARS[1]}"
echo "== $first (with the music, against $second)"
"$CHECK" "$OUT/$first.wav" "$OUT/$first.csv" "$firstCylinders" "$OUT/music.wav" \
  "$OUT/$second.wav" "$OUT/$second.csv" "$secondCylinders" || status=1
for car in "${CARS[@]:1}"; do
  read -r name _ cylinders <<<"$car"
  echo "== $name"
  "$CHECK" "$OUT/$name.wav" "$OUT/$name.csv" "$cylinders" "$OUT/music.wav" || status=1
done
echo "record-race-audio: spectrograms in $SHOTS/audio_*.png"
exit $status
