#!/usr/bin/env bash
# One scene's benchmark frame rate at 640 x 480 (its whole time line, overlay included, vertical sync off),
# and the share of the process's processor time spent in our own code rather than in the GL driver and
# Mesa, sampled by perf per object file. Goal: our share under 5%.
# Usage: scene-bench.sh BUILD_FOLDER SCENE_NUMBER (1..12, as the command line's -s takes it)
set -euo pipefail
build=$1
number=$2
cmake --build "$build" --target scene_bench >/dev/null
bench="$build/tests/scene_bench/scene_bench"
content="$build/content"
headless=()
[[ -n "${DISPLAY:-}" ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
report=$("${headless[@]}" "$bench" "$content" "$number")
echo "$report"
name=$(awk '{ print $1; exit }' <<<"$report")

if ! command -v perf >/dev/null; then
  echo "$name: perf is not installed; our code's share not measured"
  exit 0
fi
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
if ! "${headless[@]}" perf record -q -F 499 -o "$samples" -- "$bench" "$content" "$number" >/dev/null 2>&1; then
  echo "$name: perf could not sample (kernel.perf_event_paranoid?); our code's share not measured"
  exit 0
fi
# The engine library is linked statically into the bench program, so our code is that object file; the
# rest is the driver, Mesa's compiled shaders, the kernel and the system libraries. The whole run is
# sampled, INTRO's loading of the overlay's pictures included, so the share is if anything too high.
perf report -i "$samples" --sort dso --stdio 2>/dev/null | awk -v program="$(basename "$bench")" -v name="$name" '
  /^ *[0-9.]+%/ { percent = $1; sub("%", "", percent); if ($2 == program) ours += percent }
  END {
    printf "%s: our own code %.2f%% of the sampled processor time (goal under 5%%): %s\n", name, ours,
           ours < 5 ? "met" : "MISSED" }'
