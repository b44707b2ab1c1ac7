#!/usr/bin/env bash
# Opens the benchmark results in a real browser and a real spreadsheet program.
#   tools/check-results.sh BUILD_DIR [RESULTS_DIR]
# Without RESULTS_DIR it writes two sample runs with the build's results_sample (every scene at 100 fps,
# then a run with a scene left out, one cut short and markup in its name) and checks the sheet's cells
# exactly; with RESULTS_DIR (for example build/dist after `make run`) it checks the shape of what is there.
# Leaves page.png (headless Chromium screenshot, also as page.jpg) and results.csv (LibreOffice's
# conversion of the sheet) in BUILD_DIR/check-results/ to be looked at.
set -euo pipefail

build=$(realpath "${1:?usage: check-results.sh BUILD_DIR [RESULTS_DIR]}")
results=${2:-}
out="$build/check-results"
here=$(cd "$(dirname "$0")/.." && pwd)

# The browser and the spreadsheet are large, so only this check installs them.
packages=(chromium libreoffice-calc-nogui)
missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

headless=()
[[ -n "${DISPLAY:-}" ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")

rm -rf "$out"
mkdir -p "$out/files"
if [[ -z "$results" ]]; then
  cmake --build "$build" --target results_sample -j 2 >/dev/null
  (cd "$out/files" && TALVORA_BATCH=1 "${headless[@]}" "$build/tests/bench_results/results_sample" >/dev/null)
else
  cp "$results/results.htm" "$results/results.xls" "$out/files/"
fi
# The page links its pictures from img/ beside it, as in the installation folder.
[[ -d "$build/dist/img" ]] && cp -r "$build/dist/img" "$out/files/"

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$profile/chromium" --window-size=900,800 \
  --screenshot="$out/page.png" "file://$out/files/results.htm" >/dev/null 2>&1
[[ -s "$out/page.png" ]] || { echo "check-results: Chromium made no screenshot" >&2; exit 1; }
convert "$out/page.png" -quality 92 "$out/page.jpg"

soffice -env:UserInstallation="file://$profile/libreoffice" --headless --convert-to csv \
  --outdir "$out" "$out/files/results.xls" >/dev/null 2>&1
csv="$out/results.csv"
[[ -s "$csv" ]] || { echo "check-results: LibreOffice did not convert the sheet" >&2; exit 1; }

fail() { echo "check-results: $*" >&2; echo "--- $csv" >&2; cat "$csv" >&2; exit 1; }
has_row() { grep -qxF -- "$1" "$csv" || fail "the sheet has no row: $1"; }

if [[ -z "$results" ]]; then
  has_row "4807 - ZEDAZEVIRADU,,Fillrate,,,CPU,,,Polygon,,,VRAM,,"
  has_row ",,Scene 1,Scene 9,Scene 12,Scene 2,Scene 7,Scene 8,Scene 3,Scene 5,Scene 6,Scene 4,Scene 10,Scene 11"
  has_row "1024x768@32,MIN,100,100,100,100,100,100,100,100,100,100,100,100"
  has_row "7/17/2003,AVG,100,100,100,100,100,100,100,100,100,100,100,100"
  has_row "09:05:00,MAX,100,100,100,100,100,100,100,100,100,100,100,100"
  has_row "SUMMARIES,,3363,,,5000,,,3981,,,4386,,"
  has_row "<b>Second</b> run & 100% done,,,,,,,,,,,,,"
  has_row "7/17/2003,AVG,50,450,600,n/a,350,400,Abort,250,300,200,500,550"
  has_row "10:00:30,MAX,200,280,310,n/a,260,270,220,240,250,230,290,300"
  # Oldest run first.
  first=$(grep -n '^4807 - ' "$csv" | cut -d: -f1)
  second=$(grep -n '^8749 - ' "$csv" | cut -d: -f1)
  [[ -n "$first" && -n "$second" && "$first" -lt "$second" ]] || fail "runs are not in the order they happened"
else
  cell='([0-9]+|n/a|Abort)'
  for label in MIN AVG MAX; do
    grep -qE "^[^,]*,$label(,$cell){12}\$" "$csv" || fail "no $label row with twelve scene cells"
  done
  grep -qE '^SUMMARIES,,([0-9]+|n/a),,,([0-9]+|n/a),,,([0-9]+|n/a),,,([0-9]+|n/a),,$' "$csv" \
    || fail "no SUMMARIES row with four category cells"
fi

echo "check-results: the sheet's cells are right ($csv)"
echo "check-results: look at the page: $out/page.jpg"
