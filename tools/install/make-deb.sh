#!/usr/bin/env bash
# Builds the Debian package with CPack from a finished build and checks it with lintian.
#   tools/install/make-deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: make-deb.sh BUILD_DIR}")
here=$(cd "$(dirname "$0")/../.." && pwd)

bash "$here/tools/install-deps.sh" lintian
rm -f "$build"/package/talvora_*.deb
(cd "$build" && cpack --config CPackConfig.cmake)
deb=$(ls "$build"/package/talvora_*.deb)
echo "lintian $deb"
# Errors fail the target; warnings are shown for reading.
lintian --fail-on error --info "$deb"
echo "$deb"
