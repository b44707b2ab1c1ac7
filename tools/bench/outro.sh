#!/usr/bin/env bash
# OUTRO's benchmark frame rate at 640 x 480 (its whole 20.6 s time line) and our own code's share of the
# processor time.
# Usage: outro.sh BUILD_FOLDER
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 12
