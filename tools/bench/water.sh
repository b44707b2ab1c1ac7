#!/usr/bin/env bash
# WATER's benchmark at 640 x 480: its whole time line (about 26.7 s of its timer), each of its phases
# (night, day, sunset with the jet), and our own code's share of the processor time.
# Usage: water.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 8
