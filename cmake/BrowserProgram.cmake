# The converter built for the browser (tools/build-browser.sh). Included from
# converter/CMakeLists.txt.
#   Tessvik      the command line under node, on the machine's real files (NODERAWFS) as the
#                user and with the environment it was started with, for the tests;
#                main_wasm.cpp: main_posix.cpp's, with the rare-kanji fonts from fonts/ beside it.
#                Also as node/Tessvik, a script that node runs by itself and whose usage names
#                the command as on Linux.
#   tessvik_wasm tessvik-wasm.js: run control for a page (page_entry_wasm.cpp), on files in
#                memory, without the command line and its parser; TessvikWasm(options) gives the
#                module, with FS for the files and ENV for the environment.
# A single .js with the wasm inside: node then needs no fetch of a file beside it, and a page can
# carry it inline.
set(_tessvik_wasm_link -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)

add_executable(Tessvik main_wasm.cpp)
set(_node_process ${CMAKE_CURRENT_SOURCE_DIR}/browser/node_process.js)
set(_node_identity ${CMAKE_CURRENT_SOURCE_DIR}/browser/node_identity.js)
# A command line ends when main returns, with its exit status.
target_link_options(Tessvik PRIVATE ${_tessvik_wasm_link} -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sNODERAWFS=1
  "SHELL:--pre-js ${_node_process}" "SHELL:--js-library ${_node_identity}")
set_property(TARGET Tessvik APPEND PROPERTY LINK_DEPENDS ${_node_process} ${_node_identity})
add_custom_command(TARGET Tessvik POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory node
  COMMAND sh -c "{ echo '#!/usr/bin/env node'; cat Tessvik.js; } > node/Tessvik && chmod +x node/Tessvik"
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)

add_executable(tessvik_wasm page_entry_wasm.cpp)
set_target_properties(tessvik_wasm PROPERTIES OUTPUT_NAME tessvik-wasm)
target_link_libraries(tessvik_wasm PRIVATE tessvik_run)
target_link_options(tessvik_wasm PRIVATE ${_tessvik_wasm_link} -sENVIRONMENT=web -sMODULARIZE=1
  -sEXPORT_NAME=TessvikWasm "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall")
