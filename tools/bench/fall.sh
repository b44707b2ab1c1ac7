#!/usr/bin/env bash
# FALL's benchmark frame rate at 640 x 480: its whole time line (28.5 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: fall.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
build=$(realpath "${1:-build}")
cmake --build "$build" --target fall_bench >/dev/null
bench=$build/tests/scenes_fall/fall_bench
content=$build/content
[[ -d $content/Data ]] || { echo "fall: $content/Data is missing; build the content first" >&2; exit 1; }
screen=()
[[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")

report=$("${screen[@]}" "$bench" "$content")
field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
echo "FALL benchmark at 640x480: $(field fps) fps ($(field frames) frames in $(field seconds) s;" \
     "the results page's average $(field benchmark_fps) fps)"
echo "  under the veil (t < 4): $(field veil_fps) fps; the push-in: $(field push_in_fps) fps;" \
     "the fade to black (t > 52): $(field fade_fps) fps"
[[ $(field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(field gl_error)"
own_code_share fall "$bench" "$content"
