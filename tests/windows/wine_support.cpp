/*
 * Runs Windows programs under Wine for the Linux-hosted tests, spawning "wine" with the program
 * and its arguments, standard input and error on /dev/null and standard output to a file. Output
 * waits for such a run and returns that file. StartConverter returns the pid for a later Wait.
 * Holder starts the helper detached through a shell, waits until the helper creates a ready file
 * and kills it on destruction. Paths handed to the Windows side go through WindowsPath.
 */
#include "wine_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "temp_files.h"

extern char** environ;

namespace wine {

namespace {

// Throws instead of returning empty, so a missing variable stops the test with its name.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value) throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

// argv points into `args`, which outlives the spawn. posix_spawnp searches PATH, so "wine" and
// "sh" are found by name. With an empty `folder` the child keeps the test's working directory.
// Throws when the start fails.
pid_t Spawn(const std::vector<std::string>& args, const std::string& folder, const std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

}  // namespace

// "/tmp/a.pdf" becomes "Z:\tmp\a.pdf".
std::string WindowsPath(const std::string& path) {
    std::string out = "Z:" + path;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// The program's exit status is not looked at; only what it wrote to standard output is returned.
std::string Output(const std::string& exe, const std::vector<std::string>& args) {
    runtest::TempDir tmp;
    std::vector<std::string> command{"wine", exe};
    command.insert(command.end(), args.begin(), args.end());
    Wait(Spawn(command, "", tmp / "out"));
    return runtest::ReadFile(tmp / "out");
}

std::string Helper(const std::vector<std::string>& args) { return Output(Env("TESSVIK_WINDOWS_HELPER"), args); }

Holder::Holder(const std::string& mode, const std::string& path, const std::string& share) {
    // The helper gets this name as its last argument, and the file existing means it has taken
    // `path`.
    ready_ = path + ".held";
    std::vector<std::string> command{"wine", Env("TESSVIK_WINDOWS_HELPER"), mode, WindowsPath(path)};
    if (mode == "hold") command.push_back(share);
    command.push_back(WindowsPath(ready_));
    // Started through a shell that returns at once, so that the holder is no child of the test:
    // runtest::Sandbox::Run waits for every child.
    std::string line = "exec wine";
    // Starts at 1 because "wine" is already in the line; each argument is single-quoted for the
    // shell.
    for (size_t i = 1; i < command.size(); ++i) line += " '" + command[i] + "'";
    const std::string pidFile = ready_ + ".pid";
    // The shell puts the command in the background, writes its pid to the file and exits, so Wait
    // reaps only the shell. exec makes that pid the holder's own process.
    Wait(Spawn({"sh", "-c", "(" + line + ") < /dev/null > /dev/null 2>&1 & echo $! > '" + pidFile + "'"}, "",
               "/dev/null"));
    pid_ = std::stoi(runtest::ReadFile(pidFile));
    ::unlink(pidFile.c_str());
    // Polls for up to 1000 × 20 ms, that is 20 seconds.
    for (int i = 0; i < 1000 && !runtest::Exists(ready_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!runtest::Exists(ready_)) throw std::runtime_error("the helper did not take " + path);
}

// Waits at most 500 × 10 ms, 5 seconds, before removing the ready file.
Holder::~Holder() {
    ::kill(pid_, SIGKILL);
    // Gone once the signal can no longer be sent; the file handles go with it.
    for (int i = 0; i < 500 && ::kill(pid_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::unlink(ready_.c_str());
}

pid_t StartConverter(const std::string& folder, const std::vector<std::string>& args, const std::string& out,
                     const std::string& exe) {
    // An empty `exe` falls back to the exe named in TESSVIK_WINDOWS_EXE.
    std::vector<std::string> command{"wine", exe.empty() ? Env("TESSVIK_WINDOWS_EXE") : exe};
    command.insert(command.end(), args.begin(), args.end());
    return Spawn(command, folder, out);
}

int Wait(pid_t pid) {
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error gives -1, as does a process
    // ended by a signal.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace wine
