#!/usr/bin/env bash
# Runs every fuzz target of the `fuzz` build for FUZZ_SECONDS each (default 1800), one after the other.
# A crash leaves its input in build-fuzz/findings/<target>/ and fails the run.
set -euo pipefail
seconds=${FUZZ_SECONDS:-1800}
cd "$(dirname "$0")/.."
status=0
for target in build-fuzz/tests/fuzz/*_fuzz; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus=build-fuzz/corpus/$name; findings=build-fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  seeds=tests/fuzz/corpus/$name
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1 \
       "$corpus" $( [[ -d $seeds ]] && echo "$seeds" ); then
    echo "$name: finding in $findings" >&2
    status=1
  fi
done
exit $status
