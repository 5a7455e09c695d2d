#include "desktop_open.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

void OpenWithDesktop(const std::string& path) {
    // A name that begins with "-" would be taken as an option of the opener.
    std::string target = (!path.empty() && path.front() == '-') ? "./" + path : path;
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};

    // Keep our standard output to the one "Error=" line a caller may parse. Standard error stays
    // shared: the opener's complaints stay visible, and a caller that reads it to its end knows
    // when the opener is done.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
}
