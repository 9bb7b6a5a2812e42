#!/usr/bin/env bash
# Runs the fuzz targets side by side for SECONDS (default 60) each, from their committed
# seed corpora: the profile decoder, and the game's JSON reader and writer against the
# JSON library. New inputs they find go to build/fuzz/corpus*/, never into the tree; a
# crash leaves its input in build/fuzz/ and the exit status non-zero.
# Usage: scripts/fuzz.sh [SECONDS]   (make fuzz FUZZ_SECONDS=600; make test runs 30)
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here/build/fuzz"

# run NAME TARGET WORK_CORPUS SEED_CORPUS...: one target, its log in NAME.log.
run() {
  local name=$1 target=$2 work=$3
  shift 3
  mkdir -p "$work"
  # -timeout: one input taking seconds is a hang; -rss_limit_mb: a decode needing that much is a fault.
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict="$here/fuzz/profile.dict" -print_final_stats=1 "$work" "$@" >"$name.log" 2>&1
}

set +e
run fuzz "$here/build/fuzz/fuzz/profile_decode_fuzz" "$here/build/fuzz/corpus" \
  "$here/fuzz/corpus/profile_decode" &
profile=$!
run fuzz-json "$here/build/fuzz/fuzz/json_read_fuzz" "$here/build/fuzz/corpus-json" \
  "$here/fuzz/corpus/json_read" "$here/fuzz/corpus/profile_decode" &
json=$!
wait "$profile"
profile_status=$?
wait "$json"
json_status=$?
set -e
status=0
for pair in "fuzz:$profile_status:the profile decoder" "fuzz-json:$json_status:the JSON reader"; do
  IFS=: read -r name code what <<<"$pair"
  echo "-- $what"
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY|==[0-9]+==|profile decoder:|json reader:|Test unit written" "$name.log" || true
  if [ "$code" -ne 0 ]; then
    echo "fuzz: $what failed (the whole log: build/fuzz/$name.log)" >&2
    status=$code
  fi
done
exit "$status"
