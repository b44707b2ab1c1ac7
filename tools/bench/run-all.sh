#!/usr/bin/env bash
# Runs every benchmark script beside this one against the given build folder and prints their reports.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
for script in "$here"/*.sh; do
  [[ "$(basename "$script")" == run-all.sh ]] && continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$build"
done
