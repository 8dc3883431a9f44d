#!/usr/bin/env bash
# Installs the Debian packages Pingwick builds, tests and runs with, if any are
# missing. Used by run.sh and test.sh; safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libimgui-dev libfreetype-dev libstb-dev nlohmann-json3-dev libfmt-dev
  unicode-data fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev libmspack-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth x11-utils openbox xdotool x11-apps zenity libx11-dev libxext-dev
  xdg-utils
  g++-mingw-w64-x86-64 wine wine64 dpkg-dev
)
if [ "${1:-}" = "--runtime" ]; then
  # run.sh needs only what builds and starts the program (no tests, no benchmarks);
  # X11 and its shape extension cut pop-ups to their drawing, xdg-open opens files, zenity shows the file dialogs.
  packages=(cmake ninja-build g++ pkg-config libsdl2-dev libimgui-dev libfreetype-dev libstb-dev nlohmann-json3-dev
            libfmt-dev libx11-dev libxext-dev fonts-dejavu-core xdg-utils zenity)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = "--runtime" ] && exit 0

# The windowed Windows program needs SDL2, FreeType and Dear ImGui built with
# mingw-w64, which Debian ships only as source packages: they are fetched once into
# build-win-deps/src, and tools/build-windows-deps.sh builds them from there.
source_dir="$(cd "$(dirname "$0")/.." && pwd)/build-win-deps/src"
windows_sources=(libsdl2 freetype imgui)
fetch=()
for p in "${windows_sources[@]}"; do
  [ -f "$source_dir/$p.fetched" ] || fetch+=("$p")
done
[ ${#fetch[@]} -eq 0 ] && exit 0

# apt-get source reads deb-src entries: when the machine has none, the
# machine's own Debian entries are repeated with that type.
apt_files=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && apt_files+=("$f")
done
if ! grep -qsE '^[[:space:]]*(deb-src|Types:.*deb-src)' "${apt_files[@]}"; then
  echo "Adding deb-src entries made from the machine's Debian entries"
  entries=$(mktemp)
  for f in "${apt_files[@]}"; do
    case "$f" in
      *.sources)
        # deb822 stanzas: those of type deb with a Debian keyring, as deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$entries" ;;
      *)
        # One-line entries: "deb URI SUITE COMPONENTS" as "deb-src ...".
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' "$f" >>"$entries.list" ;;
    esac
  done
  [ -s "$entries" ] && "${sudo_cmd[@]}" install -m 644 "$entries" /etc/apt/sources.list.d/pingwick-src.sources
  [ -s "$entries.list" ] && "${sudo_cmd[@]}" install -m 644 "$entries.list" /etc/apt/sources.list.d/pingwick-src.list
  rm -f "$entries" "$entries.list"
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$source_dir"
for p in "${fetch[@]}"; do
  echo "Fetching the Debian source package $p"
  rm -rf "${source_dir:?}/$p"
  mkdir -p "$source_dir/$p"
  (cd "$source_dir/$p" && apt-get source -qq "$p" >/dev/null)
  touch "$source_dir/$p.fetched"
done
