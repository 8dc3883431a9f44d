#!/usr/bin/env bash
# Installs what is missing, then runs five stages, each stopping the run when it fails:
#  1. Formatting: every source as .clang-format lays it out;
#  2. Linux build with sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer
#     (build-test/), every test through ctest, GUI tests under Xvfb, and the
#     benchmarks built but not run;
#  3. Naming check: clang-tidy's naming rules over src/ (the Win32 files too);
#  4. Fuzz targets: the libFuzzer targets (clang, build-fuzz/), each for a short
#     bounded run;
#  5. Windows build under Wine: the cross build of the windowed program and
#     its tests (build-win/, SDL2 and Dear ImGui built once from Debian's
#     source packages in build-win-deps/), run under Wine on a private display
#     with openbox, the program's screenshots compared with the Linux build's.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== Formatting"
# Every source as .clang-format lays it out; the generated case-mapping table
# is left as its generator writes it.
git ls-files -z '*.cpp' '*.h' '*.c' | grep -zv '^src/base/casemap_table.cpp$' |
  xargs -0 clang-format --dry-run -Werror

echo "== Linux build with sanitizers"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINGWICK_SANITIZE=ON -DPINGWICK_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
(cd build-test && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs")

echo "== Naming check"
# The one naming style of .clang-tidy, read through the Linux build's compile
# database (the Win32 files are checked in the Windows stage, through the
# cross build's), with the headers under src/; any finding fails the run.
# Clang's count of the warnings it suppressed in headers is left out.
git ls-files -z 'src/*.cpp' | grep -zv 'casemap_table\|_win32' |
  xargs -0 -n 6 -P "$jobs" clang-tidy -p build-test --quiet --header-filter="^$PWD/src/" \
    --extra-arg=-Wno-unknown-warning-option 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }

echo "== Fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPINGWICK_HEADLESS=ON -DPINGWICK_TESTS=OFF -DPINGWICK_BENCH=OFF -DPINGWICK_FUZZ=ON \
  -DPINGWICK_SANITIZE=ON -DPINGWICK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
for target in build-fuzz/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "-- $name"
  "$target" -runs=300000 -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1 || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
done

echo "== Windows build under Wine"
win_start=$SECONDS
# The windowed program with SDL2 and Dear ImGui built once from Debian's
# source packages (tools/install-deps.sh fetched them), its headless and
# window tests; all of it run under Wine by tests/app_wine_test.sh.
./tools/build-windows-deps.sh "$jobs"
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$PWD/build-win-deps/prefix" \
  -DPINGWICK_HEADLESS=OFF -DPINGWICK_BENCH=OFF -DPINGWICK_WERROR=ON >/dev/null
cmake --build build-win -j "$jobs"
# The naming check over the Win32 files, read through the cross build's
# compile database as clang for mingw-w64 with GCC's C++ headers.
mingw_gcc=$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name | xargs dirname)
git ls-files -z 'src/*_win32.cpp' |
  xargs -0 -n 6 -P "$jobs" clang-tidy -p build-win --quiet --header-filter="^$PWD/src/" \
    --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-Wno-unknown-warning-option \
    --extra-arg=-isystem"$mingw_gcc/include/c++" --extra-arg=-isystem"$mingw_gcc/include/c++/x86_64-w64-mingw32" 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
# A private prefix in the build folder, made once and never interactive: no
# Mono or Gecko installers (the DLL overrides), no display needed, no output
# from Wine itself. A prefix whose set-up was cut short is made anew.
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/.pingwick-ready" ]; then
  rm -rf "$WINEPREFIX"
  timeout 600 wineboot --init >/dev/null 2>&1 || true
  timeout 120 wineserver -w || true
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot could not make a Wine prefix in $WINEPREFIX"; exit 1; }
  touch "$WINEPREFIX/.pingwick-ready"
fi
# Its own display and window manager, its screenshots compared with the
# Linux build's.
timeout 2400 tests/app_wine_test.sh build-win build-test/pingwick build-test/tests ||
  { echo "Windows tests under Wine failed"; exit 1; }
echo "-- Windows stage took $((SECONDS - win_start)) s"
echo "All tests passed."
