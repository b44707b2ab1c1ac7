#!/usr/bin/env bash
# CUBESHOW's benchmark frame rate at 640 x 480: its whole time line (31.8 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures and cube table; then our own code's share of the
# processor time.
# Usage: cubeshow.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_bench.sh"
run_scene_bench cubeshow "${1:-build}"
echo "CUBESHOW benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in $(report_field seconds) s;" \
     "the results page's average $(report_field benchmark_fps) fps)"
echo "  the flight (t < 34.5): $(report_field flight_fps) fps; the burst: $(report_field burst_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share cubeshow "$scene_bench_program" "$scene_bench_content"
