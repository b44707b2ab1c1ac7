#!/usr/bin/env bash
# FACESCAPE's benchmark frame rate at 640 x 480: its whole time line (48.08 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures and relief; then our own code's share of the processor
# time.
# Usage: facescape.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_run.sh"
scene_run facescape facescape_bench scenes_facescape "${1:-build}"
echo "FACESCAPE benchmark at 640x480: $(field fps) fps ($(field frames) frames in $(field seconds) s;" \
     "the results page's average $(field benchmark_fps) fps)"
echo "  line-drawn relief (T < -3): $(field lines_fps) fps; solid face and the rest: $(field solid_fps) fps"
[[ $(field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(field gl_error)"
own_code_share facescape "$bench" "$content"
