#!/usr/bin/env bash
# Pack reader speed and memory.
#  - Extraction throughput of talvora-pack against unar on the same archives, median of 5 runs: the
#    compressed fixture Rar2.rar (extracted 20 times a run, it is small) and a 40 MB stored, encrypted pack.
#    Goal: at least 2x unar's throughput on both, judged by processor time (wall-clock time is shown too;
#    on a shared machine it mostly measures the other processes).
#  - Peak memory of extracting one entry, above the tool's own footprint (its peak RSS when it only lists):
#    goal at most the 1 MB window + the entry + 2 MB.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/../.." && pwd)
tool=$(cd "$build" && pwd)/dist/talvora-pack
fixtures=$here/tests/fixtures/rar
[[ -x $tool ]] || { echo "pack: $tool is not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src"
head -c $((40 * 1024 * 1024)) /dev/urandom > "$work/src/big.bin"
"$tool" create "$work/big.rar" -p vembrask -C "$work/src" big.bin

python3 - "$tool" "$work" "$fixtures/Rar2.rar" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time

tool, work, rar2 = sys.argv[1], sys.argv[2], sys.argv[3]
have_unar = shutil.which("unar") is not None

def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def throughput(make_cmd, repeats, unpacked_bytes):
    # Median over 5 runs of MB/s by wall-clock time and by the processor time the extractor used. The
    # machine is shared, so wall-clock time also measures the neighbours; processor time does not.
    wall, cpu = [], []
    for _ in range(5):
        out = os.path.join(work, "out")
        shutil.rmtree(out, ignore_errors=True)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        for i in range(repeats):
            run(make_cmd(os.path.join(out, str(i))))
        elapsed = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        wall.append(unpacked_bytes * repeats / elapsed / 1e6)
        cpu.append(unpacked_bytes * repeats / max(used, 1e-6) / 1e6)
    return statistics.median(wall), statistics.median(cpu)

cases = [
    ("Rar2.rar (compressed)", rar2, "", 20, 45056 + 40372 + 15498),
    ("40 MB stored, encrypted", os.path.join(work, "big.rar"), "vembrask", 1, 40 * 1024 * 1024),
]
ok = True
for label, archive, password, repeats, size in cases:
    ours = throughput(lambda o: [tool, "extract", archive, "-o", o] + (["-p", password] if password else []),
                      repeats, size)
    line = f"pack: {label}: ours {ours[0]:.1f} MB/s wall, {ours[1]:.1f} MB/s processor time"
    if have_unar:
        theirs = throughput(lambda o: ["unar", "-q", "-f", "-o", o] + (["-p", password] if password else [])
                            + [archive], repeats, size)
        ratio_wall, ratio_cpu = ours[0] / theirs[0], ours[1] / theirs[1]
        line += (f"; unar {theirs[0]:.1f} MB/s wall, {theirs[1]:.1f} MB/s processor time; ratio "
                 f"{ratio_wall:.1f}x wall, {ratio_cpu:.1f}x processor time (goal >= 2x by processor time) "
                 f"{'PASS' if ratio_cpu >= 2 else 'FAIL'}")
        ok &= ratio_cpu >= 2
    else:
        line += ", unar not installed: no comparison"
    print(line)

def peak_rss_kb(cmd):
    # Peak resident size of one child process, in kB, read from GNU time.
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(result.stderr.strip().splitlines()[-1])

for label, archive, entry, password, size, window in [
        ("one 40 MB stored, encrypted entry", os.path.join(work, "big.rar"), "big.bin", "vembrask",
         40 * 1024 * 1024, 0),
        ("one compressed entry (exe\\test.exe, 44 KB)", rar2, "exe\\test.exe", "", 45056, 1024 * 1024)]:
    base = peak_rss_kb([tool, "list", archive])
    args = [tool, "extract", archive, "-o", os.path.join(work, "mem"), entry] + (["-p", password] if password else [])
    peak = peak_rss_kb(args)
    extra = (peak - base) * 1024
    limit = 1024 * 1024 + size + 2 * 1024 * 1024
    verdict = "PASS" if extra <= limit else "FAIL"
    ok &= extra <= limit
    print(f"pack: peak memory, {label}: {extra / 1048576:.2f} MB above the tool's footprint "
          f"(limit 1 MB window + entry + 2 MB = {limit / 1048576:.2f} MB) {verdict}")
sys.exit(0 if ok else 1)
PY
