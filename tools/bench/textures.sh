#!/usr/bin/env bash
# Picture loading speed: a 512 x 512 colour JPEG into a texture slot (decode + full mipmaps), the same JPEG
# decoded alone against djpeg (libjpeg-turbo's own program) on the same file, and a 256 x 256 BMP.
# Goal: our JPEG decoding within 1.5x of djpeg's. Usage: textures.sh BUILD_FOLDER (TEXTURE_BENCH_RUNS=n, default 31)
set -euo pipefail
build=$(realpath "${1:-build}")
bench=$build/tests/render/texture_bench
runs=${TEXTURE_BENCH_RUNS:-31}
[[ -x $bench ]] || { echo "textures: $bench is missing; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Noise-like material, as the program's own textures are, at a typical quality.
convert -seed 1 -size 512x512 plasma:fractal -blur 0x1 -quality 90 -sampling-factor 2x2 "$work/picture.jpg"
convert -seed 2 -size 256x256 plasma:fractal -type TrueColor BMP3:"$work/picture.bmp"
convert -size 8x8 xc:gray -quality 90 "$work/tiny.jpg"

headless=()
[[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
ours=$(TALVORA_BATCH=1 "${headless[@]}" "$bench" "$work/picture.jpg" "$work/picture.bmp" "$work/tiny.jpg" "$runs")
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$ours"; }

# The machine may be shared, so the JPEG goal compares processor time: ours per decode against djpeg's per
# run less its start-up (djpeg on an 8 x 8 file).
awk -v slot="$(value jpeg_slot_load_ms)" -v slotCpu="$(value jpeg_slot_load_cpu_ms)" \
    -v decode="$(value jpeg_decode_ms)" -v decodeCpu="$(value jpeg_decode_cpu_ms)" \
    -v bmp="$(value bmp_load_ms)" -v bmpCpu="$(value bmp_load_cpu_ms)" \
    -v djpeg="$(value djpeg_cpu_ms)" -v startup="$(value djpeg_startup_cpu_ms)" -v runs="$runs" 'BEGIN {
  net = djpeg - startup; if (net <= 0) net = djpeg
  printf "median of %d runs per picture (wall / processor time)\n", runs
  printf "  512x512 JPEG into a texture slot (decode + mipmaps): %8.3f / %8.3f ms\n", slot, slotCpu
  printf "  512x512 JPEG decode (LoadJpeg):                       %8.3f / %8.3f ms\n", decode, decodeCpu
  printf "  256x256 BMP (LoadBmpImage):                           %8.3f / %8.3f ms\n", bmp, bmpCpu
  printf "  djpeg, processor time per run: %.3f ms, of which start-up %.3f ms, decode %.3f ms\n", djpeg, startup, net
  printf "  LoadJpeg / djpeg decode: %.2fx (goal: at most 1.5x) %s\n", decodeCpu / net, (decodeCpu <= 1.5 * net) ? "OK" : "SLOW"
}'
