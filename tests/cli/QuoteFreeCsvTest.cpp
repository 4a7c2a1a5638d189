/*
 * Checks that the fast splitter for CSV blocks without quotes gives exactly what the full parser
 * gives. Both run into an EventLog, which turns fields, row ends and a syntax error into one
 * string, so a single comparison covers values, columns, line numbers and faults. Fixed blocks
 * cover the known edge cases and generated ones the rest. IsQuoteFree decides which blocks the
 * fast path may take, so it is tested first and then used as a gate.
 */
#include "cli/QuoteFreeCsv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using quillon::host::CsvReader;
using quillon::host::CsvRowSink;
using quillon::host::CsvSyntaxError;
using quillon::host::IsQuoteFree;
using quillon::host::SplitQuoteFree;

namespace {

// Everything a sink sees, fault included, as one text to compare.
class EventLog : public CsvRowSink {
public:
    // The brackets make an empty field visible: it logs as "f0[]", not as nothing.
    void OnField(std::size_t column, std::string_view text) override {
        events += "f" + std::to_string(column) + "[" + std::string(text) + "]";
    }
    void OnRowEnd(long line) override { events += "r" + std::to_string(line) + "\n"; }
    std::string events;
};

// A syntax error is added after the events already logged, so two parsers must also agree on what
// they delivered before the fault.
template <class Read> std::string Events(Read read) {
    EventLog log;
    try {
        read(log);
    } catch (const CsvSyntaxError& error) {
        log.events += "error " + std::to_string(error.Line()) + ":" +
                      std::to_string(error.Column()) + " " + error.what();
    }
    return log.events;
}

struct Split {
    std::string fast;
    std::string full;
};

// The full side calls ParseFully rather than Parse, so that it cannot take the fast path itself. A
// width of 0 accepts rows of any length.
Split BothWays(const std::string& block, long firstLine, std::size_t width, char delimiter) {
    CsvReader reader(width, delimiter);
    return {Events([&](EventLog& log) {
                SplitQuoteFree(block, firstLine, width, delimiter, log);
            }),
            Events([&](EventLog& log) { reader.ParseFully(block, firstLine, log); })};
}

// A carriage return qualifies only directly before a line feed, so "a,b\r" at the end of a block
// does not. A quote disqualifies a block wherever it stands, and so does a quote as the delimiter.
TEST(QuoteFreeCsvTest, OnlyBlocksWithoutQuotesAndLoneCarriageReturnsQualify) {
    struct Row {
        const char* block;
        char delimiter;
        bool quoteFree;
    } rows[] = {
        {"a,b\n1,2\n", ',', true},
        {"a,b\r\n1,2\r\n", ',', true},
        {"", ',', true},
        {"a,\"b\"\n", ',', false},
        {"a\rb\n", ',', false},
        {"a,b\r", ',', false},
        {"a\"b\n", ';', false},
        {"a,b\n", '"', false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsQuoteFree(row.block, row.delimiter), row.quoteFree) << row.block;
}

TEST(QuoteFreeCsvTest, SplitsLikeTheFullParser) {
    struct Row {
        const char* name;
        const char* block;
        std::size_t width;
    } rows[] = {
        {"rows", "x1,x2\n1.5,2\n-3,4e2\n", 2},
        {"CRLF line ends", "1,2\r\n3,4\r\n", 2},
        {"no final line end", "1,2\n3,4", 2},
        {"blank lines", "\n1,2\n\r\n\n3,4\n\n", 2},
        {"empty and space fields", ",\n , \n,x\n", 2},
        {"any width", "a\nb,c,d\n\ne,f\n", 0},
        {"too few fields", "1,2\n3\n4,5\n", 2},
        {"too many fields", "1,2\n3,4,5,6\n", 2},
        {"a lone field of spaces", "   \n", 1},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(IsQuoteFree(row.block, ',')) << row.name;
        const Split split = BothWays(row.block, 7, row.width, ',');
        EXPECT_EQ(split.fast, split.full) << row.name;
        // Two empty logs would be equal too, so the fast side must have logged something.
        EXPECT_FALSE(split.fast.empty()) << row.name;
    }
}

// Generated blocks from a small alphabet rich in separators, and fuzzed
// copies of a well-formed one: every block that qualifies must give the
// same fields, rows, lines and fault both ways.
TEST(QuoteFreeCsvTest, GeneratedAndFuzzedBlocksGiveTheSameRecords) {
    const std::string alphabet[] = {"a", "1", "-2.5", " ", ",", ";", "\t", "\n", "\r\n", "", "x,y"};
    const std::string wellFormed = "x1,x2,x3\n1,2,3\n4.5,,6\r\n7,8,9\n\n10,11,12";
    // A fixed seed, so that a failing block comes up again on the next run.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<std::size_t> width(0, 4);
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string block;
        // Even rounds join 0 to 40 random pieces; odd rounds insert 1 to 4 pieces into the
        // well-formed block.
        if (round % 2 == 0) {
            for (int n = length(random); n > 0; --n)
                block += alphabet[pick(random)];
        } else {
            block = wellFormed;
            std::uniform_int_distribution<std::size_t> at(0, block.size());
            for (int n = length(random) % 4 + 1; n > 0; --n)
                block.insert(at(random) % (block.size() + 1), alphabet[pick(random)]);
        }
        // Every seventh round splits at semicolons, which makes the commas ordinary text.
        const char delimiter = round % 7 == 0 ? ';' : ',';
        // The alphabet has no quote and no lone carriage return, but an insertion can fall between
        // the CR and LF of the well-formed block and part them. Such blocks are skipped.
        if (!IsQuoteFree(block, delimiter))
            continue;
        const Split split = BothWays(block, 1 + round % 3, width(random), delimiter);
        ASSERT_EQ(split.fast, split.full) << "block: [" << block << "]";
        ++compared;
    }
    // The generator must mostly make qualifying blocks, or the test says
    // little.
    EXPECT_GT(compared, 15000);
}

TEST(QuoteFreeCsvTest, ParseTakesTheFullParserForQuotedBlocks) {
    CsvReader reader(2);
    const std::string block = "\"a,b\",c\n\"multi\nline\",d\n";
    EventLog viaParse;
    reader.Parse(block, 1, viaParse);
    EventLog viaFull;
    reader.ParseFully(block, 1, viaFull);
    EXPECT_EQ(viaParse.events, viaFull.events);
    EXPECT_EQ(viaParse.events, "f0[a,b]f1[c]r1\nf0[multi\nline]f1[d]r2\n");
}

} // namespace
