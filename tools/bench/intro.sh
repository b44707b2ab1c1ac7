#!/usr/bin/env bash
# INTRO's benchmark frame rate at 640 x 480 (its whole time line, overlay included, vertical sync off), and
# the share of the process's processor time spent in our own code rather than in the GL driver and Mesa,
# sampled by perf per object file. Goal: our share under 5%. Needs the build folder as argument.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target intro_bench >/dev/null
bench="$build/tests/scenes_intro/intro_bench"
content="$build/content"
headless=()
[[ -n "${DISPLAY:-}" ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")

"${headless[@]}" "$bench" "$content"

if ! command -v perf >/dev/null; then
  echo "intro: perf is not installed; our code's share not measured"
  exit 0
fi
data=$(mktemp)
trap 'rm -f "$data"' EXIT
if ! "${headless[@]}" perf record -q -F 499 -o "$data" -- "$bench" "$content" >/dev/null 2>&1; then
  echo "intro: perf could not sample (kernel.perf_event_paranoid?); our code's share not measured"
  exit 0
fi
# Our code is what is linked into the bench program (the engine library is static); everything else is the
# driver, Mesa's compiled shaders, the kernel and the system libraries.
perf report -i "$data" --sort dso --stdio 2>/dev/null | awk -v ours="$(basename "$bench")" '
  /^ *[0-9.]+%/ { share = $1; sub("%", "", share); if ($2 == ours) own += share }
  END {
    printf "intro: our own code %.2f%% of the sampled processor time (goal under 5%%): %s\n", own,
           own < 5 ? "met" : "MISSED" }'
