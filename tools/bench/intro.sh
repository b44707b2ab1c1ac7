#!/usr/bin/env bash
# INTRO's benchmark at 640 x 480: its whole time line (18.7 s of its timer) and our own code's share of
# the processor time.
# Usage: intro.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 1
