#!/usr/bin/env bash
# LASERSHOW's benchmark frame rate at 640 x 480: its whole time line (27 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: lasershow.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/own_code_share.sh"
source "$here/lib/scene_bench_report.sh"
build=$(realpath "${1:-build}")
program=tests/scenes_lasershow/lasershow_bench

report=$(scene_bench_report "$build" lasershow_bench "$program")
echo "LASERSHOW benchmark at 640x480: $(report_field fps "$report") fps ($(report_field frames "$report")" \
     "frames in $(report_field seconds "$report") s; the results page's average" \
     "$(report_field benchmark_fps "$report") fps)"
echo "  slowest second of wall time: $(report_field slowest_second_fps "$report") frames"
[[ $(report_field gl_error "$report") == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error "$report")"
own_code_share lasershow "$build/$program" "$build/content"
