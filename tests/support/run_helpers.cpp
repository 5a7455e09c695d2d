/*
 * Runs the converter binary as a child process inside a private temporary tree and collects what
 * it printed, its exit status and every call it made to the desktop opener. Sandbox's constructor
 * prepares the tree and a shell script named xdg-open that appends its arguments to a log. Run
 * builds the child's environment with that script's folder first on PATH, spawns the binary with
 * its output on two pipes, drains both pipes with DrainPipes, reaps the child, then parses the log
 * with ReadOpened and deletes it. The log is removed after each run, so each run reports only its
 * own opener calls.
 */
#include "run_helpers.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace runtest {

// root_ is declared before the other members, so the temporary root exists by the time the body
// derives the three paths from it.
Sandbox::Sandbox(std::string binary) : binary_(std::move(binary)) {
    work_ = root_ / "work";
    bin_ = root_ / "bin";
    log_ = root_ / "opened.log";
    std::filesystem::create_directory(work_);
    std::filesystem::create_directory(bin_);
    // One line per start; arguments separated by the unit separator.
    WriteFile(bin_ + "/xdg-open",
              "#!/bin/sh\n"
              "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> '" +
                  log_ +
                  "'\n"
                  "printf '\\n' >> '" +
                  log_ + "'\n");
    ::chmod((bin_ + "/xdg-open").c_str(), 0755);
}

namespace {

// Each argument ends with the \037 separator, so a line yields no trailing empty argument, and an
// opener started with no arguments gives an empty entry. A missing log means no opener ran.
std::vector<std::vector<std::string>> ReadOpened(const std::string& log) {
    std::vector<std::vector<std::string>> calls;
    if (!Exists(log)) return calls;
    std::istringstream lines(ReadFile(log));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> args;
        size_t start = 0;
        for (size_t sep; (sep = line.find('\037', start)) != std::string::npos; start = sep + 1)
            args.push_back(line.substr(start, sep - start));
        calls.push_back(args);
    }
    return calls;
}

// Reads both pipes as data arrives rather than one after the other, because a child that fills the
// unread pipe would block and never close the other. A descriptor is closed and set to -1 at end
// of file or on a read error other than EINTR, so poll ignores it afterwards, and the loop ends
// once both are closed.
void DrainPipes(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

// Drops PATH, the three locale variables and every name given in extraEnv from the inherited
// environment before adding the replacements. For example, with PATH=/usr/bin the child sees
// PATH=<root>/bin:/usr/bin, so the recording xdg-open is found first.
RunResult Sandbox::Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& extraEnv) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view var(*e);
        std::string name(var.substr(0, var.find('=')));
        // The locale is the test's choice, not the developer's: it decides the language of --help.
        if (name == "PATH" || name == "LC_ALL" || name == "LC_MESSAGES" || name == "LANG" || extraEnv.count(name))
            continue;
        env.emplace_back(var);
    }
    const char* path = std::getenv("PATH");
    env.push_back("PATH=" + bin_ + ":" + (path ? path : "/usr/bin:/bin"));
    for (const auto& [name, value] : extraEnv) env.push_back(name + "=" + value);

    // argv[0] is the binary path itself; the strings in args and env stay alive until posix_spawn
    // has returned.
    std::vector<char*> argv{const_cast<char*>(binary_.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // O_CLOEXEC keeps the original pipe ends out of the child; without it the child would hold its
    // own read ends and extra copies of the write ends, and the drain would never see end of file.
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work_.c_str());
    // Standard input comes from /dev/null so the converter can never wait on the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    pid_t pid;
    int rc = ::posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent closes its write ends before this check, so end of file arrives once the child
    // and any process inheriting its output have exited.
    if (rc != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        throw std::runtime_error("cannot start " + binary_);
    }

    // The opener outlives the converter, which does not wait for it, but it inherits the
    // converter's standard error: reading that to its end also waits until the opener has written
    // its record. (Waiting for any child instead would also wait for processes the test started.)
    RunResult result;
    DrainPipes(outPipe[0], errPipe[0], result.out, result.err);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.opened = ReadOpened(log_);
    ::unlink(log_.c_str());
    return result;
}

// Reads the command's whole standard output; the unique_ptr closes the stream with pclose.
std::string Capture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    return out;
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// command -v exits with 0 only when the shell finds the tool.
bool Have(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

}  // namespace runtest
