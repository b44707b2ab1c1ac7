#!/usr/bin/env bash
# Times the forge's sound module (every song, effect and the tracker module) and checks that a second run
# writes the same bytes. Goal: all sound in under 60 s on two cores. Usage: sounds.sh BUILD
set -euo pipefail
build=${1:-build}
forge=$build/tools/forge/talvora-forge
[[ -x $forge ]] || { echo "sounds: $forge not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  local start=$EPOCHREALTIME
  "$forge" "$work/$1" sounds
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }'
}
first=$(run a)
second=$(run b)
if diff -r -q "$work/a" "$work/b" >/dev/null; then same=yes; else same=NO; fi
files=$(ls "$work/a" | wc -l)
printf 'sounds: %d files in %.1f s and %.1f s (goal: under 60 s; load average %s); repeatable: %s\n' \
  "$files" "$first" "$second" "$(cut -d' ' -f1 /proc/loadavg)" "$same"
[[ $same == yes ]]
