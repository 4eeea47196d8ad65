# What both Windows toolchain files share; they set BRENK_MINGW_TRIPLE first.
# The compilers of the "win32" thread model are preferred: the engine makes
# its threads and locks through its own platform layer and needs no POSIX
# thread emulation library.
set(CMAKE_SYSTEM_NAME Windows)
find_program(BRENK_MINGW_CC NAMES ${BRENK_MINGW_TRIPLE}-gcc-win32 ${BRENK_MINGW_TRIPLE}-gcc REQUIRED)
find_program(BRENK_MINGW_CXX NAMES ${BRENK_MINGW_TRIPLE}-g++-win32 ${BRENK_MINGW_TRIPLE}-g++ REQUIRED)
set(CMAKE_C_COMPILER ${BRENK_MINGW_CC})
set(CMAKE_CXX_COMPILER ${BRENK_MINGW_CXX})
set(CMAKE_FIND_ROOT_PATH /usr/${BRENK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
