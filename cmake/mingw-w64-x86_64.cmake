# Cross-building the Windows converter on Debian with mingw-w64 (tools/build-windows.sh).
# The posix thread model: the C++ runtime's threads and clocks (std::this_thread, used while the
# settings lock is waited for) are complete there, and everything is linked statically anyway.
# TESSVIK_WINDOWS_PREFIX holds what the build script compiled from Debian's sources (expat,
# minizip) and the header-only CLI11; nothing of the Linux system is searched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_triplet} ${TESSVIK_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the Windows libraries; with -static at the link, "-lz" is the static zlib
# rather than its DLL import library.
# The compiler checks read this file again without the prefix; they must not undo it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSVIK_WINDOWS_PREFIX)
if(TESSVIK_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${TESSVIK_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${_triplet}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# Static libraries only: zlib's DLL import library is never chosen.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
