#!/usr/bin/env bash
# WATER's benchmark frame rate at 640 x 480: its whole time line (about 26.7 s of its timer) with the
# overlay, vertical sync off, drawn with the forged pictures, overall and per phase; then our own code's
# share of the processor time.
# Usage: water.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/own_code_share.sh"
source "$here/lib/scene_bench.sh"
run_scene_bench water "${1:-build}"
echo "WATER benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in" \
     "$(report_field seconds) s; the results page's average $(report_field benchmark_fps) fps)"
echo "  night: $(report_field night_fps) fps; day: $(report_field day_fps) fps;" \
     "sunset with the jet: $(report_field sunset_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share water "$scene_bench_program" "$scene_bench_content"
