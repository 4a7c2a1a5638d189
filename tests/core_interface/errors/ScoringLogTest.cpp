/*
 * Checks the trace log shared by the whole process. A line is written when the level is high
 * enough and a sink, either a stream or a callback, is set. The fixture resets the log after each
 * test, as settings would otherwise carry over to the next one.
 */
#include "core_interface/errors/ScoringLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The log is one shared instance: every test leaves it off and sinkless.
class ScoringLogTest : public ::testing::Test {
protected:
    ScoringLog& log = *ScoringLog::GetInstance();
    // The sinks refer to locals of the test body, so they must be dropped before another test
    // logs.
    void TearDown() override {
        log.SetLevel(0);
        log.SetStream(nullptr);
        log.SetCallback(nullptr);
    }
};

// Tries a sink without a level, then a level without a sink; neither is enough to enable the log.
TEST_F(ScoringLogTest, OffUntilLevelAndSinkAreSet) {
    EXPECT_EQ(ScoringLog::GetInstance(), &log);
    std::ostringstream out;
    log.TraceText(1, "Entry:%s", "before any setting");
    log.SetStream(&out);
    log.TraceText(1, "Entry:%s", "no level yet");
    EXPECT_FALSE(log.IsEnabled(1));
    log.SetLevel(1);
    log.SetStream(nullptr);
    EXPECT_FALSE(log.IsEnabled(1));
    log.TraceText(1, "Entry:%s", "no sink");
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScoringLogTest, WritesLinesUpToItsLevel) {
    std::ostringstream out;
    log.SetStream(&out);
    log.SetLevel(1);
    log.TraceText(1, "Entry:%s", "Reader::Parse");
    // Dropped, since its level 2 is above the current 1. The same text is sent again at level 2,
    // so it must appear once in the output.
    log.TraceText(2, "The Model Type is %d.", 3);
    log.SetLevel(2);
    log.TraceText(2, "The Model Type is %d.", 3);
    log.TraceText(3, "too detailed");
    log.TraceText(1, "MCStatus error code is :%ld", 90029L);
    EXPECT_EQ(out.str(),
              "Entry:Reader::Parse\nThe Model Type is 3.\nMCStatus error code is :90029\n");
}

TEST_F(ScoringLogTest, CallbackReceivesLevelAndLine) {
    std::vector<std::pair<int, std::string>> lines;
    log.SetCallback(
        [&lines](int level, const std::string& line) { lines.emplace_back(level, line); });
    log.SetLevel(5);
    log.TraceText(2, "PMML version is :%s", "4.3");
    ASSERT_EQ(lines.size(), 1u);
    // The callback gets the level of the message, 2, and not the log's own level, 5.
    EXPECT_EQ(lines[0].first, 2);
    EXPECT_EQ(lines[0].second, "PMML version is :4.3");
    // Long texts are cut, not overrun.
    log.TraceText(1, "%s", std::string(10000, 'x').c_str());
    ASSERT_EQ(lines.size(), 2u);
    // Of the 10000 characters, 4095 arrive, and the cut line is still delivered.
    EXPECT_EQ(lines[1].second, std::string(4095, 'x'));
}

TEST_F(ScoringLogTest, LinesFromManyThreadsStayWhole) {
    std::ostringstream out;
    log.SetStream(&out);
    log.SetLevel(1);
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    // The thread number is captured by value, because the loop changes it while the threads run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i)
                log.TraceText(1, "thread %d line %d end", t, i);
        });
    // All threads must have finished before the stream is read, as reading it during writes would
    // be a data race.
    for (auto& thread : threads)
        thread.join();
    std::istringstream in(out.str());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        int t = -1, i = -1;
        char tail[8] = {};
        // Lines may arrive in any order, so each is checked for its shape alone. A line broken
        // into by another thread would fail to match or lose its "end".
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %3s", &t, &i, tail), 3) << line;
        EXPECT_STREQ(tail, "end") << line;
        ++count;
    }
    // 4 threads with 200 lines each give 800, so a lost line is noticed as well.
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
