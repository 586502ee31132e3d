#pragma once
// Runs the built game as a shell command and keeps what it printed and its exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace aj::test {

struct ProgramRun {
    int code = -1;
    std::string output;  ///< stdout and stderr
};

/// `args` follow the program's name; `env` (e.g. "env -u DISPLAY") goes before it.
inline ProgramRun runProgram(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + AJ_TEST_GAME_BINARY + " " + args + " 2>&1";
    ProgramRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace aj::test
