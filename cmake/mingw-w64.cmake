# Cross-building for 64-bit Windows with Debian's MinGW-w64 (GCC, the POSIX
# thread model, as C++20's threads need).  Used by scripts/windows, and by
# scripts/proj-windows for PROJ and what it needs:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELORIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELORIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_MINGW}-windres)
# VELORIN_MINGW_PREFIJOS: more prefixes of Windows libraries (the PROJ,
# SQLite and libtiff that scripts/proj-windows builds with this file).
set(CMAKE_FIND_ROOT_PATH /usr/${VELORIN_MINGW} ${VELORIN_MINGW_PREFIJOS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELORIN_MINGW_PREFIJOS)
# Programs of the build machine; libraries and headers of Windows' only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_RC_FLAGS_INIT "--codepage=65001")
# -O2 as on Linux: GCC 12 warns, wrongly, of uninitialised strings in the
# forms at -O3.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
