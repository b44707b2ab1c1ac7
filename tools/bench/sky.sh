#!/usr/bin/env bash
# SKY's benchmark frame rate at 640 x 480: its whole time line (about 72.4 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures, overall and for the dusk and the night; then our own
# code's share of the processor time. TALVORA_TIME_SCALE=k shortens the run k times (fewer frames, the
# same rates).
# Usage: sky.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/own_code_share.sh"
source "$here/lib/scene_bench.sh"
run_scene_bench sky "${1:-build}"
echo "SKY benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in" \
     "$(report_field seconds) s; the results page's average $(report_field benchmark_fps) fps)"
echo "  dusk: $(report_field dusk_fps) fps; night: $(report_field night_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share sky "$scene_bench_program" "$scene_bench_content"
