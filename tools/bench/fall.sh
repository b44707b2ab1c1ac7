#!/usr/bin/env bash
# FALL's benchmark frame rate at 640 x 480: its whole time line (28.5 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: fall.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_bench.sh"
run_scene_bench fall "${1:-build}"
echo "FALL benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in $(report_field seconds) s;" \
     "the results page's average $(report_field benchmark_fps) fps)"
echo "  under the veil (t < 4): $(report_field veil_fps) fps; the push-in: $(report_field push_in_fps) fps;" \
     "the fade to black (t > 52): $(report_field fade_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share fall "$scene_bench_program" "$scene_bench_content"
