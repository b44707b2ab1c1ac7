#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with. Idempotent: installs only
# what is missing. As root it installs; otherwise it prints the one command to run and stops.
#   tools/install-deps.sh [PACKAGE...]   with names: only those (for a make target that alone needs them)
set -euo pipefail

packages=("$@")
[[ $# -gt 0 ]] || packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libegl-dev libegl-mesa0 libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri mesa-utils
  libmpg123-dev libxmp-dev libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev libfreetype-dev libmp3lame-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev nlohmann-json3-dev
  fonts-dejavu-core libgtest-dev libgmock-dev
  xvfb xauth x11-utils xdotool imagemagick unar libjpeg-turbo-progs mpg123 lame sox ffmpeg libxml2-utils time
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run this once, then try again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
