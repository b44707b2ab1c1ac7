#!/usr/bin/env bash
# FACESCAPE's benchmark frame rate at 640 x 480: its whole time line (48.08 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures and relief; then our own code's share of the processor
# time.
# Usage: facescape.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
build=$(realpath "${1:-build}")
cmake --build "$build" --target facescape_bench >/dev/null
bench=$build/tests/scenes_facescape/facescape_bench
content=$build/content
[[ -d $content/Data ]] || { echo "facescape: $content/Data is missing; build the content first" >&2; exit 1; }
screen=()
[[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")

report=$("${screen[@]}" "$bench" "$content")
field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
echo "FACESCAPE benchmark at 640x480: $(field fps) fps ($(field frames) frames in $(field seconds) s;" \
     "the results page's average $(field benchmark_fps) fps)"
echo "  line-drawn relief (T < -3): $(field lines_fps) fps; solid face and the rest: $(field solid_fps) fps"
[[ $(field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(field gl_error)"
own_code_share facescape "$bench" "$content"
