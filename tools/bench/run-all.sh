#!/usr/bin/env bash
# Runs every benchmark script beside this one against the given build folder and prints their reports, each
# followed by the time it took, and the whole time at the end. A bench that fails (a missed goal, a fault) does
# not stop the others; they are named at the end and the exit status is 1.
# So that the whole takes minutes rather than most of an hour, every scene's bench (the scripts on
# lib/scene-bench.sh) plays its time line on a clock four times faster (TALVORA_TIME_SCALE=4: fewer frames, the
# same rates; LOGO counts frames and keeps its 401), the benches that replay whole benchmark runs compare their
# two sides on INTRO and OUTRO only, and the frame log's cost is measured in two rounds instead of three.
# BENCH_FULL=1 runs every script as it runs by hand, every scene at its own length.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
full=${BENCH_FULL:-0}

# The arguments after the build folder that make bench gives the script (none: the script's own defaults).
quick_arguments() {
  case $1 in
    gpu-queries) echo "2 1,12" ;;  # rounds, scenes
    offscreen) echo "1,12 1" ;;    # scenes, rounds
    frametimes) echo "2" ;;        # rounds
  esac
}

seconds() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.0f", to - from }'; }
began=$EPOCHREALTIME
failed=()
for script in "$here"/*.sh; do
  name=$(basename "$script" .sh)
  [[ $name == run-all ]] && continue
  echo "== $name"
  started=$EPOCHREALTIME
  status=0
  if ((full)); then
    bash "$script" "$build" || status=$?
  elif grep -q "lib/scene-bench.sh" "$script"; then
    TALVORA_TIME_SCALE=${TALVORA_TIME_SCALE:-4} bash "$script" "$build" || status=$?
  else
    read -ra extra <<<"$(quick_arguments "$name")"
    bash "$script" "$build" "${extra[@]}" || status=$?
  fi
  ((status == 0)) || failed+=("$name")
  echo "   ($name took $(seconds "$started") s$( ((status == 0)) || echo ", FAILED with status $status"))"
done
echo "== all benches took $(seconds "$began") s"
((${#failed[@]} == 0)) || { echo "failed: ${failed[*]}"; exit 1; }
