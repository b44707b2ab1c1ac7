#!/usr/bin/env bash
# WAVER's benchmark frame rate at 640 x 480 (its whole time line, 23.5 s, overlay included, vertical sync
# off), and the share of the process's processor time spent in our own code rather than in the GL driver
# and Mesa, sampled by perf per object file. Goal: our share under 5%. Usage: waver.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "${1:-build}")
cmake --build "$build" --target waver_bench >/dev/null
bench=$build/tests/scenes_waver/waver_bench
content=$build/content
[[ -d $content/Data ]] || { echo "waver: $content/Data is missing; build the content first" >&2; exit 1; }
headless=()
[[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")

report=$("${headless[@]}" "$bench" "$content")
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
printf "WAVER benchmark at 640x480: %s fps (%s frames in %s s; the benchmark's own average %s fps)\n" \
  "$(value fps)" "$(value frames)" "$(value seconds)" "$(value benchmark_fps)"
printf "  before the ripples (t < 34): %s fps; with the ripples: %s fps\n" "$(value calm_fps)" "$(value ripples_fps)"
[[ $(value gl_error) == 0 ]] || echo "  OpenGL error after the run: $(value gl_error)"

if ! command -v perf >/dev/null; then
  echo "waver: perf is not installed; our code's share not measured"
  exit 0
fi
data=$(mktemp)
trap 'rm -f "$data"' EXIT
if ! "${headless[@]}" perf record -q -F 499 -o "$data" -- "$bench" "$content" >/dev/null 2>&1; then
  echo "waver: perf could not sample (kernel.perf_event_paranoid?); our code's share not measured"
  exit 0
fi
# Our code is what is linked into the bench program (the engine library is static); everything else is the
# driver, Mesa's compiled shaders, the kernel and the system libraries.
perf report -i "$data" --sort dso --stdio 2>/dev/null | awk -v ours="$(basename "$bench")" '
  /^ *[0-9.]+%/ { share = $1; sub("%", "", share); if ($2 == ours) own += share }
  END {
    printf "waver: our own code %.2f%% of the sampled processor time (goal under 5%%): %s\n", own,
           own < 5 ? "met" : "MISSED" }'
