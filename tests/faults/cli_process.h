#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kep::testing {

// Starts kep-cli with args in a child process, its standard output into stdoutPath and its
// errors dropped; the child's pid, or -1 when it could not be started.
pid_t StartCli(std::vector<std::string> args, const std::string& stdoutPath);

}  // namespace kep::testing
