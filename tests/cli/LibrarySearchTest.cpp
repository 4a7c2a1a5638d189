// Where the built binary finds its shared libraries: beside itself and in
// ../lib, never in the directory it is run from.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

using quillon::test::ProcessResult;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

// Runs the test's child processes from `directory`, and comes back.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& directory) {
        char previous[PATH_MAX];
        EXPECT_NE(::getcwd(previous, sizeof previous), nullptr);
        previous_ = previous;
        EXPECT_EQ(::chdir(directory.c_str()), 0);
    }
    ~WorkingDirectory() { EXPECT_EQ(::chdir(previous_.c_str()), 0); }

private:
    std::string previous_;
};

TEST(LibrarySearchTest, LibrariesPlantedInTheWorkingDirectoryAreNotLoaded) {
    ScratchDirectory scratch;
    // Not libraries at all: a loader that opened one would refuse to start
    // the program, as it would run one that is a library.
    for (const char* name : {"libz.so.1", "libc.so.6", "libstdc++.so.6", "libxerces-c-3.2.so"})
        scratch.Write(name, "not a library\n");
    WorkingDirectory here(scratch.Path("."));
    const std::string model = QUILLON_SOURCE_DIR "/examples/linear.pmml";
    const std::string cases = QUILLON_SOURCE_DIR "/examples/cases.csv";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"},
          std::vector<std::string>{"score", model, cases, "--quiet"}}) {
        ProcessResult run = RunQuillon(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.front() << ": " << run.err;
        EXPECT_FALSE(run.out.empty()) << arguments.front();
    }
}

} // namespace
