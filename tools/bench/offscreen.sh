#!/usr/bin/env bash
# The same benchmark drawn off-screen (no display: an EGL pbuffer) and under Xvfb (a virtual X server), in
# alternating runs so that both meet the same machine load. Prints each scene's average, 1% low and 0.1% low
# frame rates side by side (the mean over the rounds) and the off-screen/Xvfb ratio of the averages; off-screen
# should not be slower. Both sides draw on the same GL driver: here the difference is what presenting a
# frame to an X server costs.
# Usage: offscreen.sh BUILD_FOLDER [SCENES, default 1,2,...,12] [ROUNDS, default 1]
set -euo pipefail
build=${1:-build}
scenes=${2:-1,2,3,4,5,6,7,8,9,10,11,12}
rounds=${3:-1}
source "$(dirname "$0")/lib/benchmark_home.sh"
benchmark_home offscreen "$build"
command -v xvfb-run >/dev/null || { echo "offscreen: xvfb-run is not installed"; exit 1; }

# run SIDE PACKMODE: one benchmark at 640 x 480; appends its per-scene table rows, tagged with SIDE.
run() {
  local side=$1 pack=$2
  local -a launch=("${offscreen[@]}")
  [[ $side == xvfb ]] && launch=(xvfb-run -a -s "-screen 0 1280x1024x24")
  TALVORA_HOME=$work TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy \
    "${launch[@]}" "$program" "$pack" -r 640x480@32 -f 0 -g 128 -s "$scenes" -d 0 -n offscreen-bench \
    2>/dev/null | awk -v side="$side" 'NF >= 5 && $1 ~ /^[A-Z]+$/ { print side, $1, $2, $3, $4, $5 }' >>"$work/rows.txt"
}

unpack_data
for ((i = 1; i <= rounds; ++i)); do
  run offscreen -n
  run xvfb -n
done
python3 - "$work/rows.txt" <<'PY'
import sys
from collections import defaultdict
rows = defaultdict(lambda: defaultdict(list))
order = []
for line in open(sys.argv[1]):
    side, scene, *figures = line.split()
    if scene not in order:
        order.append(scene)
    rows[scene][side].append([float(x) for x in figures[:3]])
mean = lambda runs, k: sum(r[k] for r in runs) / len(runs) if runs else float("nan")
print(f"{'scene':<10} {'off-screen avg/1%/0.1% fps':>28} {'Xvfb avg/1%/0.1% fps':>24} {'ratio':>6}")
for scene in order:
    off, x = rows[scene]["offscreen"], rows[scene]["xvfb"]
    o = [mean(off, k) for k in range(3)]
    v = [mean(x, k) for k in range(3)]
    ratio = o[0] / v[0] if v[0] else float("nan")
    print(f"{scene:<10} {o[0]:>12.1f} {o[1]:>7.1f} {o[2]:>7.1f} {v[0]:>10.1f} {v[1]:>6.1f} {v[2]:>6.1f} {ratio:>6.2f}")
PY
