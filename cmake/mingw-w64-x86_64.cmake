# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The posix thread model is the one whose libstdc++ has std::mutex, std::call_once and
# std::thread (GCC 12's win32 model has none of them); GoogleTest and anything else that takes
# <mutex> build only with it. Its thread library, winpthread, is linked in like the C++
# runtime, so the executables need only DLLs that Windows itself has.
#
# Executables built here are run through tools/wine-run (Wine, prefix in the build directory):
# CTest, gtest_discover_tests and try_run use it as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVU_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVU_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVU_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVU_MINGW_TRIPLET}-windres)

# Headers and libraries of the target only; programs (code generators, wine) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVU_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: libstdc++, libgcc and winpthread go into the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(TAVU_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVU_WINE_RUN})
