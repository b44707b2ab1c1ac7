#!/usr/bin/env bash
# LOGO's benchmark at 640 x 480: its 401 frames, and our own code's share of the processor time.
# Usage: logo.sh BUILD_FOLDER (see lib/scene-bench.sh for what every scene's bench reports)
set -euo pipefail
exec bash "$(dirname "$0")/lib/scene-bench.sh" "${1:-build}" 4
