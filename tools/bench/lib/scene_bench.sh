# Sourced by the scene benches. run_scene_bench NAME BUILD TEST_FOLDER TARGET: builds the scene's timing
# program TARGET (in BUILD/tests/TEST_FOLDER), runs it on the forged content, under Xvfb when there is no
# display, and keeps what it printed ("name value" lines) in $report, the program in $bench and the content
# folder in $content. field KEY prints the value of one line.
run_scene_bench() {
  local name=$1 build=$2 folder=$3 target=$4
  cmake --build "$build" --target "$target" >/dev/null
  bench=$build/tests/$folder/$target
  content=$build/content
  [[ -d $content/Data ]] || { echo "$name: $content/Data is missing; build the content first" >&2; exit 1; }
  local screen=()
  [[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")
  report=$("${screen[@]}" "$bench" "$content")
}

field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$report"; }
