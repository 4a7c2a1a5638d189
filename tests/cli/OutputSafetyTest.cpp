// -o through the built binary: whatever it names keeps its kind (device,
// FIFO, link), the input is never replaced, a stopped run leaves the
// previous output and no temporary, and every failed write is exit 3.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using quillon::test::ProcessResult;
using quillon::test::ProcessStreams;
using quillon::test::ReadFile;
using quillon::test::RunningQuillon;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace fs = std::filesystem;

namespace {

const std::string kModel = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kCases = QUILLON_SOURCE_DIR "/examples/cases.csv";

// The reference bytes: the same model and cases scored without -o, read from the captured standard
// output. Comparing against a fresh run avoids a stored copy that would have to follow each change
// of format. A nonzero exit is recorded as a failure, but the text is still returned.
std::string Expected() {
    ProcessResult plain = RunQuillon({"score", kModel, kCases, "--quiet"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    return plain.out;
}

// Directory iteration has no fixed order, so the names are sorted to compare equal to a literal
// list. Comparing the whole listing shows a leftover temporary whatever its name is.
std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputSafetyTest, FifoIsWrittenIntoNotReplaced) {
    ScratchDirectory scratch;
    std::string fifo = scratch.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for reading blocks until a writer opens it, and RunQuillon blocks until the
    // child ends, so the reader needs a thread of its own.
    std::thread reader([&] { received = ReadFile(fifo); });
    ProcessResult result = RunQuillon({"score", kModel, kCases, "-o", fifo, "--quiet"});
    // The join comes before `received` is looked at, because the thread writes it without a lock.
    reader.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(received, Expected());
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Only the pipe may be there: neither a regular file beside it nor a temporary.
    EXPECT_EQ(EntriesOf(scratch.Path("")), std::vector<std::string>{"pipe"});
}

TEST(OutputSafetyTest, DescriptorNamesWriteIntoTheOpenDescriptor) {
    // Each name leads to the child's own descriptor 1, which the harness has opened on its capture
    // file, so the results must turn up in result.out just as they do without -o.
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        ProcessResult result = RunQuillon({"score", kModel, kCases, "-o", name, "--quiet"});
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err;
        EXPECT_EQ(result.out, Expected()) << name;
    }
    // The harness opens only descriptors 0, 1 and 2 for the child, so 9 names nothing unless the
    // test process itself passes one on.
    ProcessResult closed = RunQuillon({"score", kModel, kCases, "-o", "/dev/fd/9"});
    EXPECT_EQ(closed.exitCode, 3);
    EXPECT_NE(closed.err.find("/dev/fd/9: cannot write"), std::string::npos) << closed.err;
}

TEST(OutputSafetyTest, DevNullStaysADevice) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can replace /dev/null, so only a run as root shows that it "
                        "is not replaced";
    struct stat before {};
    if (::stat("/dev/null", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << "/dev/null is no device even before the run: something else on this "
                        "machine replaced it";
    ProcessResult result = RunQuillon({"score", kModel, kCases, "-o", "/dev/null"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    struct stat device {};
    ASSERT_EQ(::stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "/dev/null was replaced";
    // /dev is shared with the rest of the machine, so its listing cannot be compared as a whole;
    // only names starting with ".null." count as a leftover here.
    for (const std::string& name : EntriesOf("/dev"))
        EXPECT_FALSE(name.starts_with(".null.")) << "a temporary was left: /dev/" << name;
}

TEST(OutputSafetyTest, SymbolicLinkKeepsPointingAtTheNewResults) {
    ScratchDirectory scratch;
    fs::create_directory(scratch.Path("real"));
    std::string target = scratch.Write("real/results.csv", "old\n");
    std::string link = scratch.Path("latest.csv");
    // The link text is relative and resolves against the directory that holds the link, not the
    // working directory, so it leads to real/results.csv inside the scratch directory.
    fs::create_symlink("real/results.csv", link);
    ProcessResult result = RunQuillon({"score", kModel, kCases, "-o", link, "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), Expected());
    // The link and its target sit in different directories. This one is checked for leftovers
    // because it is where the target lives.
    EXPECT_EQ(EntriesOf(scratch.Path("real")), std::vector<std::string>{"results.csv"});
}

TEST(OutputSafetyTest, OutputNamingTheInputIsRefusedBeforeReading) {
    ScratchDirectory scratch;
    const std::string original = ReadFile(kCases);
    // The run works on a copy, so if the refusal ever broke, the scratch file would be overwritten
    // and not the example that the other tests read.
    std::string cases = scratch.Write("cases.csv", original);
    fs::create_symlink("cases.csv", scratch.Path("alias.csv"));
    // Three spellings of one file: the very same path, a symbolic link to it, and a path with a
    // "./" step. Comparing the argument strings would catch only the first.
    for (const std::string& output :
         {cases, scratch.Path("alias.csv"), scratch.Path("./cases.csv")}) {
        ProcessResult result = RunQuillon({"score", kModel, cases, "-o", output});
        // Naming the input as output is exit 1, unlike the failed writes, which are exit 3.
        EXPECT_EQ(result.exitCode, 1) << output << "\n" << result.err;
        EXPECT_NE(result.err.find("names the cases file"), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(cases), original) << output;
    }
}

// A run blocked on its input is stopped once its temporary exists: the
// temporary goes, the old results stay, the signal still ends the process.
TEST(OutputSafetyTest, StopSignalsRemoveTheTemporary) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ScratchDirectory scratch;
        fs::create_directory(scratch.Path("out"));
        std::string target = scratch.Write("out/results.csv", "old\n");
        std::string fifo = scratch.Path("cases");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The child has to be started before the FIFO is opened below: opening for writing blocks
        // until a reader has it open, so the other order would wait for ever.
        RunningQuillon run({"score", kModel, fifo, "-o", target, "--quiet"});
        int writer = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        // A header and one row give the child something to read. The writer then stays open, so
        // the child sees no end of input and cannot finish by itself before the signal arrives.
        const std::string header = "x1,x2\n1,2\n";
        ASSERT_EQ(::write(writer, header.data(), header.size()),
                  static_cast<ssize_t>(header.size()));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Two entries mean results.csv and the temporary beside it. Signalling earlier could stop
        // the child before there was anything to clean up, and the test would then prove nothing.
        while (EntriesOf(scratch.Path("out")).size() < 2 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(EntriesOf(scratch.Path("out")).size(), 2u) << "no temporary appeared";
        ::kill(run.Pid(), signal);
        ProcessResult result = run.Wait();
        ::close(writer);
        // The signal itself must be the cause of death. A handler that cleaned up and then called
        // exit would leave result.signal at 0 and fail here.
        EXPECT_EQ(result.signal, signal) << result.err;
        EXPECT_EQ(EntriesOf(scratch.Path("out")), std::vector<std::string>{"results.csv"})
            << "signal " << signal;
        // The old text must still be there whole, so the target may not be touched before the run
        // has finished.
        EXPECT_EQ(ReadFile(target), "old\n");
    }
}

TEST(OutputSafetyTest, EveryFailedWriteIsExitThree) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        // Empty leaves standard output captured, and the target that fails is then the one in the
        // arguments. /dev/full fails each write with "no space left on device".
        std::string stdoutFile;
        std::string message;
    };
    const Row table[] = {
        {"results to a full device",
         {"score", kModel, kCases, "-o", "/dev/full"},
         "",
         "/dev/full: cannot write"},
        {"results to a full standard output",
         {"score", kModel, kCases},
         "/dev/full",
         "standard output: cannot write"},
        {"check to a full standard output",
         {"check", kModel},
         "/dev/full",
         "standard output: cannot write"},
        {"describe to a full standard output",
         {"describe", kModel, "--fields"},
         "/dev/full",
         "standard output: cannot write"},
        {"trace to a full device",
         {"check", kModel, "--trace", "/dev/full"},
         "",
         "/dev/full: cannot write the trace"},
    };
    for (const Row& row : table) {
        // The first member of ProcessStreams is the input file; left empty, the child reads an
        // empty standard input.
        ProcessResult result = RunQuillon(row.arguments, ProcessStreams{"", row.stdoutFile});
        EXPECT_EQ(result.exitCode, 3) << row.name << "\n" << result.err;
        EXPECT_NE(result.err.find(row.message), std::string::npos) << row.name << "\n"
                                                                   << result.err;
    }
}

} // namespace
