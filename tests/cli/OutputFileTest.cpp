#include "cli/OutputFile.h"

#include "cli/HostError.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using quillon::host::ExitCode;
using quillon::host::HostError;
using quillon::host::OutputFile;

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = scratch_.Path("out");
        fs::create_directories(directory_);
        target_ = directory_ / "out.csv";
    }

    std::string Read() const {
        std::ifstream in(target_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t EntriesInDirectory() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
    }

    quillon::test::ScratchDirectory scratch_;
    fs::path directory_;
    fs::path target_;
};

TEST_F(OutputFileTest, TargetAppearsOnlyOnCommit) {
    {
        std::ofstream(target_) << "old";
        OutputFile output(target_.string());
        output.Write("new,");
        output.Write("rows");
        EXPECT_EQ(Read(), "old");
        output.Commit();
    }
    EXPECT_EQ(Read(), "new,rows");
    EXPECT_EQ(EntriesInDirectory(), 1u);
}

TEST_F(OutputFileTest, ResultsLargerThanTheWriteBackStepArriveWhole) {
    // The disk is asked to start on each 8 MiB while the run goes on.
    std::string expected;
    {
        OutputFile output(target_.string());
        for (char row = 'a'; row < 'f'; ++row) {
            const std::string piece((3u << 20) + 7, row);
            output.Write(piece);
            expected += piece;
        }
        output.Commit();
    }
    EXPECT_TRUE(Read() == expected);
    EXPECT_EQ(EntriesInDirectory(), 1u);
}

TEST_F(OutputFileTest, AbandonedRunLeavesTheOldFileAndNoTemporary) {
    std::ofstream(target_) << "old";
    {
        OutputFile output(target_.string());
        output.Write("partial");
    }
    EXPECT_EQ(Read(), "old");
    EXPECT_EQ(EntriesInDirectory(), 1u);
}

TEST_F(OutputFileTest, MissingDirectoryIsAnInputOutputError) {
    try {
        OutputFile output((directory_ / "no" / "such" / "out.csv").string());
        ADD_FAILURE() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.Code(), ExitCode::InputOutput);
        EXPECT_NE(std::string(error.what()).find("out.csv"), std::string::npos) << error.what();
    }
}

} // namespace
