# The browser page (tools/build-browser.sh), included from launcher/CMakeLists.txt:
#   orvane_page        orvane-page.js and .wasm: the launcher's core with the browser's system,
#                      and the converter's page entry linked beside it, as one module
#   tessvik_page_html  tessvik-<version>.html: that module (its wasm compressed), the page's HTML,
#                      script and style, and the installation data, in one file (pack_page.py)
# One module rather than the converter's and the launcher's apart: they share the C++ library,
# which two modules would each carry.
find_package(ZLIB REQUIRED)
add_library(orvane_web STATIC
  web/web_system_wasm.cpp
  web/installation_pack.cpp
  web/json_writer.cpp
  web/page_json.cpp)
target_include_directories(orvane_web PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_libraries(orvane_web PUBLIC orvane_desktop PRIVATE ZLIB::ZLIB)
target_compile_definitions(orvane_web PRIVATE ORVANE_VERSION="${PROJECT_VERSION}")

add_executable(orvane_page web/page_bindings_wasm.cpp)
set_target_properties(orvane_page PROPERTIES OUTPUT_NAME orvane-page)
target_link_libraries(orvane_page PRIVATE orvane_web tessvik_page_entry tessvik_page_code_tables)
target_link_options(orvane_page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMODULARIZE=1
  -sEXPORT_NAME=OrvanePage "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall")

set(_web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(_page ${CMAKE_BINARY_DIR}/tessvik-${PROJECT_VERSION}.html)
set(_deps_src ${TESSVIK_BROWSER_PREFIX}/../src)
set(_licences
  LICENSE=${PROJECT_SOURCE_DIR}/LICENSE
  expat=${_deps_src}/expat/expat/COPYING
  zlib=${_deps_src}/zlib/debian/copyright
  minizip=${_deps_src}/minizip/debian/copyright
  # The C and C++ libraries emscripten links into the module (musl, libc++, compiler-rt).
  emscripten-runtime=/usr/share/doc/emscripten/copyright
  tessvik-rare-mincho=${TESSVIK_RARE_FONT_DIR}/tessvik-rare-mincho.txt
  tessvik-rare-serif=${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.txt)
add_custom_command(OUTPUT ${_page}
  COMMAND /usr/bin/python3 ${_web}/pack_page.py --out ${_page} --version ${PROJECT_VERSION}
    --module $<TARGET_FILE:orvane_page> --wasm $<TARGET_FILE_DIR:orvane_page>/orvane-page.wasm
    --html ${_web}/page.html --style ${_web}/page.css --script ${_web}/inflate.js --script ${_web}/page_storage.js
    --script ${_web}/page.js
    --file Tessvik.ini=${PROJECT_SOURCE_DIR}/data/Tessvik.ini
    --file JichitaiCode.txt=${PROJECT_SOURCE_DIR}/data/JichitaiCode.txt
    --file fonts/tessvik-rare-mincho.ttf=${TESSVIK_RARE_FONT_DIR}/tessvik-rare-mincho.ttf
    --file fonts/tessvik-rare-serif.ttf=${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.ttf
    --licences ${_licences}
  DEPENDS orvane_page tessvik_rare_fonts ${_web}/pack_page.py ${_web}/page.html ${_web}/page.css
          ${_web}/inflate.js ${_web}/page_storage.js ${_web}/page.js ${PROJECT_SOURCE_DIR}/data/Tessvik.ini
          ${PROJECT_SOURCE_DIR}/data/JichitaiCode.txt
  VERBATIM)
add_custom_target(tessvik_page_html DEPENDS ${_page})
