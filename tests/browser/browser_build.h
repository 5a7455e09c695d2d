#pragma once
// Where ./test.sh's browser leg left the browser build (TESSVIK_BROWSER_DIR, tools/build-browser.sh's
// build-browser/), for the tests that run it under node or in Chromium.
#include <cstdlib>
#include <string>

namespace browser {

inline std::string Dir() {
    const char* dir = std::getenv("TESSVIK_BROWSER_DIR");
    return dir ? dir : "";
}
inline std::string EncodingCheck() { return Dir() + "/cmake/tests/browser/wasm/encoding_check.js"; }

}  // namespace browser
