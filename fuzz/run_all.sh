#!/usr/bin/env bash
# Builds every libFuzzer target and runs each in turn, starting from its seed corpus.
#
#   fuzz/run_all.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 60). FUZZ_RUNS=N stops a target after N executions
# instead (the time still caps it). FUZZ_BUILD names the build directory (default build-fuzz).
# The corpus a run grows is kept in FUZZ_BUILD/corpus/<target>, so later runs go on from it;
# findings land in FUZZ_BUILD/findings/<target>/. A table reports, per target, its executions,
# the executions a second (of the time it ran, and of the processor time it had: on a machine
# busy with other work the second is the one that tells how fast the target is) and its
# coverage. Exit status 1 when any target found something.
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
findings_seen=()
row() { printf '%-14s %11s %6s %8s %7s %10s %6s %7s\n' "$@"; }
row target executions s exec/s cpu-s exec/cpu-s cov ft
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
  # The processor time the target had, user and system, in seconds.
  TIMEFORMAT='%3U %3S'
  { time "$build/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; } \
    2>"$log.time" || status=$?
  cpu=$(awk '{print $1 + $2}' "$log.time")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  seconds_used=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  per() { awk -v n="${1:-0}" -v t="${2:-0}" 'BEGIN { if (t > 0) printf "%d", n / t; else print "?" }'; }
  row "$target" "${runs:-?}" "${seconds_used:-?}" "$(per "$runs" "$seconds_used")" "${cpu:-?}" \
    "$(per "$runs" "$cpu")" "$(awk '{print $2}' <<<"$coverage")" "$(awk '{print $4}' <<<"$coverage")"
  if [ "$status" -ne 0 ]; then
    failed=1
    findings_seen+=("$target: FINDING after ${runs:-?} executions; see $log and $findings")
    while IFS= read -r line; do findings_seen+=("  $line"); done < <(
      grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" | head -n 5 || true)
  fi
done
for line in "${findings_seen[@]}"; do echo "$line"; done
exit "$failed"
