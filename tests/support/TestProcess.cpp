/*
 * Runs test programs as child processes with posix_spawnp and the inherited environment.
 * RunProgram and RunProgramCapturing start a program in a given folder and block until it ends;
 * ChildProcess keeps one running with its stdin and stdout on pipes so a test can feed it and read
 * its output line by line. Reap polls waitpid every 5 ms up to a limit, and Stop uses it to give
 * the child one second to exit before killing it.
 */
#include "TestProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace vellomir::test {

namespace {

std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& arg : argv)
        out.push_back(const_cast<char*>(arg.c_str()));
    // The pointers refer to the strings in argv, which must outlive the result; the trailing null
    // ends the list as exec expects.
    out.push_back(nullptr);
    return out;
}

}  // namespace

namespace {

// True once the process was reaped (its status in `status`); false when it still runs after `limit`.
bool Reap(pid_t pid, std::chrono::milliseconds limit, int& status) {
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A waitpid error also ends the wait as reaped, with status left as it was.
        if (done == pid || done < 0) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    int status = 0;
    if (!Reap(pid, limit, status)) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramResult RunProgramCapturing(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    ProgramResult result;
    char name[] = "/tmp/vellomir-output-XXXXXX";
    const int file = ::mkstemp(name);
    if (file < 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Stdout and stderr share one descriptor and offset, so their text lands in output in the
    // order it was written.
    posix_spawn_file_actions_adddup2(&actions, file, 1);
    posix_spawn_file_actions_adddup2(&actions, file, 2);
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // code keeps its default when the spawn fails or a signal ends the program; whatever was
    // written is read either way.
    if (rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    ::lseek(file, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(got));
    ::close(file);
    ::unlink(name);
    return result;
}

int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Only stdout is silenced; stderr still goes to the test's own stream.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
    int in[2];
    int out[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 actions give the child its
    // own copies on 0 and 1 without the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args = ArgvOf(argv);
    int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (rc != 0) {
        pid_ = -1;
        Stop();
        return false;
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{output_, POLLIN, 0};
        // A timeout or interrupted poll goes back to the top, where the time left is worked out
        // again and a buffered line is still found first.
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        ssize_t got = ::read(output_, buffer, sizeof buffer);
        // End of file or a read error ends the search; text after the last newline stays in
        // pending_.
        if (got <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Stop() {
    // Closing stdin first lets a child that reads until end of input exit by itself within the
    // second before SIGKILL.
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    if (pid_ > 0) {
        int status = 0;
        if (!Reap(pid_, std::chrono::seconds(1), status)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    if (output_ >= 0) ::close(output_);
    output_ = -1;
}

}  // namespace vellomir::test
