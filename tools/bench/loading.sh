#!/usr/bin/env bash
# Loading screen: the slowest frame while the loading pack unpacks (goal: at most 50 ms, the largest entry
# included) and the time from program start to INTRO's first frame, in a 640 x 480 window, demo mode with
# music and effects (the late resources load the effect samples), silent audio driver.
# A small preloaded library stamps every buffer swap with the monotonic clock and the program's SceneState
# (found through the symbol table), so the measurement adds no hook to the program itself.
set -euo pipefail
build=${1:-build}
dist=$(cd "$build" && pwd)/dist
program=$dist/talvora
[[ -x $program ]] || { echo "loading: $program is not built"; exit 1; }
for pack in data.pk1 data.pk2; do
  [[ -f $dist/$pack ]] || { echo "loading: $dist/$pack is missing"; exit 1; }
done
offset=$(nm "$program" | awk '$3 == "SceneState" { print $1 }')
[[ -n $offset ]] || { echo "loading: SceneState not found in the symbol table"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/swapstamp.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;
static uintptr_t stateAddress;

static uint64_t Now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static int FirstObject(struct dl_phdr_info* info, size_t size, void* data) {
  *(uintptr_t*)data = info->dlpi_addr;  /* the program itself comes first */
  return 1;
}

__attribute__((constructor)) static void Start(void) {
  out = fopen(getenv("SWAPSTAMP_FILE"), "w");
  uintptr_t base = 0;
  dl_iterate_phdr(FirstObject, &base);
  stateAddress = base + strtoull(getenv("SWAPSTAMP_STATE_OFFSET"), NULL, 16);
  fprintf(out, "start %llu\n", (unsigned long long)Now());
}

__attribute__((destructor)) static void End(void) {
  fprintf(out, "end %llu\n", (unsigned long long)Now());
  fclose(out);
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  fprintf(out, "swap %llu %d\n", (unsigned long long)Now(), *(const int32_t*)stateAddress);
  real(window);
}
C
cc -O2 -shared -fPIC -o "$work/swapstamp.so" "$work/swapstamp.c" -ldl

home=$work/home
mkdir -p "$home"
ln -s "$dist/data.pk1" "$dist/data.pk2" "$home/"
headless=()
[[ -n ${DISPLAY:-} ]] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
SWAPSTAMP_FILE=$work/stamps.txt SWAPSTAMP_STATE_OFFSET=$offset LD_PRELOAD=$work/swapstamp.so \
  TALVORA_HOME=$home TALVORA_BATCH=1 SDL_AUDIODRIVER=dummy \
  "${headless[@]}" "$program" -d -r 640x480@32 -f 0 -g 128 -m 1 -f 1 -l 0 >/dev/null 2>"$work/stderr.txt" || true

python3 - "$work/stamps.txt" <<'PY'
import sys

start = end = None
swaps = []  # (ns, SceneState when the frame was swapped)
for line in open(sys.argv[1]):
    words = line.split()
    if words[0] == "start": start = int(words[1])
    elif words[0] == "end": end = int(words[1])
    else: swaps.append((int(words[1]), int(words[2])))

loading = [i for i, (_, state) in enumerate(swaps) if state == -3]
if not loading:
    sys.exit("loading: the run showed no loading-screen frame")
# A frame's time is from the swap before it to its own swap.
frames = [(swaps[i][0] - swaps[i - 1][0]) / 1e6 for i in loading if i > 0]
slowest = max(frames)
worst = sorted(frames)[-5:]
after = [t for t, state in swaps if state not in (-4, -3)]
# INTRO's first frame is swapped in the pass that ends the loading screen; if the run ended in that same pass
# (placeholder scenes that end at once), the end of the run stands in for it.
intro = after[0] if after else end
label = "first frame after the loading screen" if after else "end of the run (no frame after the loading screen)"
print(f"loading frames: {len(frames)}, median {sorted(frames)[len(frames) // 2]:.1f} ms, "
      f"slowest {slowest:.1f} ms (goal <= 50 ms: {'met' if slowest <= 50 else 'NOT met'})")
print(f"five slowest: {', '.join(f'{f:.1f}' for f in worst)} ms")
print(f"start to INTRO's first frame: {(intro - start) / 1e9:.2f} s ({label})")
PY
