#!/usr/bin/env bash
# The frame log's cost: the same short benchmark (INTRO and LOGO at 640 x 480, real clock) with the log
# (the default) and without it (TALVORA_FRAME_LOG=0), in alternating runs of one session so that both meet
# the same machine load. Prints each run's frame rates as the results page has them (the AVG row) and the
# mean of each side; the two should be within the runs' own spread. Then the peak resident memory of an
# INTRO-only run with and without the log: the log's reserved room costs memory only as frames fill it.
# Usage: frametimes.sh BUILD_FOLDER [ROUNDS, default 3]
set -euo pipefail
build=${1:-build}
rounds=${2:-3}
source "$(dirname "$0")/lib/benchmark_home.sh"
benchmark_home frametimes "$build"

# run LOG PACKMODE: one benchmark; prints the page's averages of INTRO and LOGO of that run.
run() {
  TALVORA_FRAME_LOG=$1 TALVORA_HOME=$work TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy \
    "${headless[@]}" "$program" "$2" -r 640x480@32 -f 0 -g 128 -s 1,4 -d 0 -n frametimes >/dev/null 2>&1 || true
  page_averages | awk '{ print $1, $4 }'
}

unpack_data
declare -a on_intro on_logo off_intro off_logo
for ((i = 1; i <= rounds; ++i)); do
  read -r a b < <(run 0 -n)
  off_intro+=("$a"); off_logo+=("$b")
  read -r c d < <(run 1 -n)
  on_intro+=("$c"); on_logo+=("$d")
  echo "round $i: INTRO fps without log $a, with log $c; LOGO fps without log $b, with log $d"
done
mean() { python3 -c 'import sys; v=[float(x) for x in sys.argv[1:]]; print(f"{sum(v)/len(v):.1f}")' "$@"; }
spread() { python3 -c 'import sys; v=[float(x) for x in sys.argv[1:]]; print(f"{min(v):g}..{max(v):g}")' "$@"; }
echo "INTRO: without log $(mean "${off_intro[@]}") fps ($(spread "${off_intro[@]}")), with log $(mean "${on_intro[@]}") fps ($(spread "${on_intro[@]}"))"
echo "LOGO: without log $(mean "${off_logo[@]}") fps ($(spread "${off_logo[@]}")), with log $(mean "${on_logo[@]}") fps ($(spread "${on_logo[@]}"))"

# peak_rss LOG: the program's peak resident memory (MB) in an INTRO-only run.
peak_rss() {
  TALVORA_FRAME_LOG=$1 TALVORA_HOME=$work TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy \
    "${headless[@]}" /usr/bin/time -f %M -o "$work/rss" "$program" -n -r 640x480@32 -f 0 -g 128 -s 1 -d 0 \
    -n frametimes >/dev/null 2>&1 || true
  echo $(($(tail -1 "$work/rss") / 1024))
}
echo "peak RSS, INTRO only: with log $(peak_rss 1) MB, without log $(peak_rss 0) MB"
