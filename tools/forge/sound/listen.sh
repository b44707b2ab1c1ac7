#!/usr/bin/env bash
# Renders the sound content for review: the first 30 s of every song, every effect and 40 s of the loading
# tune as WAV files, a spectrogram of each whole song (its structure: sections, drops, accents), and for each
# song that a later scene's song plays over, a spectrogram of its last 20 s with the moment its last scene
# ends marked in red (NAME-ending.png), into BUILD/listen/. Usage: listen.sh BUILD
set -euo pipefail
build=${1:-build}
out=$build/listen
rm -rf "$out"
mkdir -p "$out/data" "$out/effects"
"$build/tools/forge/talvora-forge" "$out/data" sounds
for song in intro ingame trpintsp fall lasersho endcred outro; do
  mpg123 -q -w "$out/$song-full.wav" "$out/data/$song.mp3"
  sox "$out/$song-full.wav" "$out/$song-30s.wav" trim 0 30
  sox "$out/$song-full.wav" -n remix 1,2 spectrogram -x 1600 -y 513 -z 90 -t "$song.mp3" -o "$out/$song.png"
  printf '%-10s %6.1f s  peak %6s dBFS  RMS %6s dBFS\n' "$song" "$(soxi -D "$out/$song-full.wav")" \
    "$(sox "$out/$song-full.wav" -n stats 2>&1 | awk '/Pk lev dB/ {print $4}')" \
    "$(sox "$out/$song-full.wav" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')"
  rm "$out/$song-full.wav"
done
"$build/tools/song-endings/song-ends" | while read -r song end_s; do
  name=${song%.mp3}
  mpg123 -q -w "$out/ending.wav" "$out/data/$song"
  length_s=$(soxi -D "$out/ending.wav")
  from_s=$(awk -v e="$end_s" 'BEGIN {print (e > 20 ? e - 20 : 0)}')
  sox "$out/ending.wav" -n trim "$from_s" remix 1,2 spectrogram -r -x 1000 -y 257 -z 90 -o "$out/$name-ending.png"
  x=$(awk -v e="$end_s" -v f="$from_s" -v n="$length_s" 'BEGIN {printf "%d", (e - f) / (n - f) * 1000}')
  convert "$out/$name-ending.png" -stroke red -draw "line $x,0 $x,256" -stroke none -fill white \
    -annotate +$((x + 5))+15 "$name: last scene ends" "$out/$name-ending.png"
  rm "$out/ending.wav"
done
for mp3 in "$out"/data/*.mp3; do
  name=$(basename "$mp3" .mp3)
  case $name in intro|ingame|trpintsp|fall|lasersho|endcred|outro) continue ;; esac
  mpg123 -q -w "$out/effects/$name.wav" "$mp3"
done
"$build/tests/forge_sound/render-xm" "$out/data/init.xm" "$out/init.wav" 40
sox "$out/init.wav" -n remix 1,2 spectrogram -x 1200 -y 513 -z 90 -t "init.xm" -o "$out/init.png"
echo "WAV files and spectrograms in $out"
