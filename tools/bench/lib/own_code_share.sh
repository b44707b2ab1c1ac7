# Sourced by the scene benches. own_code_share NAME PROGRAM ARGS...: runs PROGRAM under perf and prints which
# share of the sampled processor time went to our own code, that is to PROGRAM's own object file (the engine
# library is linked into it statically), against the GL driver, Mesa's compiled shaders, the kernel and the
# system libraries. The goal is under 5%. Prints why instead when perf cannot sample.
own_code_share() {
  local name=$1 program=$2
  shift 2
  if ! command -v perf >/dev/null; then
    echo "$name: perf is not installed; our code's share not measured"
    return 0
  fi
  local samples
  samples=$(mktemp)
  local display=()
  [[ -n ${DISPLAY:-} ]] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  if ! "${display[@]}" perf record -q -F 499 -o "$samples" -- "$program" "$@" >/dev/null 2>&1; then
    rm -f "$samples"
    echo "$name: perf could not sample (kernel.perf_event_paranoid?); our code's share not measured"
    return 0
  fi
  local share
  share=$(perf report -i "$samples" --sort dso --stdio 2>/dev/null |
          awk -v own="$(basename "$program")" '$1 ~ /%$/ && $2 == own { sum += $1 + 0 } END { printf "%.2f", sum }')
  rm -f "$samples"
  local verdict=met
  awk -v s="$share" 'BEGIN { exit !(s >= 5) }' && verdict=MISSED
  echo "$name: our own code $share% of the sampled processor time (goal under 5%): $verdict"
}
