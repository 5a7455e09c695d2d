// Runs killed with SIGKILL at random points, many of them while the settings file is being
// written: afterwards the file is the old one or the new one byte for byte, never a torn one, and
// the temporary files of killed writers do not pile up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "fixture_zip.h"
#include "hardening_support.h"

namespace {

using namespace hardening;

// Temporary files of the settings file's writers (not those of the PDF, not the lock file).
int SettingsTemporaries(const Box& box) {
    int n = 0;
    for (const std::string& name : Leftovers(box.dir())) n += name.rfind(".Tessvik.ini.", 0) == 0;
    return n;
}

// Waits for the process; true when it was still running and was killed.
bool KillAndReap(pid_t pid) {
    bool killed = ::waitpid(pid, nullptr, WNOHANG) == 0 && ::kill(pid, SIGKILL) == 0;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {  // an opener it may have started
    }
    return killed;
}

// Waits until a temporary file of the settings file appears (or the run ends), then kills the
// run after the given pause.
bool KillWhenWriting(pid_t pid, int inotifyFd, std::chrono::microseconds pause) {
    char buffer[4096];
    for (;;) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
        ssize_t n = ::read(inotifyFd, buffer, sizeof buffer);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        for (ssize_t at = 0; at < n;) {
            auto* ev = reinterpret_cast<inotify_event*>(buffer + at);
            std::string name = ev->len ? ev->name : "";
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (name.rfind(".Tessvik.ini.", 0) == 0 && name != ".Tessvik.ini.lock") {
                std::this_thread::sleep_for(pause);
                return KillAndReap(pid);
            }
        }
    }
}

TEST(KilledWrite, LeavesTheOldOrTheNewSettingsFileAndNoPileOfTemporaries) {
    Box box;
    // Many model tables make the write long enough to be hit.
    Settings big = box.Saved();
    for (int i = 0; i < 3000; ++i)
        for (int u = 1; u <= 4; ++u)
            big.Set("関ア第" + std::to_string(200000 + i) + "号", "unit" + std::to_string(u),
                    "RIG-" + std::to_string(i));
    const std::string oldBytes = big.Serialize();
    box.Put("app.xml", fixture::Read("d055_individual.xml"));

    box.Put("Tessvik.ini", oldBytes);
    ASSERT_EQ(box.Run({"app.xml", "-b"}).out, "");
    const std::string newBytes = box.Get("Tessvik.ini");
    ASSERT_NE(newBytes, oldBytes);
    const auto start = std::chrono::steady_clock::now();
    box.Put("Tessvik.ini", oldBytes);
    ASSERT_EQ(box.Run({"app.xml", "-b"}).out, "");
    ASSERT_EQ(box.Get("Tessvik.ini"), newBytes) << "a run's result must not depend on anything but its input";
    const auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    Starter starter(box);
    int inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotifyFd, 0);
    ::inotify_add_watch(inotifyFd, box.dir().c_str(), IN_CREATE);
    std::mt19937 random(20261215);
    int oldSeen = 0, newSeen = 0, killedWhileWriting = 0, maxTemporaries = 0;
    constexpr int kTrials = 80;
    for (int trial = 0; trial < kTrials; ++trial) {
        box.Put("Tessvik.ini", oldBytes);
        char drain[4096];
        while (::read(inotifyFd, drain, sizeof drain) > 0) {
        }
        pid_t pid = starter.Start({"app.xml", "-b"});
        if (trial % 2 == 0) {
            // While writing: a few hundred microseconds after its temporary file appeared.
            KillWhenWriting(pid, inotifyFd, std::chrono::microseconds(random() % 400));
        } else {
            // Anywhere in the run.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (runTime.count() * 6 / 5 + 1)));
            KillAndReap(pid);
        }
        const std::string now = box.Get("Tessvik.ini");
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "trial " << trial << ": a torn settings file of " << now.size() << " bytes";
        oldSeen += now == oldBytes;
        newSeen += now == newBytes;
        int temporaries = SettingsTemporaries(box);
        killedWhileWriting += temporaries > 0 && now == oldBytes;
        maxTemporaries = std::max(maxTemporaries, temporaries);
    }
    ::close(inotifyFd);
    // A killed writer leaves at most its own temporary; the next writer clears it away.
    EXPECT_LE(maxTemporaries, 1);
    EXPECT_GT(killedWhileWriting, 0) << "no run was killed while writing; the check proved nothing";

    const size_t otherTemporaries = Leftovers(box.dir()).size() - SettingsTemporaries(box);
    box.Put("Tessvik.ini", oldBytes);
    ASSERT_EQ(box.Run({"app.xml", "-b"}).out, "");
    EXPECT_EQ(box.Get("Tessvik.ini"), newBytes);
    EXPECT_EQ(SettingsTemporaries(box), 0);
    std::cout << "killed runs: " << kTrials << ", old file " << oldSeen << ", new file " << newSeen
              << ", killed while writing " << killedWhileWriting << ", torn 0; temporaries of the PDF left "
              << otherTemporaries << std::endl;
}

}  // namespace
