#!/usr/bin/env bash
# Runs the same benchmark RUNS times per side, alternating side A and side B (each side first every other
# round: A B, B A, A B, ...) so that whatever drifts on the machine meanwhile falls on both alike, then
# compares the two sides with talvora-compare.
#   A, B          install folders (B defaults to A: the build against itself, a check of the noise)
#   A_ENV, B_ENV  settings for each side as environment assignments, e.g. B_ENV="LP_NUM_THREADS=1"
#   RUNS          runs per side (default 3)      SCENES  the -s list (default every scene)
#   MODE          display mode (default 640x480@32)      OUT  where compare.json and compare.svg go
#   COMPARE       the talvora-compare program (default: the one in A)
set -euo pipefail

A=${A:?set A to an install folder}
B=${B:-$A}
RUNS=${RUNS:-3}
SCENES=${SCENES:-1,2,3,4,5,6,7,8,9,10,11,12}
MODE=${MODE:-640x480@32}
OUT=${OUT:-.}
COMPARE=${COMPARE:-$A/talvora-compare}
# Without a display the program draws off-screen by itself, as in `make run`.
batch=()
[[ -n "${DISPLAY:-}" ]] || batch=(TALVORA_BATCH=1)

# One benchmark run in install folder $1 with settings $2; prints the run folder it wrote.
run_once() {
  local dist=$1 settings=$2 before after
  before=$(ls "$dist/runs" 2>/dev/null || true)
  # shellcheck disable=SC2086  # the settings are word-split into assignments on purpose
  (cd "$dist" && env "${batch[@]}" $settings ./talvora -b -r "$MODE" -f 0 -g 128 -s "$SCENES" \
     -d 0 -n compare >/dev/null)
  after=$(ls "$dist/runs")
  local new
  new=$(comm -13 <(echo "$before") <(echo "$after") | tail -n 1)
  [[ -n "$new" ]] || { echo "repeat-runs: the run in $dist wrote no run folder" >&2; exit 1; }
  echo "$dist/runs/$new"
}

side_a=()
side_b=()
# run_side A|B: one run of that side, its folder added to the side's list.
run_side() {
  local -n dist=$1 settings=${1}_ENV folders=side_${1,,}
  folders+=("$(run_once "$dist" "${settings:-}")")
  echo "run $i of $RUNS, $1: ${folders[-1]}" >&2
}
for ((i = 1; i <= RUNS; ++i)); do
  if ((i % 2)); then run_side A; run_side B; else run_side B; run_side A; fi
done
"$COMPARE" --out "$OUT" "${side_a[@]}" -- "${side_b[@]}"
