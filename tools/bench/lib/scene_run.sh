# Sourced by the scene benches. scene_run NAME TARGET TEST_FOLDER BUILD: builds the bench program TARGET
# (tests/TEST_FOLDER/TARGET in BUILD) and runs it once on the forged content, under a virtual X server when
# there is no display. Leaves bench (the program), content (its argument) and report (its "name value"
# lines); field KEY then reads one value of the report.
scene_run() {
  local name=$1 target=$2 folder=$3 build
  build=$(realpath "$4")
  cmake --build "$build" --target "$target" >/dev/null
  bench=$build/tests/$folder/$target
  content=$build/content
  [[ -d $content/Data ]] || { echo "$name: $content/Data is missing; build the content first" >&2; exit 1; }
  local screen=()
  [[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")
  report=$("${screen[@]}" "$bench" "$content")
}

field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
