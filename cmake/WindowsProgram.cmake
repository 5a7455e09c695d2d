# Tessvik.exe: the Windows entry point, its resources (version, manifest, icon) and a static link,
# so that it needs no DLL beyond Windows' own. Included from converter/CMakeLists.txt.
set(_res ${CMAKE_CURRENT_BINARY_DIR}/windows)
string(REPLACE "." "," TESSVIK_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/Tessvik.rc.in ${_res}/Tessvik.rc @ONLY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${_res}/Tessvik.ico
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_icon.py ${_res}/Tessvik.ico
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_icon.py VERBATIM)
set_source_files_properties(${_res}/Tessvik.rc PROPERTIES
  OBJECT_DEPENDS "${_res}/Tessvik.ico;${CMAKE_CURRENT_SOURCE_DIR}/windows/Tessvik.manifest")

add_executable(Tessvik
  main_win32.cpp
  ${_res}/Tessvik.rc)
target_include_directories(Tessvik PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows)
# The desktop open of tessvik_run uses the shell.
target_link_libraries(tessvik_run PUBLIC shell32 shlwapi ole32)
# Static C and C++ runtimes, winpthreads and zlib; symbols stripped (the map is the build's).
target_link_options(Tessvik PRIVATE -static -s)
