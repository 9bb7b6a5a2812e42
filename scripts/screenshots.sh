#!/usr/bin/env bash
# Renders screens of the game under Xvfb into build/screenshots/*.png.
# Usage: scripts/screenshots.sh [GAME_BINARY]
# OUT=dir picks another folder; ONLY="name ..." renders just those shots.
# Add a line to SHOTS for every screen worth a picture:
#   "file-name frames --screen NAME"          opens that screen straight away
#   "file-name frames --playtest SCRIPT"      plays a script first (scripts/shots/*.play),
#                                             then draws the frames
# A last field WxH opens the window at that size (1280x720 otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=${1:-build/release/src/platform/desktop/dragrace}
OUT=${OUT:-build/screenshots}

SHOTS=(
  "showcase 90 --screen Showcase"
  "lineup 3 --screen Lineup 1920x1080"
  "map 30 --screen Map"
  "map_story 30 --playtest scripts/shots/map_story.play"
  "settings 5 --screen Settings"
  "settings_reset 5 --playtest scripts/shots/settings_reset.play"
  "settings_long 5 --playtest scripts/shots/settings_long.play"
  "dealer 30 --playtest scripts/shots/dealer.play"
  "dealer_owned 30 --playtest scripts/shots/dealer_owned.play"
  "dealer_torino 30 --playtest scripts/shots/dealer_torino.play"
  "dealer_chiron 30 --playtest scripts/shots/dealer_chiron.play"
  "dealer_long 30 --playtest scripts/shots/dealer_long.play"
  "garage 60 --playtest scripts/shots/red_bmw_garage.play"
  "race_start 2 --playtest scripts/shots/race_start.play"
  "race_tree 2 --playtest scripts/shots/race_tree.play"
  "pro_start_launch 2 --playtest scripts/shots/pro_start_launch.play"
  "race_launch 30 --playtest scripts/shots/race_launch.play"
  "race_run 2 --playtest scripts/shots/race_run.play"
  "race_finish 2 --playtest scripts/shots/race_finish.play"
  "race_top 2 --playtest scripts/shots/race_top.play"
  "upgrades 30 --playtest scripts/shots/upgrades.play"
  "upgrades_long 30 --playtest scripts/shots/upgrades_long.play"
  "customization 30 --playtest scripts/shots/customization.play"
  "tuning 30 --playtest scripts/shots/tuning.play"
  "story_race 2 --playtest scripts/shots/story_race.play"
  "results 30 --playtest scripts/shots/results.play"
  "results_slip 30 --playtest scripts/shots/results_slip.play"
  "replay_side 2 --playtest scripts/shots/replay_side.play"
  "replay_chase 2 --playtest scripts/shots/replay_chase.play"
  "ghost_race 2 --playtest scripts/shots/ghost_race.play"
  "telemetry 30 --playtest scripts/shots/telemetry.play"
  "dyno 30 --playtest scripts/shots/upgrades.play"
  "gearing_chart 30 --playtest scripts/shots/tuning.play"
  # A phone held sideways (844x390 CSS pixels at a pixel ratio of 2).
  "phone_map 30 --playtest scripts/shots/map_story.play 1688x780"
  "phone_dealer 30 --playtest scripts/shots/dealer_chiron.play 1688x780"
  "phone_customization 30 --playtest scripts/shots/customization.play 1688x780"
  "phone_settings 5 --screen Settings 1688x780"
  "phone_race 2 --playtest scripts/shots/race_start.play 1688x780"
  "phone_dyno 30 --playtest scripts/shots/upgrades.play 1688x780"
  "phone_telemetry 30 --playtest scripts/shots/telemetry.play 1688x780"
  "phone_replay 2 --playtest scripts/shots/replay_side.play 1688x780"
)

if [ ! -x "$GAME" ]; then
  echo "screenshots: $GAME is not built (make build with the play packages: scripts/install-deps.sh play)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "screenshots: xvfb-run is missing (scripts/install-deps.sh play)" >&2
  exit 1
fi
mkdir -p "$OUT"
status=0
for shot in "${SHOTS[@]}"; do
  read -r name frames how what size <<<"$shot"
  if [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $name "* ]]; then continue; fi
  size=${size:-1280x720}
  # No sound card is needed: OpenAL's null device takes the sound.
  if ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 ${size}x24" \
       "$GAME" "$how" "$what" --frames "$frames" --window "$size" --screenshot "$OUT/$name.png" \
       >"$OUT/$name.txt" 2>"$OUT/$name.log"; then
    echo "screenshots: $OUT/$name.png ($(grep -E '^(frame_ms_median|draw_calls)=' "$OUT/$name.txt" | tr '\n' ' '))"
  else
    echo "screenshots: $name failed, see $OUT/$name.log" >&2
    status=1
  fi
done
exit $status
