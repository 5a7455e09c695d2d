# Debian's hardening flags (fortify, stack protector, format checks, full RELRO and BIND_NOW), as
# dpkg-buildflags gives them, for the optimised builds: the Debian package is made from this very
# build by cpack, so the programs it ships carry them. The main build takes them rather than a
# second build made only for the package: that would compile both programs once more in every test
# run. Debug builds, sanitizer builds and the fuzz build stay as they are: fortify needs
# optimisation and gets in the way of the sanitizers' own checks.
#
# Included before any target is defined, so that every object of the programs, their libraries
# included, gets the flags.

# The Windows build (cmake/mingw-w64-x86_64.cmake) takes its own link options. In the browser build
# the stack protector has no guard to link against (wasm has no such attack surface either).
if(TESSVIK_SANITIZE OR TESSVIK_FUZZ OR WIN32 OR EMSCRIPTEN)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  return()
endif()

# hardening=+all adds BIND_NOW to Debian's defaults; run from the source folder so that the
# file-prefix map makes the paths recorded in the binaries relative to it.
function(_tessvik_buildflags var name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(flags "")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${var} ${flags} PARENT_SCOPE)
endfunction()

_tessvik_buildflags(_cppflags CPPFLAGS)
_tessvik_buildflags(_cflags CFLAGS)
_tessvik_buildflags(_cxxflags CXXFLAGS)
_tessvik_buildflags(_ldflags LDFLAGS)

set(_optimised "$<CONFIG:Release,RelWithDebInfo>")
foreach(flag IN LISTS _cppflags)
  add_compile_options("$<${_optimised}:${flag}>")
endforeach()
foreach(flag IN LISTS _cflags)
  add_compile_options("$<$<AND:${_optimised},$<COMPILE_LANGUAGE:C>>:${flag}>")
endforeach()
foreach(flag IN LISTS _cxxflags)
  add_compile_options("$<$<AND:${_optimised},$<COMPILE_LANGUAGE:CXX>>:${flag}>")
endforeach()
foreach(flag IN LISTS _ldflags)
  add_link_options("$<${_optimised}:${flag}>")
endforeach()
