// The reading share of a run: ChunkSource cutting the cases of
// bench/host_throughput.sh (1,000,000 rows of 10 covariates, 74 MB) into
// the chunks an 8-thread run uses, from a file in the page cache, two
// chunk buffers in turn. The workers take turns at the source, so bytes per
// second are the ceiling of the whole run; one scoring thread takes about
// 0.5 s for the same bytes. The CRLF form takes the line-by-line count.

#include "bench/BenchCases.h"
#include "cli/ChunkSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr long kRows = 1000000;
constexpr std::size_t kChunkBytes = (4u << 20) / 18; // as ScoreCommand sets it for 8 threads

// The cases file, written once, as LF or CRLF text in an unnamed file.
std::FILE* CasesFile(bool crlf) {
    static std::FILE* files[2] = {nullptr, nullptr};
    std::FILE*& file = files[crlf ? 1 : 0];
    if (file != nullptr)
        return file;
    char path[] = "/tmp/chunk_source_bench.XXXXXX";
    int fd = ::mkstemp(path);
    ::close(fd);
    WriteBenchCases(path, kRows, 10, 42);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ::unlink(path);
    std::string bytes = text.str();
    if (crlf) {
        std::string withCr;
        for (char c : bytes)
            withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
        bytes = withCr;
    }
    file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    return file;
}

void CutCases(benchmark::State& state, bool crlf) {
    std::FILE* file = CasesFile(crlf);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ::lseek(::fileno(file), 0, SEEK_SET);
        quillon::host::ChunkSource source(::fileno(file), "cases.csv", kChunkBytes, 16u << 20);
        quillon::host::InputChunk chunks[2];
        source.NextHeader(chunks[0]);
        for (std::size_t i = 1; source.Next(chunks[i % 2]); ++i)
            bytes += chunks[i % 2].text.size();
        benchmark::DoNotOptimize(chunks);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_CutLfCases(benchmark::State& state) {
    CutCases(state, false);
}
void BM_CutCrlfCases(benchmark::State& state) {
    CutCases(state, true);
}

BENCHMARK(BM_CutLfCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutCrlfCases)->Unit(benchmark::kMillisecond);

} // namespace
