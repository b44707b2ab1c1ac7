#!/usr/bin/env bash
# WATER's benchmark frame rate at 640 x 480: its whole time line (about 26.7 s of its timer) with the
# overlay, vertical sync off, drawn with the forged pictures, overall and per phase; then our own code's
# share of the processor time.
# Usage: water.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
build=$(realpath "${1:-build}")
cmake --build "$build" --target water_bench >/dev/null
bench=$build/tests/scenes_water/water_bench
content=$build/content
[[ -d $content/Data ]] || { echo "water: $content/Data is missing; build the content first" >&2; exit 1; }
screen=()
[[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")

report=$("${screen[@]}" "$bench" "$content")
field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
echo "WATER benchmark at 640x480: $(field fps) fps ($(field frames) frames in $(field seconds) s;" \
     "the results page's average $(field benchmark_fps) fps)"
echo "  night: $(field night_fps) fps; day: $(field day_fps) fps; sunset with the jet: $(field sunset_fps) fps"
[[ $(field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(field gl_error)"
own_code_share water "$bench" "$content"
