#!/bin/sh
# Stands for the Linux binary in the end-to-end tests (their TESSVIK_BIN): the browser build's
# command line, node/Tessvik, under node in the same folder with the same arguments and environment
# (tests/browser/CMakeLists.txt; ./test.sh names the build in TESSVIK_BROWSER_DIR).
exec node "$TESSVIK_BROWSER_DIR/node/Tessvik" "$@"
