#!/usr/bin/env bash
# Installs the Debian packages Pingwick builds, tests and runs with, if any are
# missing. Used by run.sh and test.sh; safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libimgui-dev libstb-dev nlohmann-json3-dev libfmt-dev
  unicode-data fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev libmspack-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth x11-utils openbox xdotool x11-apps zenity libx11-dev libxext-dev
  xdg-utils
  g++-mingw-w64-x86-64 wine wine64
)
if [ "${1:-}" = "--runtime" ]; then
  # run.sh needs only what builds and starts the program (no tests, no benchmarks);
  # X11 and its shape extension cut pop-ups to their drawing, xdg-open opens files, zenity shows the file dialogs.
  packages=(cmake ninja-build g++ pkg-config libsdl2-dev libimgui-dev libstb-dev nlohmann-json3-dev
            libfmt-dev libx11-dev libxext-dev fonts-dejavu-core xdg-utils zenity)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
