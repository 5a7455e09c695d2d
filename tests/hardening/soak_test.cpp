// The converter runs a few hundred times on one settings file while another process keeps saving
// model tables through the launcher's code. Nothing either of them wrote may be lost, and the
// file must read cleanly after every run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

#include "fixture_zip.h"
#include "hardening_support.h"

extern char** environ;

namespace {

using namespace hardening;

int SoakRuns() {
    const char* runs = std::getenv("TESSVIK_SOAK_RUNS");  // the benchmark runs a longer soak
    if (runs && std::atoi(runs) > 0) return std::atoi(runs);
#if defined(__SANITIZE_ADDRESS__)
    return 100;  // each run is several times slower under the sanitizers
#else
    return 200;
#endif
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Soak, ConverterRunsAndModelTableSavesLoseNothing) {
    Box box;
    runtest::TempDir side;
    box.Put("app.xml", fixture::Read("d055_individual.xml"));
    const Settings delivered = box.Saved();

    // The saver, its standard output in a file of its own.
    const std::string stopFile = side / "stop", savedLog = side / "saved.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, savedLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(MODEL_SAVER_BIN), const_cast<char*>(box.dir().c_str()),
                    const_cast<char*>(stopFile.c_str()), nullptr};
    pid_t saver = -1;
    ASSERT_EQ(::posix_spawn(&saver, MODEL_SAVER_BIN, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Start converting once the saver is saving.
    while (Lines(runtest::ReadFile(savedLog)).empty() && ::waitpid(saver, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const Starter converter(box);
    const int runs = SoakRuns();
    int failedRuns = 0;
    for (int i = 0; i < runs; ++i) {
        const std::string pdf = "run" + std::to_string(i) + ".pdf";
        auto [status, out] = converter.Run({"app.xml", "-o", pdf, "-b"});
        bool ok = status == 0 && out.empty() && box.Get(pdf).substr(0, 5) == "%PDF-";
        Settings now;
        try {
            now = box.Saved();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "run " << i << ": the settings file does not read: " << e.what();
            ok = false;
        }
        // This run's results, whatever the saver wrote in between.
        ok = ok && now.Get("Args", "outfilename") == pdf && now.Get("main", "filename") == "app.xml" &&
             now.Get("main", "callsign") == "JA6ZZK";
        if (!ok) {
            ++failedRuns;
            ADD_FAILURE() << "run " << i << ": status " << status << ", output " << out;
        }
    }

    runtest::WriteFile(stopFile, "");
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saver failed";
    const std::vector<std::string> saved = Lines(runtest::ReadFile(savedLog));

    const Settings final = box.Saved();
    int lost = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
        for (int unit = 1; unit <= 3; ++unit) {
            std::string model = "RIG-" + std::to_string(i) + "-" + std::to_string(unit);
            lost += final.Get(saved[i], "unit" + std::to_string(unit)) != model;
        }
        lost += final.Get(saved[i], "comment1") != "50W";
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Lost(delivered, final), "");
    EXPECT_EQ(failedRuns, 0);
    EXPECT_EQ(final.Get("Args", "outfilename"), "run" + std::to_string(runs - 1) + ".pdf");
    EXPECT_EQ(Leftovers(box.dir()), std::vector<std::string>{});
    EXPECT_GT(saved.size(), 1u);
    std::cout << "soak: " << runs << " converter runs, " << saved.size() << " model tables saved meanwhile, " << lost
              << " entries lost, " << failedRuns << " runs without their result" << std::endl;
}

}  // namespace
