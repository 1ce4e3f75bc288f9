# Builds for 64-bit Windows with Debian's MinGW-w64 cross compiler (the posix
# threads flavour, which std::thread and Qt need). Used for Qt and ICU's
# Windows build (scripts/windows.sh) and for the program's.
# The folders holding what was built for Windows are given as
# CMAKE_FIND_ROOT_PATH on the command line; only those and the MinGW
# runtime are searched for libraries, headers and CMake packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ENERGY_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ENERGY_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ENERGY_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ENERGY_MINGW_TRIPLET}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ENERGY_MINGW_TRIPLET})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
