#!/usr/bin/env bash
# Builds SDL2 and Dear ImGui for the Windows cross build from the Debian source
# packages that tools/install-deps.sh fetched into build-win-deps/src, and
# installs them into build-win-deps/prefix, where the windowed cross build
# finds them through CMAKE_PREFIX_PATH under the names vcpkg gives them on
# Windows (SDL2::SDL2, imgui::imgui). Done once: a prefix that is complete is
# kept. Usage: tools/build-windows-deps.sh [JOBS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build-win-deps"
prefix="$deps/prefix"
jobs="${1:-$(nproc)}"
[ -f "$prefix/.complete" ] && exit 0

sdl_src=$(find "$deps/src/libsdl2" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
imgui_src=$(find "$deps/src/imgui" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*' | head -n 1)
if [ -z "$sdl_src" ] || [ -z "$imgui_src" ]; then
  echo "The SDL2 and imgui source packages are missing from $deps/src (run tools/install-deps.sh)"
  exit 1
fi

echo "-- Building SDL2 and Dear ImGui for Windows into $prefix"
rm -rf "$prefix" "$deps/sdl2" "$deps/imgui"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cmake -S "$sdl_src" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$deps/sdl2.log" 2>&1 ||
  { tail -n 40 "$deps/sdl2.log"; exit 1; }
cmake --build "$deps/sdl2" -j "$jobs" >>"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log"; exit 1; }
cmake --install "$deps/sdl2" >>"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log"; exit 1; }

cmake -S "$root/cmake/windows-deps/imgui" -B "$deps/imgui" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DIMGUI_SOURCE_DIR="$imgui_src" >"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
cmake --build "$deps/imgui" -j "$jobs" >>"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
cmake --install "$deps/imgui" >>"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
touch "$prefix/.complete"
