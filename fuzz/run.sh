#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs each fuzz target for a bounded time and says how many inputs it ran.
#
# usage: fuzz/run.sh BUILD SECONDS TARGET...
#
# BUILD is the configured fuzz build (build-fuzz). Each target starts from
# the seeds kept in fuzz/corpus/TARGET and the large valid seeds written into
# BUILD/seeds; the inputs it finds go to BUILD/corpus/TARGET (kept between
# runs, never into the repository), crashing inputs to
# BUILD/artifacts/TARGET/, the full log to BUILD/logs/TARGET.log.
# Exits non-zero when any target crashed or did not run.
set -u

if [ "$#" -lt 3 ]; then
  echo "usage: $0 BUILD SECONDS TARGET..." >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

"$build/make_fuzz_seeds" "$build/seeds" || exit 1

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS UBSAN_OPTIONS

failed=0
for target in "$@"; do
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/logs/$target.log"
  mkdir -p "$work" "$artifacts" "$build/logs"

  # Corpus folders: the first receives what the run finds.
  dirs="$work"
  for d in "$here/corpus/$target" "$build/seeds/$target"; do
    [ -d "$d" ] && dirs="$dirs $d"
  done
  dict=""
  [ -f "$here/dict/$target.dict" ] && dict="-dict=$here/dict/$target.dict"

  # shellcheck disable=SC2086
  "$build/fuzz_$target" $dirs $dict \
    -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1
  status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  corpus=$(ls "$work" | wc -l)
  if [ "$status" -eq 0 ] && [ -n "$runs" ]; then
    echo "fuzz: $target: $runs inputs in $seconds s, no finding (working corpus: $corpus files in $work)"
  else
    failed=1
    echo "fuzz: $target: FAILED (status $status) after ${runs:-an unknown number of} inputs; log $log"
    grep -E -A40 '==[0-9]+==ERROR|runtime error|invariant broken|deadly signal' "$log" | head -n 60
    ls "$artifacts" 2>/dev/null | sed "s|^|fuzz: crashing input: $artifacts/|"
  fi
done
exit "$failed"
