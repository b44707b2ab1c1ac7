# Sourced by the scene benches. run_scene_bench NAME BUILD: builds NAME_bench in the build folder BUILD,
# runs it on the forged content (under a virtual X server when there is no display) and keeps its
# "key value" report, whose values report_field KEY then prints. Says why and fails when the content is
# missing or the program fails.
run_scene_bench() {
  local name=$1 build
  build=$(realpath "$2")
  cmake --build "$build" --target "${name}_bench" >/dev/null
  scene_bench_program=$build/tests/scenes_$name/${name}_bench
  scene_bench_content=$build/content
  if [[ ! -d $scene_bench_content/Data ]]; then
    echo "$name: $scene_bench_content/Data is missing; build the content first" >&2
    return 1
  fi
  local display=()
  [[ -n ${DISPLAY:-} ]] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  scene_bench_report=$("${display[@]}" "$scene_bench_program" "$scene_bench_content")
}

report_field() { awk -v key="$1" '$1 == key { print $2 }' <<<"$scene_bench_report"; }
