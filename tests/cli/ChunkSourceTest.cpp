#include "cli/ChunkSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using quillon::host::ChunkSource;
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

// `alreadyRead`: bytes a caller took from the input before the source (the
// gzip test does), which may split a byte order mark.
std::vector<Cut> CutAll(const std::string& text, std::size_t chunk, std::size_t maxRow,
                        const std::string& alreadyRead = {}) {
    TemporaryInput input(text);
    ChunkSource source(input.Descriptor(), "cases.csv", chunk, maxRow, alreadyRead);
    std::vector<Cut> cuts;
    InputChunk piece;
    if (source.NextHeader(piece))
        cuts.push_back({piece.text, piece.firstLine, piece.unterminated});
    while (source.Next(piece))
        cuts.push_back({piece.text, piece.firstLine, piece.unterminated});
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

TEST(ChunkSourceTest, MarksARowThatOutgrowsTheLimit) {
    // An open quote makes the rest of the input one field.
    std::string input = std::string("h\n\"").append(100, 'x').append("\n1\n2\n");
    std::vector<Cut> cuts = CutAll(input, 16, 32);
    ASSERT_GE(cuts.size(), 2u);
    EXPECT_TRUE(cuts[1].unterminated);
    EXPECT_GE(cuts[1].text.size(), 32u);
}

} // namespace
