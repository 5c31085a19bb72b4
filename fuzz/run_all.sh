#!/usr/bin/env bash
# Builds every libFuzzer target and runs each in turn, starting from its seed corpus.
#
#   fuzz/run_all.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 60). FUZZ_RUNS=N stops a target after N executions
# instead (the time still caps it). FUZZ_BUILD names the build directory (default build-fuzz).
# The corpus a run grows is kept in FUZZ_BUILD/corpus/<target>, so later runs go on from it;
# findings land in FUZZ_BUILD/findings/<target>/. One line per target reports its executions
# and coverage. Exit status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
case $build in /*) ;; *) build="$root/$build" ;; esac

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DTAVU_FUZZ=ON -DTAVU_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")
  # A whole run prints the names of the files it writes and its error lines; keep them out.
  [ "$target" = fuzz_run ] && options+=(-close_fd_mask=3 -max_len=8192)
  status=0
  "$build/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  seconds_used=$(sed -n 's/^stat::.*//; s/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$target: FINDING after ${runs:-?} executions; see $log and $findings"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" | head -n 5 || true
  else
    echo "$target: ${runs:-?} executions in ${seconds_used:-?} s, ${coverage:-no coverage line}"
  fi
done
exit "$failed"
