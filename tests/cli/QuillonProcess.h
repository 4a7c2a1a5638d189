#pragma once
// Runs the built `quillon` binary with a real argument line, the way a user
// does, and gives back its exit code and what it printed.

#include "tests/support/ScratchDirectory.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace quillon::test {

struct ProcessResult {
    int exitCode = -1;      // -1 when it did not exit normally (signal, hang)
    int signal = 0;         // the signal that ended it, if one did
    std::string out;        // standard output
    std::string err;        // standard error
    long peakMemoryKiB = 0; // the child's maximum resident set
};

// Where the child's standard streams go. Empty: stdin reads as empty,
// stdout is captured (stderr always is).
struct ProcessStreams {
    std::string stdinFile;
    std::string stdoutFile;
};

// A quillon started in the background, for tests that act while it runs
// (signals, FIFOs, output seen before the input ends).
class RunningQuillon {
public:
    RunningQuillon(const std::vector<std::string>& arguments, const ProcessStreams& streams = {});
    ~RunningQuillon(); // kills a child still running
    RunningQuillon(const RunningQuillon&) = delete;
    RunningQuillon& operator=(const RunningQuillon&) = delete;

    pid_t Pid() const { return child_; }
    // What it has written to a captured standard output so far.
    std::string OutputSoFar() const;
    // Waits for the end (with a hang guard) and collects the streams.
    ProcessResult Wait();

private:
    ScratchDirectory streams_;
    std::string outPath_;
    std::string errPath_;
    bool capturesOutput_; // a device given as stdout (/dev/full) is not read back
    pid_t child_ = -1;
};

ProcessResult RunQuillon(const std::vector<std::string>& arguments,
                         const std::string& stdinFile = "");
ProcessResult RunQuillon(const std::vector<std::string>& arguments, const ProcessStreams& streams);

} // namespace quillon::test
