#!/usr/bin/env bash
# FACESCAPE's benchmark frame rate at 640 x 480: its whole time line (48.08 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures and relief; then our own code's share of the processor
# time.
# Usage: facescape.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_bench.sh"
run_scene_bench facescape "${1:-build}"
echo "FACESCAPE benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in $(report_field seconds) s;" \
     "the results page's average $(report_field benchmark_fps) fps)"
echo "  line-drawn relief (T < -3): $(report_field lines_fps) fps; solid face and the rest: $(report_field solid_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share facescape "$scene_bench_program" "$scene_bench_content"
