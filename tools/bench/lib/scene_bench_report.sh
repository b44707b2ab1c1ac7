# Sourced by the scene benches. scene_bench_report BUILD TARGET PROGRAM: builds the scene's timing program
# (target TARGET, at BUILD/PROGRAM), runs it on the build's forged content (under Xvfb when there is no
# display) and prints its "name value" lines. report_field KEY REPORT: the value of one of those lines.
scene_bench_report() {
  local build=$1 target=$2 program=$1/$3
  cmake --build "$build" --target "$target" >/dev/null
  [[ -d $build/content/Data ]] || { echo "$target: $build/content/Data is missing; build the content first" >&2; return 1; }
  local screen=()
  [[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x1024x24")
  "${screen[@]}" "$program" "$build/content"
}

report_field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$2"; }
