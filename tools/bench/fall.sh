#!/usr/bin/env bash
# FALL's benchmark at 640 x 480: its whole time line (28.5 s of its timer), under the veil (t < 4), the
# push-in and the fade to black (t > 52), and our own code's share of the processor time.
# Usage: fall.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 9
