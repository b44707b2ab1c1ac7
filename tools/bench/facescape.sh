#!/usr/bin/env bash
# FACESCAPE's benchmark at 640 x 480: its whole time line (48.08 s of its timer), the line-drawn relief
# (T < -3) and the solid face with the rest, and our own code's share of the processor time.
# Usage: facescape.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 3
