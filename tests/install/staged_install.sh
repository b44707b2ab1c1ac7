#!/usr/bin/env bash
# Stages `cmake --install BUILD_DIR --prefix /usr` in a temporary DESTDIR and runs what it installed from an
# empty folder with a fresh HOME: a two-scene benchmark on the fixed-step clock and talvora-setup. Every file
# they write must land in ~/.local/share/talvora, none in the folder they ran from or in the installation.
#   tests/install/staged_install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: staged_install.sh BUILD_DIR}")
scratch=$(mktemp -d /tmp/talvora-staged-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
bin=$stage/usr/bin
share=$stage/usr/share/talvora
for file in bin/talvora bin/talvora-setup bin/talvora-validate bin/talvora-pack bin/talvora-record \
            share/talvora/data.pk1 share/talvora/data.pk2 share/talvora/img/back.jpg share/talvora/refs/manifest.txt \
            share/man/man1/talvora.1.gz share/man/man1/talvora-setup.1.gz share/applications/talvora.desktop \
            share/icons/hicolor/256x256/apps/talvora.png share/doc/talvora/copyright; do
  [[ -e $stage/usr/$file ]] || fail "the installation lacks $file"
done
installation_before=$(cd "$stage" && find . -printf '%p %s %T@\n' | sort)

export HOME=$scratch/home
unset TALVORA_HOME XDG_DATA_HOME
mkdir -p "$HOME" "$scratch/empty"
cd "$scratch/empty"
user=$HOME/.local/share/talvora

TALVORA_FRAME_MS=250 "$bin/talvora" -b -r 640x480@32 -f 0 -g 128 -s 1,2 -d 0 -n staged install \
  >"$scratch/benchmark.out" 2>&1 || fail "the benchmark exited with $?: $(cat "$scratch/benchmark.out")"
# Two scenes leave score categories empty, so the final score is 0; both scenes must have run.
for line in '^INTRO +[1-9]' '^WAVER +[1-9]' '^Final score: [0-9]+ '; do
  grep -Eq "$line" "$scratch/benchmark.out" || fail "no line $line: $(cat "$scratch/benchmark.out")"
done
for file in results.htm results.xls results.txt errlog.txt; do
  [[ -f $user/$file ]] || fail "$file is not in $user"
done
[[ ! -s $user/errlog.txt ]] || fail "OpenGL errors: $(head -3 "$user/errlog.txt")"
ls "$user"/runs/*/summary.json >/dev/null 2>&1 || fail "no run folder with its summary in $user/runs"
grep -q 'staged install' "$user/results.htm" || fail "the results page does not name the run"
[[ $(readlink "$user/img") == "$share/img" ]] || fail "img in $user is not a link to $share/img"
[[ ! -e $user/Data ]] || fail "the benchmark left its unpacked Data folder in $user"

"$bin/talvora-setup" write --mode 0 --benchmark on --scenes 1,4 --name "from setup" >/dev/null ||
  fail "talvora-setup write failed"
[[ -f $user/talvora11.cfg ]] || fail "talvora-setup did not write $user/talvora11.cfg"
"$bin/talvora-setup" | grep -q 'from setup' || fail "talvora-setup does not show the settings it wrote"

[[ -z $(ls -A "$scratch/empty") ]] || fail "files were written into the working folder: $(ls -A "$scratch/empty")"
[[ $(cd "$stage" && find . -printf '%p %s %T@\n' | sort) == "$installation_before" ]] ||
  fail "the installation changed while its programs ran"
echo "installed programs ran from an empty folder; their files are in ~/.local/share/talvora"
