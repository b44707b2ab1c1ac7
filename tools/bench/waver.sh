#!/usr/bin/env bash
# WAVER's benchmark at 640 x 480: its whole time line (23.5 s of its timer), before the ripples (t < 34)
# and with them, and our own code's share of the processor time.
# Usage: waver.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 2
