# Orvane.exe: the Windows window over the core (win32/), its resources (version, manifest, icon)
# and a static link, so that it needs no DLL beyond Windows' own. Included from
# launcher/CMakeLists.txt in the Windows build.
set(_res ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(ORVANE_COMPANY "" CACHE STRING "Company text shown in the launcher's version line")
string(REPLACE "." "," TESSVIK_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/windows/Orvane.rc.in ${_res}/Orvane.rc @ONLY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${_res}/Orvane.ico
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_icon.py ${_res}/Orvane.ico
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_icon.py VERBATIM)
set_source_files_properties(${_res}/Orvane.rc PROPERTIES
  OBJECT_DEPENDS "${_res}/Orvane.ico;${CMAKE_CURRENT_SOURCE_DIR}/win32/windows/Orvane.manifest")

add_executable(Orvane WIN32
  win32/Orvane.cpp
  win32/uMain.cpp
  win32/uModel.cpp
  win32/platform_win32.cpp
  win32/dpi_layout.cpp
  win32/messages.cpp
  win32/file_dialog.cpp
  win32/language_win32.cpp
  ${_res}/Orvane.rc)
target_include_directories(Orvane PRIVATE win32)
# Windows 10 1607 and later: per-monitor scaling calls.
target_compile_definitions(Orvane PRIVATE UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX)
target_link_libraries(Orvane PRIVATE orvane_desktop comctl32 shell32 ole32 uuid version imm32 gdi32 user32)
target_link_options(Orvane PRIVATE -municode -static -s)
