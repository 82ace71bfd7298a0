/*
 * Starts the command-line program at KEP_CLI in a child process with posix_spawn, writing its
 * standard output to a new or truncated file and sending its standard error to /dev/null. It
 * returns the child's pid, or -1 when the spawn fails.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace kep::testing {

pid_t StartCli(std::vector<std::string> args, const std::string& stdoutPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = KEP_CLI;
    std::vector<char*> argv = {program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, KEP_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace kep::testing
