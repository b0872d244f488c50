// vellomir-cli run as a program, on the simulator, in the test sandbox (the child inherits the
// sandbox's HOME and XDG folders).

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "TempDir.h"

namespace vellomir::test {
namespace {

using namespace std::chrono_literals;

// The command-line program with VELLOMIR_SIMULATE set, its standard output and error in one pipe.
class CliProcess {
public:
    // Kills and reaps the child only while `pid_` still names one, so a test that stops early on a
    // failed assertion leaves no running program or zombie behind; after `Finish` it is -1 and
    // nothing is killed.
    ~CliProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        // Only the read end is kept here; `Start` closes the write end in this process.
        if (output_ >= 0) ::close(output_);
    }

    // Returns true once the fork succeeded, so a program that cannot be executed shows up only as
    // exit code 127 from `Finish`, not as false here.
    bool Start(const std::string& simulate, const std::vector<std::string>& options = {}) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        // The program path and argument strings are built before the fork, and the child only
        // points into them.
        const std::string program = (BuiltProgramFolder() / "vellomir-cli").string();
        std::vector<std::string> args = {program};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = ::fork();
        if (pid_ < 0) return false;
        // In the child both standard output and standard error go into the pipe's write end, so
        // `output` holds them interleaved in the order the program wrote them.
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::setenv("VELLOMIR_SIMULATE", simulate.c_str(), 1);
            // `execv` takes a null-terminated array of non-const `char*`, which `data()` on each
            // non-const string gives.
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // Closing the write end in this process first means a read returns 0 once the child has
        // exited, instead of blocking for ever.
        output_ = fds[0];
        return true;
    }

    // Reads until `text` has appeared in the output or the output ends; false when neither happened
    // within `limit` or the text never came.
    bool ReadUntil(const std::string& text, std::chrono::milliseconds limit) {
        // One deadline for the whole call, so several short reads together still wait at most
        // `limit`.
        const auto end = std::chrono::steady_clock::now() + limit;
        // The whole collected output is searched on every turn, so text split across two reads is
        // still found.
        while (output.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left <= 0ms) return false;
            pollfd descriptor{output_, POLLIN, 0};
            // A timeout (0) or a poll error both end the wait with false.
            if (::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            // A read of 0 is end of output: the child closed its end before `text` came.
            if (got <= 0) return false;
            // Output read here stays in `output` even when the call returns false, so the failure
            // messages can print it.
            output.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    void Signal(int number) { ::kill(pid_, number); }

    // Reads the rest of the output and returns the exit code (-1 when it did not exit normally).
    int Finish(std::chrono::milliseconds limit = 30s) {
        // The result is ignored: the call returns only at end of output or after `limit`.
        ReadUntil(std::string(1, '\0'), limit);  // the text never comes: reads to the end
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Marks the child as reaped, so the destructor sends no signal to a process ID that may
        // now belong to another process.
        pid_ = -1;
        // A child ended by a signal, such as SIGKILL, gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Everything read so far; the tests search it with `find`.
    std::string output;

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(CliTest, WithoutAVerbItShowsTheConfigurationReadFromTheMouse) {
    CliProcess cli;
    ASSERT_TRUE(cli.Start("arc"));
    ASSERT_EQ(cli.Finish(), 0) << cli.output;

    const std::string& out = cli.output;
    // The simulated Arc's factory settings, read back into the first of the four new profiles.
    for (const char* line :
         {"Vellomir Arc, by cable, firmware 1.03", "Settings read from the mouse just now.",
          "DPI: 4 stages, stage 2 active (100 to 16000 DPI)", "  stage 1:   400 DPI  #ff0000",
          "  stage 2:   800 DPI  #00ff00  (active)", "  stage 4:  3200 DPI  #ffff00", "Report rate: 1000 Hz",
          "  6 Back: Back (default)"}) {
        EXPECT_NE(out.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << out;
    }
    // The Arc has four stages, so no fifth stage line may appear.
    EXPECT_EQ(out.find("  stage 5:"), std::string::npos) << out;
}

TEST(CliTest, ExitCodesTellTheFailuresApart) {
    struct Case {
        const char* simulate;
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Each row pairs a failure class with its own exit code (0, 2, 3, 4, 5) and a phrase from the
    // message.
    const Case cases[] = {
        {"arc", {"--version"}, 0, "vellomir-cli 1.0.0\n"},
        {"arc", {"--help"}, 0, "Exit codes:"},
        {"arc", {"help", "button"}, 0, "key COMBINATION"},
        {"arc", {"juggle"}, 2, "vellomir-cli: unknown verb \"juggle\""},
        {"arc", {"--device", "trackball"}, 4, "unknown device \"trackball\""},
        {"cable:1234:5678:ZZZZ", {"list"}, 5, "no supported mouse is connected"},
        {"cable:1234:5678:ZZZZ", {"dpi", "2", "800"}, 5, "no supported mouse is connected"},
        {"arc", {"dpi", "2", "90000"}, 3, "takes 100 to 16000"},
    };
    for (const Case& row : cases) {
        // A fresh process per row; `row.args[0]` in the messages needs every row to have at least
        // one argument.
        CliProcess cli;
        ASSERT_TRUE(cli.Start(row.simulate, row.args));
        EXPECT_EQ(cli.Finish(), row.code) << row.args[0] << "\n" << cli.output;
        EXPECT_NE(cli.output.find(row.says), std::string::npos) << row.args[0] << "\n" << cli.output;
    }
}

TEST(CliTest, ListAliasPrintsTheCatalogueAndWhereTheDataLies) {
    CliProcess cli;
    ASSERT_TRUE(cli.Start("arc", {"--list"}));
    ASSERT_EQ(cli.Finish(), 0) << cli.output;
    EXPECT_NE(cli.output.find("Program data: " + BuiltProgramFolder().string()), std::string::npos)
        << cli.output;
    EXPECT_NE(cli.output.find("Vellomir Drift  device type 2, description drift"), std::string::npos)
        << cli.output;
}

TEST(CliTest, WatchRunsUntilSigtermAndThenStopsTheWorker) {
    CliProcess cli;
    ASSERT_TRUE(cli.Start("arc", {"--watch"}));
    // SIGTERM is sent only after the watch prompt appears, so the signal reaches the running watch
    // loop, not the start-up.
    ASSERT_TRUE(cli.ReadUntil("Ctrl-C ends.", 30s)) << cli.output;
    cli.Signal(SIGTERM);
    // An ordered stop after SIGTERM still exits with 0.
    EXPECT_EQ(cli.Finish(), 0) << cli.output;
    EXPECT_NE(cli.output.find("Stopping (SIGTERM)."), std::string::npos) << cli.output;
}

}  // namespace
}  // namespace vellomir::test
