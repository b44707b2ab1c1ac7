#!/usr/bin/env bash
# SKY's benchmark at 640 x 480: its whole time line (about 72.4 s of its timer), the dusk and the night,
# and our own code's share of the processor time.
# Usage: sky.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 11
