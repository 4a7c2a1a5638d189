#include "cli/ChunkSource.h"

#include "cli/CsvReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using quillon::host::ChunkSource;
using quillon::host::CsvReader;
using quillon::host::CsvRowSink;
using quillon::host::InputChunk;

namespace {

// An unnamed file that holds `text`, read from its start.
class TemporaryInput {
public:
    explicit TemporaryInput(const std::string& text) : file_(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::rewind(file_);
    }
    ~TemporaryInput() { std::fclose(file_); }
    int Descriptor() const { return ::fileno(file_); }

private:
    std::FILE* file_;
};

struct Cut {
    std::string text;
    long firstLine;
    bool unterminated;
};

std::vector<Cut> CutAll(ChunkSource& source);

// `alreadyRead`: bytes a caller took from the input before the source (the
// gzip test does), which may split a byte order mark.
// `workers`: the chunks are sized for that many threads (SpreadOver).
std::vector<Cut> CutAll(const std::string& text, std::size_t chunk, std::size_t maxRow,
                        const std::string& alreadyRead = {}, std::size_t workers = 1) {
    TemporaryInput input(text);
    ChunkSource source(input.Descriptor(), "cases.csv", chunk, maxRow, alreadyRead);
    source.SpreadOver(workers);
    return CutAll(source);
}

std::vector<Cut> CutAll(ChunkSource& source) {
    std::vector<Cut> cuts;
    // Two chunks used in turn, as the pipeline's slots reuse theirs.
    InputChunk pieces[2];
    if (source.NextHeader(pieces[0]))
        cuts.push_back({pieces[0].text, pieces[0].firstLine, pieces[0].unterminated});
    for (std::size_t i = 1; source.Next(pieces[i % 2]); ++i) {
        const InputChunk& piece = pieces[i % 2];
        cuts.push_back({piece.text, piece.firstLine, piece.unterminated});
    }
    return cuts;
}

TEST(ChunkSourceTest, CutsOnlyBetweenRows) {
    struct Row {
        const char* name;
        std::string input;
        std::size_t chunk;
        std::vector<std::string> pieces;
        std::vector<long> lines;
    };
    const Row table[] = {
        {"header then rows", "h\n1\n2\n3\n", 4, {"h\n", "1\n2\n", "3\n"}, {1, 2, 4}},
        {"a quoted line break is not a cut",
         "h\n\"a\nb\"\n2\n",
         4,
         {"h\n", "\"a\nb\"\n", "2\n"},
         {1, 2, 4}},
        {"doubled quotes keep the parity",
         "h\n\"\"\"\"\n2\n",
         6,
         {"h\n", "\"\"\"\"\n", "2\n"},
         {1, 2, 3}},
        {"last row without a line break", "h\n1\n2", 100, {"h\n", "1\n2"}, {1, 2}},
        {"byte order mark dropped", "\xEF\xBB\xBFh\n1\n", 100, {"h\n", "1\n"}, {1, 2}},
        {"empty input", "", 100, {}, {}},
        {"only a byte order mark", "\xEF\xBB\xBF", 100, {}, {}},
        {"a byte order mark and a line break", "\xEF\xBB\xBF\n", 100, {"\n"}, {1}},
        {"CR alone ends a line", "h\r1\r2\r", 2, {"h\r", "1\r", "2\r"}, {1, 2, 3}},
        {"CRLF is one line end", "h\r\n1\r\n2\r\n", 3, {"h\r\n", "1\r\n", "2\r\n"}, {1, 2, 3}},
        {"mixed line ends", "h\n1\r2\r\n3", 2, {"h\n", "1\r", "2\r\n", "3"}, {1, 2, 3, 4}},
        {"a quoted CR is not a cut", "h\r\"a\rb\"\r2\r", 4, {"h\r", "\"a\rb\"\r", "2\r"}, {1, 2, 4}},
        {"rows longer than a chunk", "h\n12345678\n9\n", 3, {"h\n", "12345678\n", "9\n"}, {1, 2, 3}},
    };
    for (const Row& row : table) {
        std::vector<Cut> cuts = CutAll(row.input, row.chunk, 1 << 20);
        ASSERT_EQ(cuts.size(), row.pieces.size()) << row.name;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            EXPECT_EQ(cuts[i].text, row.pieces[i]) << row.name << " piece " << i;
            EXPECT_EQ(cuts[i].firstLine, row.lines[i]) << row.name << " piece " << i;
            EXPECT_FALSE(cuts[i].unterminated) << row.name << " piece " << i;
        }
    }
}

TEST(ChunkSourceTest, ByteOrderMarkSplitAcrossReadsIsDropped) {
    for (std::size_t split = 1; split < 3; ++split) {
        const std::string mark = "\xEF\xBB\xBF";
        std::vector<Cut> cuts = CutAll(mark.substr(split) + "h\n1\n", 100, 1 << 20, mark.substr(0, split));
        ASSERT_EQ(cuts.size(), 2u) << split;
        EXPECT_EQ(cuts[0].text, "h\n") << split;
    }
}

// With four workers the first chunks come at a quarter, half and three
// quarters of the size, so that all four start soon; near the end of the
// file they shrink, so that all four finish together.
TEST(ChunkSourceTest, ChunksForSeveralWorkersStartAndEndSmall) {
    constexpr std::size_t kChunk = 64 << 10;
    constexpr std::size_t kRow = 10;
    std::string input = "h\n";
    for (int row = 0; row < 100000; ++row)
        input += "123456789\n";
    const std::vector<Cut> cuts = CutAll(input, kChunk, 1 << 20, {}, 4);
    ASSERT_GT(cuts.size(), 8u);
    std::string joined;
    for (const Cut& cut : cuts)
        joined += cut.text;
    EXPECT_EQ(joined, input);
    for (std::size_t k = 1; k <= 4; ++k) {
        EXPECT_LE(cuts[k].text.size(), k * kChunk / 4) << "chunk " << k;
        EXPECT_GT(cuts[k].text.size(), k * kChunk / 4 - kRow) << "chunk " << k;
    }
    for (std::size_t k = 5; k + 4 < cuts.size(); ++k)
        EXPECT_LE(cuts[k].text.size(), kChunk) << "chunk " << k;
    for (std::size_t k = cuts.size() - 4; k < cuts.size(); ++k)
        EXPECT_LE(cuts[k].text.size(), kChunk / 4) << "chunk " << k << " of " << cuts.size();
}

TEST(ChunkSourceTest, MarksARowThatOutgrowsTheLimit) {
    // An open quote makes the rest of the input one field.
    std::string input = std::string("h\n\"").append(100, 'x').append("\n1\n2\n");
    std::vector<Cut> cuts = CutAll(input, 16, 32);
    ASSERT_GE(cuts.size(), 2u);
    EXPECT_TRUE(cuts[1].unterminated);
    EXPECT_GE(cuts[1].text.size(), 32u);
}

// CSV made to stress the cutter: quoted fields holding delimiters, doubled
// quotes and every kind of line break; LF, CRLF and lone CR row ends; blank
// lines; rows longer than a chunk; a byte order mark; a last row with or
// without its line break. `lineFeedsOnly`: no CR anywhere, the common case
// the cutter counts lines faster for.
std::string GeneratedCsv(std::mt19937& random, bool lineFeedsOnly) {
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    auto pick = [&random, lineFeedsOnly](std::initializer_list<const char*> texts) {
        std::uniform_int_distribution<std::size_t> at(0, texts.size() - 1);
        std::string text;
        do
            text = texts.begin()[at(random)];
        while (lineFeedsOnly && text.find('\r') != std::string::npos);
        return text;
    };
    std::string text = chance(20) ? "\xEF\xBB\xBF" : "";
    const int rows = std::uniform_int_distribution<int>(1, 40)(random);
    for (int row = 0; row < rows; ++row) {
        if (chance(5))
            text += pick({"\n", "\r\n", "\r"}); // a blank line
        const int fields = std::uniform_int_distribution<int>(1, 4)(random);
        for (int field = 0; field < fields; ++field) {
            if (field > 0)
                text += ',';
            if (chance(3))
                text.append(std::uniform_int_distribution<std::size_t>(100, 700)(random), 'x');
            else if (chance(30))
                text += "\"" + pick({"a,b", "\"\"", "x\ny", "x\r\ny", "x\ry", "", "\r", "\n"}) + "\"";
            else
                text += pick({"1", "-2.5", "", "abc", "7e3"});
        }
        if (row + 1 < rows || chance(70))
            text += pick({"\n", "\n", "\r\n", "\r"});
    }
    return text;
}

// Every record with the line it starts on.
class RecordLog : public CsvRowSink {
public:
    void OnField(std::size_t column, std::string_view text) override {
        events += "f" + std::to_string(column) + "[" + std::string(text) + "]";
    }
    void OnRowEnd(long line) override { events += "r" + std::to_string(line) + "\n"; }
    std::string events;
};

// Physical line breaks by the plain rule: LF, CRLF, a CR alone.
long LineBreaksIn(const std::string& text) {
    long breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        breaks += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    return breaks;
}

// Whether a row ends just before `at`: a line break outside quotes, and no
// LF of the same CRLF after it.
bool EndsRowBefore(const std::string& text, std::size_t at) {
    if (at == 0)
        return false;
    bool quoted = false;
    for (std::size_t i = 0; i < at; ++i)
        quoted ^= text[i] == '"';
    const char last = text[at - 1];
    if (quoted || (last != '\n' && last != '\r'))
        return false;
    return !(last == '\r' && at < text.size() && text[at] == '\n');
}

// A pipe fed in small pieces with pauses, so that reads come short and the
// cutter meets an idle input.
std::vector<Cut> CutFromPipe(const std::string& text, std::size_t chunk, std::mt19937& random,
                             std::size_t workers) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::vector<std::size_t> pieces;
    for (std::size_t done = 0; done < text.size();) {
        std::size_t size = std::uniform_int_distribution<std::size_t>(1, 97)(random);
        pieces.push_back(std::min(size, text.size() - done));
        done += pieces.back();
    }
    std::thread writer([&] {
        std::size_t done = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(::write(ends[1], text.data() + done, pieces[i]),
                      static_cast<ssize_t>(pieces[i]));
            done += pieces[i];
            if (i % 7 == 3)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::close(ends[1]);
    });
    ChunkSource source(ends[0], "cases.csv", chunk, 1 << 20);
    source.SpreadOver(workers);
    std::vector<Cut> cuts = CutAll(source);
    writer.join();
    ::close(ends[0]);
    return cuts;
}

TEST(ChunkSourceTest, GeneratedInputsLoseDuplicateOrReorderNoRow) {
    std::mt19937 random(20261226);
    for (int round = 0; round < 600; ++round) {
        const std::string input = GeneratedCsv(random, round % 2 == 0);
        const std::size_t chunk = std::uniform_int_distribution<std::size_t>(1, 300)(random);
        const bool fromPipe = round % 3 == 1;
        // Chunks sized for several workers grow at the start and, in a
        // file, shrink near its end.
        const std::size_t workers =
            round % 4 == 3 ? std::uniform_int_distribution<std::size_t>(2, 8)(random) : 1;
        const std::vector<Cut> cuts = fromPipe ? CutFromPipe(input, chunk, random, workers)
                                               : CutAll(input, chunk, 1 << 20, {}, workers);
        const std::string text = input.starts_with("\xEF\xBB\xBF") ? input.substr(3) : input;
        const std::string where = "round " + std::to_string(round) + ", chunk " +
                                  std::to_string(chunk) + (fromPipe ? ", pipe" : ", file") +
                                  ", workers " + std::to_string(workers);

        std::string joined;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const Cut& cut = cuts[i];
            ASSERT_FALSE(cut.unterminated) << where;
            EXPECT_EQ(cut.firstLine, 1 + LineBreaksIn(joined)) << where << ", piece " << i;
            joined += cut.text;
            const bool last = i + 1 == cuts.size();
            EXPECT_TRUE(last || EndsRowBefore(text, joined.size())) << where << ", piece " << i;
            // Longer than a chunk only when one row is: no row end inside.
            for (std::size_t at = joined.size() - cut.text.size() + 1;
                 cut.text.size() > chunk && at < joined.size(); ++at)
                ASSERT_FALSE(EndsRowBefore(text, at)) << where << ", piece " << i;
        }
        ASSERT_EQ(joined, text) << where;

        // The records of the pieces, read one by one, are those of the whole.
        RecordLog whole;
        CsvReader(0).ParseFully(text, 1, whole);
        RecordLog pieces;
        CsvReader reader(0);
        for (const Cut& cut : cuts)
            reader.Parse(cut.text, cut.firstLine, pieces);
        EXPECT_EQ(pieces.events, whole.events) << where;
    }
}

} // namespace
