#!/usr/bin/env bash
# CRYPT's benchmark frame rate at 640 x 480: the whole scene on its benchmark clock (143 / 0.004 ms, about
# 36 s), vertical sync off, drawn with the forged pictures. Usage: crypt.sh BUILD_FOLDER
# CRYPT_BENCH_TIME_SCALE=k runs the scene's clock k times faster (a shorter run, the same time line).
set -euo pipefail
build=$(realpath "${1:-build}")
bench=$build/tests/scenes_crypt/crypt_bench
content=$build/content
[[ -x $bench ]] || { echo "crypt: $bench is missing; build first" >&2; exit 1; }
[[ -d $content/Data ]] || { echo "crypt: $content/Data is missing; build the content first" >&2; exit 1; }

headless=()
[[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
report=$(cd "$content" && TALVORA_BATCH=1 TALVORA_TIME_SCALE=${CRYPT_BENCH_TIME_SCALE:-1} "${headless[@]}" "$bench")
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
printf "CRYPT benchmark at 640x480: %s fps (%s frames in %s s)\n" "$(value fps)" "$(value frames)" "$(value seconds)"
printf "  corridor (T < 50): %s fps; corridor with the end room ahead (T 50-108): %s fps; end room (T >= 108): %s fps\n" \
  "$(value corridor_fps)" "$(value corridor_and_room_fps)" "$(value end_room_fps)"
[[ $(value gl_error) == 0 ]] || echo "  OpenGL error after the run: $(value gl_error)"
