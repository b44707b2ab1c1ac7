#!/usr/bin/env bash
# LASERSHOW's benchmark frame rate at 640 x 480: its whole time line (27 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: lasershow.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/own_code_share.sh"
source "$here/lib/scene_bench.sh"
run_scene_bench lasershow "${1:-build}"
echo "LASERSHOW benchmark at 640x480: $(report_field fps) fps ($(report_field frames)" \
     "frames in $(report_field seconds) s; the results page's average" \
     "$(report_field benchmark_fps) fps)"
echo "  slowest second of wall time: $(report_field slowest_second_fps) frames"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share lasershow "$scene_bench_program" "$scene_bench_content"
