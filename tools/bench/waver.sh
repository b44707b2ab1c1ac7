#!/usr/bin/env bash
# WAVER's benchmark frame rate at 640 x 480: its whole time line (23.5 s of its timer) with the overlay,
# vertical sync off, drawn with the forged pictures; then our own code's share of the processor time.
# Usage: waver.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/own_code_share.sh"
source "$(dirname "$0")/lib/scene_bench.sh"
run_scene_bench waver "${1:-build}"
echo "WAVER benchmark at 640x480: $(report_field fps) fps ($(report_field frames) frames in $(report_field seconds) s;" \
     "the results page's average $(report_field benchmark_fps) fps)"
echo "  before the ripples (t < 34): $(report_field calm_fps) fps; with the ripples: $(report_field ripples_fps) fps"
[[ $(report_field gl_error) == 0 ]] || echo "  OpenGL error after the run: $(report_field gl_error)"
own_code_share waver "$scene_bench_program" "$scene_bench_content"
