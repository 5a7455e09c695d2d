# The converter built for the browser (tools/build-browser.sh). Included from
# converter/CMakeLists.txt.
#   Tessvik      Tessvik.js: the command line under node, on the machine's real files
#                (NODERAWFS) and with the environment it was started with, for the tests;
#                main_posix.cpp as on Linux.
# A single .js with the wasm inside: node then needs no fetch of a file beside it, and a page can
# carry it inline.
set(_tessvik_wasm_link -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

add_executable(Tessvik main_posix.cpp)
set(_node_environment ${CMAKE_CURRENT_SOURCE_DIR}/browser/node_environment.js)
target_link_options(Tessvik PRIVATE ${_tessvik_wasm_link} -sENVIRONMENT=node -sNODERAWFS=1
  "SHELL:--pre-js ${_node_environment}")
set_property(TARGET Tessvik APPEND PROPERTY LINK_DEPENDS ${_node_environment})
