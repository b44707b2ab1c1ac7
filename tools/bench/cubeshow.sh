#!/usr/bin/env bash
# CUBESHOW's benchmark at 640 x 480: its whole time line (31.8 s of its timer), the flight (t < 34.5) and
# the burst, and our own code's share of the processor time.
# Usage: cubeshow.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 7
