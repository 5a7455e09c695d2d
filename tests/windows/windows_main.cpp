// main() of the Windows tests: every case is skipped unless ./test.sh's Windows leg has set up
// Wine and named the exe (TESSVIK_WINDOWS_EXE), so a plain ctest run of the Linux build passes by.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct NeedsWindowsExe : ::testing::Environment {
    void SetUp() override {
        if (!std::getenv("TESSVIK_WINDOWS_EXE")) GTEST_SKIP() << "no Windows exe: run ./test.sh for the Windows leg";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new NeedsWindowsExe);
    return RUN_ALL_TESTS();
}
