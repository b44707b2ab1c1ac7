#!/usr/bin/env bash
# The GPU queries' cost: every scene's benchmark frame rate (640 x 480 off-screen, real clock) with the queries (the
# default) and without them (TALVORA_GPU_QUERIES=0), in alternating runs of one session so that both meet
# the same machine load (each side first every other round). Prints each scene's rates side by side as the
# results page has them (the AVG row) with the mean and range of each side; then what the last run with the
# queries found per scene (GPU busy, GPU time, primitives and fragments per frame, overdraw); then the
# verdicts: talvora-compare of the two sides' runs, which weighs the difference against the run-to-run spread
# (with two or more rounds) and judges the scenes together.
# Usage: gpu-queries.sh BUILD_FOLDER [ROUNDS, default 2] [SCENES, default 1,2,...,12]
# TALVORA_TIME_SCALE=k, when set, shortens every run k times.
set -euo pipefail
build=${1:-build}
rounds=${2:-2}
scenes=${3:-1,2,3,4,5,6,7,8,9,10,11,12}
source "$(dirname "$0")/lib/benchmark_home.sh"
benchmark_home gpu-queries "$build"
compare="$(dirname "$program")/talvora-compare"  # the judge of the two sides, needed before any round runs
[[ -x "$compare" ]] || { echo "gpu-queries: $compare is not built (make bench builds it)"; exit 1; }

# run QUERIES PACKMODE: one benchmark; appends the page's twelve averages to $work/QUERIES.rates. Drawn
# off-screen, as `make run` draws: presenting frames to a virtual X server would add its own cost to both
# sides and hide the queries' share.
run() {
  TALVORA_GPU_QUERIES=$1 TALVORA_HOME=$work TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy \
    "${offscreen[@]}" "$program" "$2" -r 640x480@32 -f 0 -g 128 -s "$scenes" -d 0 -n gpu-queries >/dev/null 2>&1 || true
  page_averages >>"$work/$1.rates"
  ls -d "$work"/runs/* | sort | tail -1 >>"$work/$1.runs"
}

unpack_data
for ((i = 1; i <= rounds; ++i)); do
  echo "round $i of $rounds" >&2
  # Each side goes first every other round, so that a load that changes during the session favours neither.
  if ((i % 2)); then run 0 -n; run 1 -n; else run 1 -n; run 0 -n; fi
done
last=$(tail -n 1 "$work/1.runs")  # the newest run with the queries

python3 - "$work/1.rates" "$work/0.rates" "$last/summary.json" "$scenes" <<'PY'
import json, sys
names = ["INTRO", "WAVER", "FACESCAPE", "LOGO", "CRYPT", "SHIP", "CUBESHOW", "WATER", "FALL", "LASERSHOW", "SKY", "OUTRO"]
on = [line.split() for line in open(sys.argv[1])]
off = [line.split() for line in open(sys.argv[2])]
chosen = [int(n) for n in sys.argv[4].split(",")]
def numbers(rows, k):
    return [float(r[k]) for r in rows if len(r) > k and r[k].replace(".", "", 1).isdigit()]
print(f"{'scene':<10} {'fps with queries':>22} {'fps without':>22} {'difference':>11}")
for n in chosen:
    k = n - 1
    a, b = numbers(on, k), numbers(off, k)
    if not a or not b:
        print(f"{names[k]:<10} {'aborted':>22}")
        continue
    mean_a, mean_b = sum(a) / len(a), sum(b) / len(b)
    side = lambda m, v: f"{m:.1f} ({min(v):g}..{max(v):g})"
    print(f"{names[k]:<10} {side(mean_a, a):>22} {side(mean_b, b):>22} {mean_a - mean_b:>+11.1f}")
summary = json.load(open(sys.argv[3]))
q = summary["gpu_queries"]
print(f"\nlast run with the queries (timer {q['timer']}, pipeline statistics {q['pipeline_statistics']}):")
print(f"{'scene':<10} {'GPU busy':>9} {'GPU p50 ms':>11} {'prims/frame':>12} {'frags/frame':>12} {'overdraw':>9}")
fmt = lambda v, f: "n/a" if v is None else format(v, f)
for s in summary["scenes"]:
    busy = "n/a" if s["gpu_busy"] is None else f"{100 * s['gpu_busy']:.0f}%"
    print(f"{s['name']:<10} {busy:>9} {fmt(s['gpu_ms']['p50'], '.2f'):>11} "
          f"{fmt(s['primitives_per_frame'], '.0f'):>12} {fmt(s['fragments_per_frame'], '.0f'):>12} "
          f"{fmt(s['overdraw'], '.2f'):>9}")
PY

echo
mapfile -t with_queries <"$work/1.runs"
mapfile -t without_queries <"$work/0.runs"
echo "talvora-compare, A = without the queries, B = with them (the verdicts):"
"$compare" --out "$work" "${without_queries[@]}" -- "${with_queries[@]}" || true
