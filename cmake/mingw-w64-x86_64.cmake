# Cross compiles for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Test programs built here run under Wine when it is installed.
find_program(PINGWICK_WINE wine)
if(PINGWICK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PINGWICK_WINE}")
endif()
# Libraries built for Windows into a prefix (tools/build-windows-deps.sh) are
# found there as well as in mingw-w64's own root.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
# Wine and a bare Windows have no libstdc++, libgcc or winpthread DLLs: every
# program is linked statically and imports only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
