# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model).
# The runtime (libgcc, libstdc++, winpthread) is linked statically, so every
# .exe runs on its own. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SW_MINGW_TRIPLET}-windres)

# Libraries and packages only from the MinGW tree (and what the build itself
# makes); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest and test discovery start the .exe files through Wine.
find_program(SW_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SW_WINE})
