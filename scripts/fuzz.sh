#!/usr/bin/env bash
# Runs the profile decoder's fuzz target for SECONDS (default 60) from its committed
# seed corpus. New inputs it finds go to build/fuzz/corpus/, never into the tree; a
# crash leaves its input in build/fuzz/ and the exit status non-zero.
# Usage: scripts/fuzz.sh [SECONDS]   (make fuzz FUZZ_SECONDS=600; make test runs 30)
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
target=$here/build/fuzz/fuzz/profile_decode_fuzz
work=$here/build/fuzz/corpus
mkdir -p "$work"
cd "$here/build/fuzz"
# -timeout: one input taking seconds is a hang; -rss_limit_mb: a decode needing that much is a fault.
set +e
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$here/fuzz/profile.dict" -print_final_stats=1 "$work" "$here/fuzz/corpus/profile_decode" >fuzz.log 2>&1
status=$?
set -e
grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY|==[0-9]+==|profile decoder:|Test unit written" fuzz.log || true
[ "$status" -eq 0 ] || echo "fuzz: the profile decoder failed (the whole log: build/fuzz/fuzz.log)" >&2
exit "$status"
