// main() of the browser leg's tests: every case is skipped unless ./test.sh's browser leg has
// built the converter for wasm and named its folder (TESSVIK_BROWSER_DIR), so a plain ctest run
// of the Linux build passes by.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct NeedsBrowserBuild : ::testing::Environment {
    void SetUp() override {
        if (!std::getenv("TESSVIK_BROWSER_DIR")) GTEST_SKIP() << "no browser build: run ./test.sh for the browser leg";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new NeedsBrowserBuild);
    return RUN_ALL_TESTS();
}
