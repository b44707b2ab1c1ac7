# Sourced by the benches that run the whole program. benchmark_home NAME BUILD: sets `program` to BUILD's
# talvora, `work` to a temporary install folder holding links to its data packs (removed at exit) and
# `headless` to the virtual X server wrapper when there is no display and `offscreen` to the wrapper that
# draws off-screen (no display at all, as `make run` draws without one); fails when the program is not built.
# unpack_data: unpacks the data packs into $work/Data and keeps them (-i), so that the measured runs (-n) all
# start alike; the run ends at INTRO's first frame, not after a whole benchmark.
# page_averages: the twelve averages (the AVG row) of the newest run on $work/results.htm.
benchmark_home() {
  local dist
  dist=$(cd "$2" && pwd)/dist
  program=$dist/talvora
  [[ -x $program ]] || { echo "$1: $program is not built"; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  ln -s "$dist/data.pk1" "$dist/data.pk2" "$work/"
  headless=()
  [[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
  offscreen=(env -u DISPLAY -u WAYLAND_DISPLAY)
}

unpack_data() {
  TALVORA_HOME=$work TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy TALVORA_CAPTURE_DIR=$work/unpack-capture \
    TALVORA_CAPTURE_MOMENTS=-1:0 TALVORA_CAPTURE_END=1 \
    "${headless[@]}" "$program" -i -r 640x480@32 -f 0 -g 128 -s 1 -d 0 -n unpack >/dev/null 2>&1 || true
  rm -rf "$work/unpack-capture"
  [[ -d $work/Data ]] || { echo "$(basename "$0" .sh): the data packs could not be unpacked"; exit 1; }
}

page_averages() {
  python3 - "$work/results.htm" <<'PY'
import re, sys
page = open(sys.argv[1], encoding="latin-1").read()
block = page[page.find("<!--end-->"):]
row = block[block.find(">AVG<"):]
print(" ".join(re.findall(r"<span class=h3>([^<]*)</span></div>", row)[:12]))
PY
}
