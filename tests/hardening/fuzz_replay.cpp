// Replays a fuzz target's seeds (those kept in fuzz/corpus and those the build makes from the
// fixtures and data) and the hostile regression inputs of its folder through the target's own
// checks in the ordinary build, so that a fault found once stays fixed. A check that fails aborts;
// the input being replayed is named on standard error just before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "run_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

TEST(FuzzReplay, REPLAY_TARGET) {
    if (LLVMFuzzerInitialize) {
        int out = ::dup(STDOUT_FILENO);  // the target may silence standard output for itself
        LLVMFuzzerInitialize(nullptr, nullptr);
        ::dup2(out, STDOUT_FILENO);
        ::close(out);
    }
    std::vector<std::filesystem::path> inputs;
    for (const char* dir : {SEED_DIR, MADE_SEED_DIR, HOSTILE_DIR})
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        std::cerr << "replaying " << input.string() << std::endl;
        const std::string bytes = runtest::ReadFile(input.string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

}  // namespace
