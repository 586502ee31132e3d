#pragma once
// Runs the built game (or another program) as a child process for the benchmarks that measure a
// whole process: its environment, its stderr read line by line, its CPU time while it runs.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace aj::bench {

inline std::filesystem::path gameExecutable() {
    return std::filesystem::path(AJ_BENCH_ASSETS_DIR).parent_path() / "airport-journey";
}

inline bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

using Clock = std::chrono::steady_clock;

inline double millisSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class Child {
public:
    /// Starts `args` (args[0] the program) with this process's environment plus `extraEnv`;
    /// its stdout goes nowhere and its stderr into a pipe read by readLineContaining().
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp, argv;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> a = args;
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        err_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        if (err_ >= 0) close(err_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() const { return pid_ > 0; }
    Clock::time_point started() const { return started_; }

    /// Reads stderr until a line holds `fragment`; false when the child closes it first.
    bool readLineContaining(const std::string& fragment) {
        for (;;) {
            for (size_t nl; (nl = buffered_.find('\n')) != std::string::npos;) {
                const std::string line = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                if (line.find(fragment) != std::string::npos) return true;
            }
            char chunk[4096];
            const ssize_t n = read(err_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffered_.append(chunk, static_cast<size_t>(n));
        }
    }

    /// Reads and drops stderr for `seconds` (so the child never blocks writing it).
    void drainFor(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            pollfd p{err_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) > 0) {
                char chunk[4096];
                if (read(err_, chunk, sizeof chunk) <= 0) return;
            }
        }
    }

    /// CPU time of all its threads so far, in nanoseconds (scheduler accounting, not ticks).
    long long cpuNanos() const {
        long long total = 0;
        std::error_code ec;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& t : std::filesystem::directory_iterator(tasks, ec)) {
            std::ifstream in(t.path() / "schedstat");
            long long onCpu = 0;
            if (in >> onCpu) total += onCpu;
        }
        return total;
    }

    /// Waits for the exit; its exit code, or -1 when it did not exit normally.
    int wait(rusage* usage = nullptr) {
        int status = 0;
        rusage u{};
        wait4(pid_, &status, 0, &u);
        pid_ = 0;
        if (usage) *usage = u;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    int err_ = -1;
    std::string buffered_;
    Clock::time_point started_;
};

}  // namespace aj::bench
