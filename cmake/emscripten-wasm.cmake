# Building for the browser with Debian's emscripten (tools/build-browser.sh): its own platform file,
# and TESSVIK_BROWSER_PREFIX holding what the build script compiled for wasm from Debian's sources
# (expat, zlib, minizip) and the header-only CLI11; nothing of the Linux system is searched.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${TESSVIK_BROWSER_PREFIX})
# The compiler checks read this file again without the prefix; they must not undo it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSVIK_BROWSER_PREFIX)
if(TESSVIK_BROWSER_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${TESSVIK_BROWSER_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
# The converter reports its errors by exceptions, which emscripten leaves off unless both the
# compiler and the linker are told.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# emcc's link step runs JavaScript tools that need Debian's node modules (acorn), which the
# installed node does not search by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# The link optimises too (binaryen's passes over the wasm, the JavaScript minified): without it
# the program is a third larger and slower.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O3")
