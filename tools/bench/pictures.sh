#!/usr/bin/env bash
# Time to make every picture of the forge on one core (goal: under 30 s of processor time).
set -euo pipefail
build=${1:-build}
forge="$build/tools/forge/talvora-forge"
[[ -x "$forge" ]] || { echo "pictures: $forge not built"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
cpu=$( { /usr/bin/env TIMEFORMAT='%U %S' bash -c "time taskset -c 0 '$forge' '$out' pictures" ; } 2>&1 | tail -1)
end=$(date +%s.%N)
count=$(ls "$out" | wc -l)
awk -v c="$cpu" -v s="$start" -v e="$end" -v n="$count" 'BEGIN {
  split(c, t, " "); cpu = t[1] + t[2];
  printf "pictures: %d files, %.1f s processor time on one core (%.1f s wall), goal 30 s: %s\n", n, cpu, e - s, cpu < 30 ? "met" : "MISSED" }'
