#!/usr/bin/env bash
# SHIP's benchmark frame rate at 640 x 480: its whole time line (31.35 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: ship.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_bench.sh"
run_scene_bench ship "${1:-build}"
echo "SHIP benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in $(report_field seconds) s;" \
     "the results page's average $(report_field benchmark_fps) fps)"
echo "  the tunnel alone (T = 1 to 5): $(report_field tunnel_fps) fps; the ship's first pass: $(report_field ship_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share ship "$scene_bench_program" "$scene_bench_content"
