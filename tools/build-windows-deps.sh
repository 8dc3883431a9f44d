#!/usr/bin/env bash
# Builds SDL2, FreeType and Dear ImGui for the Windows cross build from the
# Debian source packages that tools/install-deps.sh fetched into
# build-win-deps/src, and installs them into build-win-deps/prefix, where the
# windowed cross build finds them through CMAKE_PREFIX_PATH under the names
# vcpkg gives them on Windows (SDL2::SDL2, Freetype::Freetype, imgui::imgui
# with its FreeType font builder). Done once: a complete prefix is kept while
# it was built by the same recipe from the same sources, and made anew when
# either changed. Usage: tools/build-windows-deps.sh [JOBS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build-win-deps"
prefix="$deps/prefix"
jobs="${1:-$(nproc)}"

sdl_src=$(find "$deps/src/libsdl2" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' 2>/dev/null | head -n 1)
freetype_src=$(find "$deps/src/freetype" -mindepth 1 -maxdepth 1 -type d -name 'freetype-*' 2>/dev/null | head -n 1)
imgui_src=$(find "$deps/src/imgui" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*' 2>/dev/null | head -n 1)
if [ -z "$sdl_src" ] || [ -z "$freetype_src" ] || [ -z "$imgui_src" ]; then
  echo "The SDL2, FreeType and imgui source packages are missing from $deps/src (run tools/install-deps.sh)"
  exit 1
fi

# The recipe: this script, the imgui project and the toolchain, and the
# source packages' versions. A prefix marked complete by another recipe (an
# older one without FreeType, say) is rebuilt.
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
recipe=$({
  cat "${BASH_SOURCE[0]}" "$toolchain"
  find "$root/cmake/windows-deps" -type f | LC_ALL=C sort | xargs cat
  basename "$sdl_src"
  basename "$freetype_src"
  basename "$imgui_src"
} | sha256sum | cut -d' ' -f1)
[ "$(cat "$prefix/.complete" 2>/dev/null)" = "$recipe" ] && exit 0

echo "-- Building SDL2, FreeType and Dear ImGui for Windows into $prefix"
rm -rf "$prefix" "$deps/sdl2" "$deps/freetype" "$deps/imgui"
cmake -S "$sdl_src" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$deps/sdl2.log" 2>&1 ||
  { tail -n 40 "$deps/sdl2.log"; exit 1; }
cmake --build "$deps/sdl2" -j "$jobs" >>"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log"; exit 1; }
cmake --install "$deps/sdl2" >>"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log"; exit 1; }

# FreeType alone: the fonts are TrueType files, so none of its optional
# libraries (zlib, bzip2, PNG, HarfBuzz, Brotli) is needed, nor looked for.
cmake -S "$freetype_src" -B "$deps/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >"$deps/freetype.log" 2>&1 ||
  { tail -n 40 "$deps/freetype.log"; exit 1; }
cmake --build "$deps/freetype" -j "$jobs" >>"$deps/freetype.log" 2>&1 || { tail -n 40 "$deps/freetype.log"; exit 1; }
cmake --install "$deps/freetype" >>"$deps/freetype.log" 2>&1 || { tail -n 40 "$deps/freetype.log"; exit 1; }

cmake -S "$root/cmake/windows-deps/imgui" -B "$deps/imgui" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DIMGUI_SOURCE_DIR="$imgui_src" >"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
cmake --build "$deps/imgui" -j "$jobs" >>"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
cmake --install "$deps/imgui" >>"$deps/imgui.log" 2>&1 || { tail -n 40 "$deps/imgui.log"; exit 1; }
echo "$recipe" >"$prefix/.complete"
