# Sourced by the benches that run the whole program. benchmark_home NAME BUILD: sets `program` to BUILD's
# talvora, `work` to a temporary install folder holding links to its data packs (removed at exit) and
# `headless` to the virtual X server wrapper when there is no display; fails when the program is not built.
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
