#!/usr/bin/env bash
# talvora-record's pace at 640 x 480, 60 frames a second, on INTRO (the first scene, so nothing is played
# through before it), beside the benchmark's own frame rate for the same scene and size. The recorder draws
# the same frames and then reads each back, converts it and encodes it with its sound. Needs the build
# folder as argument.
set -euo pipefail
build=$(realpath "${1:-build}")
cmake --build "$build" --target talvora-record scene_bench >/dev/null
dist=$build/dist
headless=()
[[ -n "${DISPLAY:-}" ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
ln -s "$dist/data.pk1" "$dist/data.pk2" "$home/"
start=$(date +%s.%N)
TALVORA_HOME=$home TALVORA_BATCH=1 "${headless[@]}" "$dist/talvora-record" "$home/intro.mkv" --size 640x480 \
  --scenes 1 2>"$home/record.log" || { cat "$home/record.log" >&2; exit 1; }
end=$(date +%s.%N)
summary=$(grep "talvora-record: wrote" "$home/record.log")
frames=$(sed -E 's/.*: ([0-9]+) frames,.*/\1/' <<<"$summary")
pace=$(sed -E 's/.*\(([0-9.]+) frames\/s\)$/\1/' <<<"$summary")
size=$(du -k "$home/intro.mkv" | cut -f1)
printf 'record: INTRO at 640x480, 60 frames/s: %s frames recorded at %s frames/s (whole run %.1f s, %s KB)\n' \
  "$frames" "$pace" "$(echo "$end - $start" | bc)" "$size"
"${headless[@]}" "$build/tests/scene_bench/scene_bench" "$build/content" 1 | sed 's/^/record: beside it, /'
