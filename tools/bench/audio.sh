#!/usr/bin/env bash
# The audio mixer's CPU cost with one music stream, one tracker module and eight effect samples playing.
# Goal: under 2% of one core. Needs sox and lame (to make its sound files) and the build folder as argument.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target audio_mixer_bench >/dev/null
# The ALSA library's complaints about a missing sound card are not the benchmark's business.
"$build/tests/audio/audio_mixer_bench" "${AUDIO_BENCH_SECONDS:-10}" 2> >(grep -v '^ALSA lib' >&2)
