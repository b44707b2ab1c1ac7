#!/usr/bin/env bash
# Measures how each song ends where a later scene's song starts over it, on the songs in the built data
# packs: from 2 s after the song's last scene ends to the end of the file, every 1 s window must be digital
# silence or quieter than -45 dBFS RMS. The song's body (its last 30 s before the scene ends) is shown
# beside it. Usage: song-endings.sh [BUILD]  (default: build). Exits 1 when a song fails.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
limit_db=-45
settle_s=2
password=$(sed -n 's/.*PackPassword = "\(.*\)".*/\1/p' "$here/../../app/pack_extraction.h")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rms_db() {  # FILE START LENGTH: RMS of both channels in dBFS, "-inf" for digital silence
  sox "$1" -n trim "$2" "$3" stats 2>&1 | awk '/RMS lev dB/ {print $4}'
}

"$build/tools/song-endings/song-ends" > "$work/ends"
failed=0
printf '%-13s %9s %9s %12s %8s  %s\n' song scene-end body-dB after-max-dB at-s result
while read -r song end_s; do
  "$build/dist/talvora-pack" extract "$build/dist/data.pk1" -p "$password" -o "$work" "$song" > /dev/null
  mpg123 -q -w "$work/song.wav" "$work/$song"
  length_s=$(soxi -D "$work/song.wav")
  body=$(rms_db "$work/song.wav" "$(awk -v e="$end_s" 'BEGIN {print e - 30}')" 30)
  worst=-inf worst_at=-
  for start in $(awk -v e="$end_s" -v s="$settle_s" -v n="$length_s" 'BEGIN {for (t = e + s; t < n - 0.05; t += 1) print t}'); do
    level=$(rms_db "$work/song.wav" "$start" 1)
    [[ $level == -inf ]] && continue
    if [[ $worst == -inf ]] || awk -v a="$level" -v b="$worst" 'BEGIN {exit !(a > b)}'; then
      worst=$level worst_at=$start
    fi
  done
  result=pass
  if [[ $worst != -inf ]] && awk -v a="$worst" -v l="$limit_db" 'BEGIN {exit !(a > l)}'; then
    result=FAIL
    failed=1
  fi
  printf '%-13s %9.3f %9s %12s %8s  %s\n' "$song" "$end_s" "$body" "$worst" "$worst_at" "$result"
  rm -f "$work/song.wav" "$work/$song"
done < "$work/ends"
exit $failed
