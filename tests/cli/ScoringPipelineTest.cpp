#include "cli/ScoringPipeline.h"

#include "cli/CsvReader.h"
#include "cli/HostError.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <thread>
#include <unistd.h>

using namespace quillon::host;

namespace {

// Echoes each row's first field with the line it started on, the way a
// scoring worker turns rows into output rows.
class EchoWorker : public ChunkWorker, private CsvRowSink {
public:
    long Process(const InputChunk& chunk, std::string& output) override {
        output_ = &output;
        rows_ = 0;
        reader_.Parse(chunk.text, chunk.firstLine, *this);
        return rows_;
    }

private:
    void OnField(std::size_t column, std::string_view text) override {
        if (column == 0)
            output_->append(text);
    }
    void OnRowEnd(long line) override {
        output_->append("@").append(std::to_string(line)).append("\n");
        ++rows_;
    }

    CsvReader reader_{2};
    std::string* output_ = nullptr;
    long rows_ = 0;
};

class ScoringPipelineTest : public ::testing::Test {
protected:
    // Runs `input` (header row first) through `threads` echo workers in
    // chunks of `chunkBytes`; returns what was written.
    // `target`: the output's file name (.gz: gzip'd); its bytes are returned.
    std::string Run(const std::string& input, std::size_t threads, std::size_t chunkBytes,
                    long* rows = nullptr, const std::string& target = "out.txt",
                    ChunkReading reading = ChunkReading::ByWorkers) {
        std::FILE* file = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), file);
        std::rewind(file);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
        const std::string path = scratch_.Path(target);
        long written = RunFrom(::fileno(file), threads, chunkBytes, path, reading);
        if (rows != nullptr)
            *rows = written;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The same from descriptor `fd` into the file or device `path`; returns
    // the number of rows written.
    static long RunFrom(int fd, std::size_t threads, std::size_t chunkBytes,
                        const std::string& path, ChunkReading reading) {
        ChunkSource source(fd, "cases.csv", chunkBytes, 1 << 20);
        source.SpreadOver(threads);
        InputChunk header;
        source.NextHeader(header);
        OutputFile output(path);
        ProgressLine quiet(false);
        std::vector<std::unique_ptr<EchoWorker>> owned;
        std::vector<ChunkWorker*> workers;
        for (std::size_t i = 0; i < threads; ++i) {
            owned.push_back(std::make_unique<EchoWorker>());
            workers.push_back(owned.back().get());
        }
        long written = ScoringPipeline(source, output, quiet).Run(workers, reading);
        output.Commit();
        return written;
    }

    quillon::test::ScratchDirectory scratch_;
};

constexpr ChunkReading kReadings[] = {ChunkReading::ByWorkers, ChunkReading::AheadOfWorkers};

// One and several workers, reading in turn or with a thread ahead of them.
constexpr std::pair<std::size_t, ChunkReading> kRunShapes[] = {
    {1, ChunkReading::ByWorkers},
    {1, ChunkReading::AheadOfWorkers},
    {5, ChunkReading::ByWorkers},
    {5, ChunkReading::AheadOfWorkers},
};

const char* NameOf(ChunkReading reading) {
    return reading == ChunkReading::ByWorkers ? "read by the workers" : "read ahead";
}

std::string ManyRows(int count) {
    std::string text = "id,x\n";
    for (int i = 0; i < count; ++i)
        text.append(std::to_string(i)).append(",").append(std::to_string(i * 3)).append("\n");
    return text;
}

TEST_F(ScoringPipelineTest, KeepsInputOrderWhateverTheThreadCount) {
    std::string input = ManyRows(5000);
    long rows = 0;
    std::string one = Run(input, 1, 64, &rows);
    EXPECT_EQ(rows, 5000);
    EXPECT_EQ(one.substr(0, 8), "0@2\n1@3\n");
    for (ChunkReading reading : kReadings)
        for (std::size_t threads : {1u, 2u, 4u, 7u})
            EXPECT_EQ(Run(input, threads, 64, nullptr, "out.txt", reading), one)
                << threads << " threads, " << NameOf(reading);
}

TEST_F(ScoringPipelineTest, ReportsTheFirstMalformedRowInInputOrder) {
    std::string input = ManyRows(3000);
    // Two faults; the earlier one must be named whichever thread meets it.
    input.replace(input.find("\n1000,") + 1, 4, "10\"0");
    input.replace(input.find("\n2500,") + 1, 4, "2,5,");
    for (auto [threads, reading] : kRunShapes) {
        try {
            Run(input, threads, 64, nullptr, "out.txt", reading);
            ADD_FAILURE() << "no error with " << threads << " threads, " << NameOf(reading);
        } catch (const HostError& error) {
            EXPECT_EQ(error.Code(), ExitCode::InputOutput);
            EXPECT_STREQ(
                error.what(),
                "cases.csv: line 1002, column 1: a quote inside an unquoted field, or text "
                "after a closing quote")
                << threads << " threads, " << NameOf(reading);
        }
    }
}

// Each worker deflates its own chunks; the pieces must join into one gzip
// member holding the plain output.
TEST_F(ScoringPipelineTest, GzipOutputIsTheSameRowsWhateverTheThreadCount) {
    std::string input = ManyRows(20000);
    std::string plain = Run(input, 1, 4096);
    for (auto [threads, reading] : {std::pair{1u, ChunkReading::ByWorkers},
                                    {1u, ChunkReading::AheadOfWorkers},
                                    {3u, ChunkReading::AheadOfWorkers},
                                    {8u, ChunkReading::ByWorkers}}) {
        std::string gzip = Run(input, threads, 4096, nullptr, "out.csv.gz", reading);
        z_stream inflater{};
        ASSERT_EQ(inflateInit2(&inflater, 15 + 16), Z_OK);
        std::string text(plain.size() + 1, '\0');
        inflater.next_in = reinterpret_cast<Bytef*>(gzip.data());
        inflater.avail_in = static_cast<uInt>(gzip.size());
        inflater.next_out = reinterpret_cast<Bytef*>(text.data());
        inflater.avail_out = static_cast<uInt>(text.size());
        EXPECT_EQ(inflate(&inflater, Z_FINISH), Z_STREAM_END) << threads << " threads";
        EXPECT_EQ(inflater.avail_in, 0u) << threads << " threads";
        text.resize(text.size() - inflater.avail_out);
        inflateEnd(&inflater);
        EXPECT_TRUE(text == plain) << threads << " threads";
    }
}

// The workers take turns at the source, or a thread reads ahead of them; a
// pipe whose bytes come in odd pieces makes them wait on the reads.
TEST_F(ScoringPipelineTest, WorkersReadingAPipeInTurnKeepInputOrder) {
    const std::string input = ManyRows(4000);
    const std::string expected = Run(input, 1, 64);
    for (auto [threads, reading] : kRunShapes) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread feeder([&input, end = ends[1]] {
            for (std::size_t at = 0; at < input.size();) {
                const std::size_t piece = std::min<std::size_t>(input.size() - at, 1 + at % 97);
                ASSERT_EQ(::write(end, input.data() + at, piece), static_cast<ssize_t>(piece));
                at += piece;
            }
            ::close(end);
        });
        const std::string path = scratch_.Path("piped.txt");
        const long rows = RunFrom(ends[0], threads, 256, path, reading);
        feeder.join();
        ::close(ends[0]);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(rows, 4000) << threads << " threads, " << NameOf(reading);
        EXPECT_TRUE(text.str() == expected) << threads << " threads, " << NameOf(reading);
    }
}

// A worker writes the chunks; a failing write must still stop the run with
// the output's fault, whatever thread meets it.
TEST_F(ScoringPipelineTest, AFailedWriteStopsTheRun) {
    const std::string input = ManyRows(20000);
    for (auto [threads, reading] : kRunShapes) {
        std::FILE* file = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), file);
        std::rewind(file);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
        try {
            RunFrom(::fileno(file), threads, 512, "/dev/full", reading);
            ADD_FAILURE() << "no error with " << threads << " threads, " << NameOf(reading);
        } catch (const HostError& error) {
            EXPECT_EQ(error.Code(), ExitCode::InputOutput);
            EXPECT_STREQ(error.what(), "/dev/full: cannot write: No space left on device")
                << threads << " threads, " << NameOf(reading);
        }
    }
}

TEST_F(ScoringPipelineTest, HeaderOnlyInputWritesNothing) {
    EXPECT_EQ(Run("id,x\n", 4, 64), "");
}

} // namespace
