/*
 * Starts the quillon binary with its standard streams redirected, polls for its end and gathers
 * exit code, signal, peak memory and output. The constructor spawns, Wait reaps, and the
 * destructor kills and reaps a child nobody waited for. They share child_, which is positive only
 * while there is a child to reap. Output goes to files rather than pipes, so the child never
 * blocks on an undrained pipe and OutputSoFar can read while it runs.
 */
#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quillon::test {

namespace {

// A hang guard, not a speed check: a hostile document must not keep the
// tool busy for ever.
constexpr std::chrono::seconds kHangLimit(120);

} // namespace

// Members are initialised in the order of their declaration, so streams_ already exists when the
// two paths are taken from it.
RunningQuillon::RunningQuillon(const std::vector<std::string>& arguments,
                               const ProcessStreams& streams)
    : outPath_(streams.stdoutFile.empty() ? streams_.Path("stdout") : streams.stdoutFile),
      errPath_(streams_.Path("stderr")), capturesOutput_(streams.stdoutFile.empty()) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, streams.stdinFile.empty() ? "/dev/null" : streams.stdinFile.c_str(), O_RDONLY,
        0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> argv = {QUILLON_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Pointers are taken only once argv is complete, because growing the vector would move the
    // strings they point into.
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // posix_spawn returns an error number rather than -1.
    int spawned = posix_spawn(&child_, QUILLON_BINARY, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUILLON_BINARY;
        child_ = -1;
    }
}

RunningQuillon::~RunningQuillon() {
    // Besides skipping a reaped child, this keeps -1 away from kill, which would take it as every
    // process the user may signal.
    if (child_ <= 0)
        return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
}

std::string RunningQuillon::OutputSoFar() const {
    return capturesOutput_ ? ReadFile(outPath_) : std::string();
}

ProcessResult RunningQuillon::Wait() {
    ProcessResult result;
    if (child_ <= 0)
        return result;
    int status = 0;
    rusage usage{};
    auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    // wait4 gives 0 while the child runs; unlike waitpid it also fills in the resource usage.
    while (::wait4(child_, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child_, SIGKILL);
            ::wait4(child_, &status, 0, &usage);
            ADD_FAILURE() << "quillon did not finish";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once reaped, the process id may be reused, so the destructor must not signal it.
    child_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Linux reports ru_maxrss in KiB.
    result.peakMemoryKiB = usage.ru_maxrss;
    result.out = OutputSoFar();
    result.err = ReadFile(errPath_);
    return result;
}

ProcessResult RunQuillon(const std::vector<std::string>& arguments, const ProcessStreams& streams) {
    return RunningQuillon(arguments, streams).Wait();
}

ProcessResult RunQuillon(const std::vector<std::string>& arguments, const std::string& stdinFile) {
    return RunQuillon(arguments, ProcessStreams{stdinFile, ""});
}

} // namespace quillon::test
