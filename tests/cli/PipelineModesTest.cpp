// The ways cases come in and results go out through the built binary:
// delimiters, headerless input, line ends and byte order marks however
// they arrive, gzip both ways, --keep, --crlf, --precision, --threads 0,
// and rows written while the input is still coming.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using quillon::test::ProcessResult;
using quillon::test::ReadFile;
using quillon::test::RunningQuillon;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

const std::string kModel = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kCases = QUILLON_SOURCE_DIR "/examples/cases.csv";
// The same three cases that the input forms below spell differently. With the example model the
// row 1,2 scores 2.5, which is why tests look for a line starting with "2.5,".
const std::string kPlainCases = "x1,x2\n1,2\n0,0\n3.5,-1\n";

// gzip members (each `parts` element one member, concatenated).
void WriteGzip(const std::string& path, const std::vector<std::string>& parts) {
    // Every part goes through its own gzopen and gzclose, which makes it a complete member, and is
    // then read back and appended. The scratch name with ".part" is reused, since "wb" truncates
    // it.
    std::string bytes;
    for (const std::string& part : parts) {
        gzFile member = gzopen((path + ".part").c_str(), "wb");
        ASSERT_NE(member, nullptr);
        gzwrite(member, part.data(), static_cast<unsigned>(part.size()));
        gzclose(member);
        bytes += ReadFile(path + ".part");
    }
    ::unlink((path + ".part").c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Inflates the file in pieces of up to 4096 bytes. gzread gives 0 at the end and -1 on an error,
// and both end the loop, so a damaged file yields a shorter text for the caller's comparison to
// catch.
std::string ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    std::string text;
    char buffer[4096];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    gzclose(file);
    return text;
}

// The extra options go after the fixed arguments. The run is expected to exit with 0, but a
// failure does not stop the test; whatever was printed is returned.
std::string Scored(const std::vector<std::string>& extra, const std::string& cases) {
    std::vector<std::string> arguments = {"score", kModel, cases, "--quiet"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ProcessResult result = RunQuillon(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

TEST(PipelineModesTest, EveryInputFormGivesTheSameResults) {
    ScratchDirectory scratch;
    const std::string expected = Scored({}, scratch.Write("plain.csv", kPlainCases));
    // Guards the comparisons below: if the baseline held no scored row, forms that all scored
    // nothing would still agree with it.
    ASSERT_NE(expected.find("\n2.5,"), std::string::npos) << expected;
    // The name has no .gz suffix, so the input has to be recognised as gzip by its content.
    WriteGzip(scratch.Path("gzip.csv"), {kPlainCases});
    // The second member carries the last two rows. A reader that stopped after the first member
    // would score only 1,2 and differ from the baseline.
    WriteGzip(scratch.Path("members.csv.gz"), {"x1,x2\n1,2\n", "0,0\n3.5,-1\n"});
    struct Row {
        const char* name;
        std::string cases; // written to a file, unless empty
        std::vector<std::string> options;
        std::string file; // the file to score when `cases` is empty
    };
    const Row table[] = {
        {"semicolons", "x1;x2\n1;2\n0;0\n3.5;-1\n", {"--delimiter", ";"}, ""},
        {"tabs", "x1\tx2\n1\t2\n0\t0\n3.5\t-1\n", {"--delimiter", "\\t"}, ""},
        {"tabs by name", "x1\tx2\n1\t2\n0\t0\n3.5\t-1\n", {"--delimiter", "tab"}, ""},
        {"no header", "1,2\n0,0\n3.5,-1\n", {"--no-header", "--columns", "x1,x2"}, ""},
        {"no header, other column order",
         "2,1\n0,0\n-1,3.5\n",
         {"--no-header", "--columns", "x2,x1"},
         ""},
        {"CRLF", "x1,x2\r\n1,2\r\n0,0\r\n3.5,-1\r\n", {}, ""},
        {"CR alone", "x1,x2\r1,2\r0,0\r3.5,-1\r", {}, ""},
        {"byte order mark", "\xEF\xBB\xBFx1,x2\n1,2\n0,0\n3.5,-1\n", {}, ""},
        {"no final line break", "x1,x2\n1,2\n0,0\n3.5,-1", {}, ""},
        {"gzip without the suffix", "", {}, scratch.Path("gzip.csv")},
        {"concatenated gzip members", "", {}, scratch.Path("members.csv.gz")},
        {"one thread per core", kPlainCases, {"--threads", "0"}, ""},
    };
    for (const Row& row : table) {
        std::string cases = row.cases.empty() ? row.file : scratch.Write("cases.csv", row.cases);
        EXPECT_EQ(Scored(row.options, cases), expected) << row.name;
    }
}

TEST(PipelineModesTest, OddInputEndsAreInputErrors) {
    ScratchDirectory scratch;
    std::string gzip = scratch.Path("cut.csv.gz");
    // The 5000 extra line breaks are blank lines after the cases; they make the text longer before
    // it is compressed.
    WriteGzip(gzip, {std::string(kPlainCases).append(5000, '\n')});
    std::string whole = ReadFile(gzip);
    // Only the first half of the compressed bytes is kept, so the stream breaks off before its
    // end. The whole file was read before this, because the cut one takes its name.
    std::string cut = scratch.Write("cut.csv.gz", whole.substr(0, whole.size() / 2));
    struct Row {
        const char* name;
        std::string file;
        std::string message;
    };
    const Row table[] = {
        {"only a byte order mark", scratch.Write("bom.csv", "\xEF\xBB\xBF"), "no header row"},
        {"a fault after CR line ends", scratch.Write("cr.csv", "x1,x2\r1,2\r3,\"4\"x\r5,6\r"),
         "line 3, column 2"},
        {"a header longer than any row may be",
         scratch.Write("wide_header.csv", std::string(17u << 20, 'x') + "\n1\n"),
         "line 1: the header row does not end within"},
        {"a row longer than any row may be",
         scratch.Write("wide_row.csv", "x1,x2\n1,2\n" + std::string(17u << 20, '1') + "\n"),
         "line 3, column 1: the row does not end within"},
        {"a truncated gzip stream", cut, "truncated"},
        {"a damaged gzip stream",
         scratch.Write("bad.csv.gz", std::string("\x1f\x8b", 2) + "this is not deflate data"),
         "damaged"},
    };
    for (const Row& row : table) {
        ProcessResult result = RunQuillon({"score", kModel, row.file, "--quiet"});
        EXPECT_EQ(result.exitCode, 3) << row.name << "\n" << result.err;
        // The message must name the file it is about, followed by a colon, as well as the fault.
        EXPECT_NE(result.err.find(row.file + ": "), std::string::npos) << row.name << "\n"
                                                                       << result.err;
        EXPECT_NE(result.err.find(row.message), std::string::npos) << row.name << "\n"
                                                                   << result.err;
    }
}

// The start of a gzip stream, flushed so that it inflates on its own while
// the stream goes on.
std::string GzipStart(const std::string& text) {
    // Zeroed allocator fields tell zlib to use its default allocation functions.
    z_stream stream{};
    // 15 is the largest window, and adding 16 asks for a gzip wrapper instead of a zlib one.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    // One deflate call has to fit all its output in here, which 4096 bytes do for the short text
    // passed in.
    std::string out(4096, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A sync flush writes out everything given so far but no final block. Z_FINISH would add the
    // gzip trailer, and the reader would see a complete stream.
    EXPECT_EQ(deflate(&stream, Z_SYNC_FLUSH), Z_OK);
    // avail_out is the room left unused, so the difference is the number of bytes written.
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// A failed run must end even while its gzip'd input waits on an idle pipe.
TEST(PipelineModesTest, FailureEndsTheRunWhileGzipInputIsIdle) {
    ScratchDirectory scratch;
    std::string fifo = scratch.Path("cases");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunningQuillon run({"score", kModel, fifo, "--strict"});
    int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // The header has X1 where the model's field is x1. Names are matched by case, so under
    // --strict this is a failure that can be known from the first line.
    const std::string start = GzipStart("X1,x2\n1,2\n");
    ASSERT_EQ(::write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    // Waiting comes before closing on purpose: an end of input would also release a reader stuck
    // on the pipe and hide the hang. A run that does not end by itself is caught by the limit in
    // Wait.
    ProcessResult result = run.Wait();
    ::close(writer);
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("field 'x1' has no column"), std::string::npos) << result.err;
}

TEST(PipelineModesTest, OutputOptionsShapeTheRows) {
    struct Row {
        const char* name;
        std::vector<std::string> options;
        std::string header;
        // Compared as a prefix, so a row may give just the first cells. The precision row gives
        // the whole line: 2.59 and 0.411 show that --precision 3 counts significant digits, not
        // decimals.
        std::string second; // the second result row
    };
    const Row table[] = {
        {"LF by default", {}, "predicted,stddev,ci_lower,ci_upper,status\n", "1.5,0.5,"},
        {"CRLF", {"--crlf"}, "predicted,stddev,ci_lower,ci_upper,status\r\n", "1.5,0.5,"},
        {"kept columns in the order given",
         {"--keep", "note", "--keep", "id"},
         "note,id,predicted,stddev,ci_lower,ci_upper,status\n",
         "\"all zero, intercept only\",2,1.5,0.5,"},
        {"precision",
         {"--precision", "3"},
         "predicted,stddev,ci_lower,ci_upper,status\n",
         "1.5,0.5,0.411,2.59,0\n"},
    };
    for (const Row& row : table) {
        std::string out = Scored(row.options, kCases);
        EXPECT_EQ(out.substr(0, row.header.size()), row.header) << row.name;
        // The inner find gives the end of the header and the outer one the end of the first result
        // row; one further is the start of the second. This also holds for CRLF, where the line
        // feed comes last.
        std::size_t second = out.find('\n', out.find('\n') + 1) + 1;
        EXPECT_EQ(out.substr(second, row.second.size()), row.second) << row.name << "\n" << out;
    }
}

TEST(PipelineModesTest, KeepNamesAColumnOfTheInput) {
    // Column names are case-sensitive here: "ID" is not taken for "id", only suggested. This is
    // exit 3, as the fault shows only against the input's header.
    ProcessResult result = RunQuillon({"score", kModel, kCases, "--keep", "ID"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("--keep ID: the header has no such column; did you mean 'id'?"),
              std::string::npos)
        << result.err;
    // The column exists this time; it is the pair of options that is refused, with exit 1.
    EXPECT_EQ(RunQuillon({"score", kModel, kCases, "--keep", "id", "--with-input"}).exitCode, 1);
}

TEST(PipelineModesTest, GzipOutputByItsName) {
    ScratchDirectory scratch;
    std::string target = scratch.Path("out.csv.gz");
    ProcessResult result = RunQuillon({"score", kModel, kCases, "-o", target, "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string bytes = ReadFile(target);
    ASSERT_GE(bytes.size(), 2u);
    // The magic bytes are checked first because gzopen reads a file that is not gzip as it stands,
    // so the comparison below would also pass for uncompressed output.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x1f\x8b", 2));
    EXPECT_EQ(ReadGzip(target), Scored({}, kCases));
}

// The input is a FIFO held open: rows of the finished chunks must reach the
// output before the input ends.
TEST(PipelineModesTest, RowsAreWrittenWhileTheInputIsStillComing) {
    ScratchDirectory scratch;
    std::string fifo = scratch.Path("cases");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunningQuillon run({"score", kModel, fifo, "--quiet"});
    int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    std::string rows = "x1,x2\n";
    // Enough rows to finish chunks: 6 + 50000 * 4 = 200006 bytes. That is more than a Linux pipe
    // holds by default, so the write below returns only once the child has read part of it.
    for (int i = 0; i < 50000; ++i)
        rows += "1,2\n";
    ASSERT_EQ(::write(writer, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (run.OutputSoFar().find("\n2.5,") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop also ends at the deadline, so the output is looked at again. EXPECT rather than
    // ASSERT lets the test go on to close the pipe and collect the child.
    EXPECT_NE(run.OutputSoFar().find("\n2.5,"), std::string::npos)
        << "no row was written while the input was open";
    ::close(writer);
    // The writer must be closed by now, since the child ends normally only after it has seen the
    // end of its input.
    ProcessResult result = run.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace
