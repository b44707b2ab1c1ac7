#!/usr/bin/env bash
# One scene's benchmark at 640 x 480 (tests/scene_bench: its whole time line, overlay included, vertical sync
# off): the frame rate, the results page's figures, the rate in each stretch of its time line the program's
# table names and its slowest second; then the share of the processor time spent in our own code rather than
# in the GL driver and Mesa, sampled by perf per object file in the same run. Goal: our share under 5%.
# Usage: scene-bench.sh BUILD_FOLDER SCENE_NUMBER (1..12, as the command line's -s takes it)
# TALVORA_TIME_SCALE=k shortens the run k times: fewer frames, the same rates (measured on the real clock).
set -euo pipefail
build=$(realpath "$1")
number=$2
cmake --build "$build" --target scene_bench >/dev/null
bench=$build/tests/scene_bench/scene_bench
content=$build/content
[[ -d $content/Data ]] || { echo "scene $number: $content/Data is missing; build the content first" >&2; exit 1; }
headless=()
[[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT

# perf at 499 samples a second costs the frame rate next to nothing, so one run gives every figure. A run
# under perf that printed nothing could not be sampled; it is made again without perf.
unsampled="perf is not installed"
status=0
if command -v perf >/dev/null; then
  report=$("${headless[@]}" perf record -q -F 499 -o "$samples" -- "$bench" "$content" "$number" 2>/dev/null) ||
    status=$?
  [[ -n $report ]] && unsampled="" || unsampled="perf could not sample (kernel.perf_event_paranoid?)"
fi
if [[ -n $unsampled ]]; then
  status=0
  report=$("${headless[@]}" "$bench" "$content" "$number") || status=$?
fi
[[ -z $report ]] || echo "$report"
((status == 0)) || exit "$status"
name=$(awk '{ print $1; exit }' <<<"$report")
if [[ -n $unsampled ]]; then
  echo "$name: $unsampled; our code's share not measured"
  exit 0
fi
# The engine library is linked statically into the bench program, so our code is that object file; the
# rest is the driver, Mesa's compiled shaders, the kernel and the system libraries. The whole run is
# sampled, the start-up included (the late resources, INTRO's overlay pictures), so the share is if anything
# too high.
perf report -i "$samples" --sort dso --stdio 2>/dev/null | awk -v program="$(basename "$bench")" -v name="$name" '
  /^ *[0-9.]+%/ { percent = $1; sub("%", "", percent); if ($2 == program) ours += percent }
  END {
    printf "%s: our own code %.2f%% of the sampled processor time (goal under 5%%): %s\n", name, ours,
           ours < 5 ? "met" : "MISSED" }'
