# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model). Used by the
# windows preset and by scripts/windows-deps.sh for the libraries it cross-compiles.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTOREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTOREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTOREL_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VANTOREL_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${VANTOREL_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# The libraries cross-compiled from Debian's sources live in the build tree (see
# scripts/windows-deps.sh); zlib comes from libz-mingw-w64-dev.
get_filename_component(VANTOREL_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix"
                       ABSOLUTE)
set(VANTOREL_MINGW_SYSROOT /usr/${VANTOREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${VANTOREL_WINDOWS_DEPS} ${VANTOREL_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static archives only: the module must import nothing but system DLLs, so zlib's import library
# (libz.dll.a) must never be picked.
set(ZLIB_INCLUDE_DIR ${VANTOREL_MINGW_SYSROOT}/include CACHE PATH "")
set(ZLIB_LIBRARY ${VANTOREL_MINGW_SYSROOT}/lib/libz.a CACHE FILEPATH "")

# pkg-config must see the cross-compiled packages, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${VANTOREL_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# libgcc, libstdc++ and winpthread linked in, so that nothing but system DLLs is imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
