#!/usr/bin/env bash
# SHIP's benchmark at 640 x 480: its whole time line (31.35 s of its timer), the plain tunnel (T = 1 to 5)
# and the ship's first pass (T = 5 to 9.75), and our own code's share of the processor time.
# Usage: ship.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 6
