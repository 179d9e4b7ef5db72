# Cross-compiles qmview.exe for 64-bit Windows with MinGW-w64 from a Linux
# machine (Debian: apt-get install g++-mingw-w64-x86-64).
#
#   cmake --preset windows-cross && cmake --build --preset windows-cross
#
# The posix-thread variant of the compiler is taken where it exists: it has
# the whole C++20 thread library, and with the static runtime (see
# CMakeLists.txt) it adds no DLL to ship. Where Wine is installed it serves
# as the emulator, so the tests of a cross build run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QMVIEW_MINGW_PREFIX x86_64-w64-mingw32)
find_program(QMVIEW_MINGW_CXX NAMES ${QMVIEW_MINGW_PREFIX}-g++-posix ${QMVIEW_MINGW_PREFIX}-g++)
find_program(QMVIEW_MINGW_CC NAMES ${QMVIEW_MINGW_PREFIX}-gcc-posix ${QMVIEW_MINGW_PREFIX}-gcc)
if(NOT QMVIEW_MINGW_CXX OR NOT QMVIEW_MINGW_CC)
  message(FATAL_ERROR "The MinGW-w64 cross compiler is missing: apt-get install g++-mingw-w64-x86-64")
endif()
set(CMAKE_CXX_COMPILER ${QMVIEW_MINGW_CXX})
# GoogleTest, built from source for the tests, also wants a C compiler.
set(CMAKE_C_COMPILER ${QMVIEW_MINGW_CC})
set(CMAKE_RC_COMPILER ${QMVIEW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QMVIEW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QMVIEW_WINE NAMES wine wine64)
if(QMVIEW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QMVIEW_WINE})
endif()
