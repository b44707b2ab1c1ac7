#!/usr/bin/env bash
# CRYPT's benchmark at 640 x 480: its whole time line (143 / 0.004 ms, about 36 s of its timer), the
# corridor, the corridor with the end room ahead and the end room, and our own code's share of the processor
# time.
# Usage: crypt.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 5
