// Batch scoring through the public C++ interface: the linear regression of
// bench/host_throughput.sh (10 covariates, standard errors and intervals)
// over the same CSV's rows, read into ten double columns (or kept as text
// cells) beforehand, so that only the interface and the model are timed. Rows per second are the
// items per second; bench/api_throughput.sh runs this and the command line
// on the same rows.
//
// usage: api_batch_bench MODEL.pmml CASES.csv [benchmark flags]

#include "quillon/quillon.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct Table {
    std::vector<std::string> names;
    std::vector<std::vector<double>> columns;
    // The same cells as texts, as the command line hands them over.
    std::vector<std::string> lines;
    std::vector<std::vector<std::string_view>> texts;
    std::size_t rows = 0;
};

std::string gModelPath;
Table gCases;

// The benchmark's own CSV: a header and plain numbers, no quotes.
Table ReadCases(const std::string& path) {
    std::ifstream in(path);
    Table table;
    std::string line;
    if (!std::getline(in, line))
        return table;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        table.names.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    table.columns.resize(table.names.size());
    table.texts.resize(table.names.size());
    while (std::getline(in, line)) {
        table.lines.push_back(line);
        ++table.rows;
    }
    for (const std::string& text : table.lines) {
        const char* at = text.data();
        const char* end = text.data() + text.size();
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            double x = 0;
            const char* cell = at;
            at = std::from_chars(at, end, x).ptr;
            table.columns[c].push_back(x);
            table.texts[c].emplace_back(cell, static_cast<std::size_t>(at - cell));
            ++at;
        }
    }
    return table;
}

// Every row must have been scored, or the figure would time refusals.
bool AllScored(const quillon::Results& results) {
    for (std::int64_t status : results.Status())
        if (status != 0)
            return false;
    return results.Rows() > 0;
}

quillon::Batch BatchOf(std::size_t first, std::size_t rows) {
    quillon::Batch batch(rows);
    for (std::size_t c = 0; c < gCases.names.size(); ++c)
        batch.AddNumeric(gCases.names[c], std::span(gCases.columns[c]).subspan(first, rows));
    return batch;
}

quillon::Batch TextBatchOf(std::size_t rows) {
    quillon::Batch batch(rows);
    for (std::size_t c = 0; c < gCases.names.size(); ++c)
        batch.AddText(gCases.names[c], std::span(gCases.texts[c]).first(rows));
    return batch;
}

// All the rows through one scorer, again and again.
void ScoreWithOneScorer(benchmark::State& state, const quillon::Batch& batch) {
    const quillon::Model model = quillon::Model::FromFile(gModelPath);
    quillon::Scorer scorer(model);
    quillon::Results results;
    for (auto _ : state) {
        scorer.Score(batch, results);
        benchmark::DoNotOptimize(results.Status().data());
    }
    if (!AllScored(results))
        state.SkipWithError("some rows were not scored");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(gCases.rows));
}

void BM_ApiBatchOneScorer(benchmark::State& state) {
    ScoreWithOneScorer(state, BatchOf(0, gCases.rows));
}

// The same rows as text cells, each parsed as the command line's are.
void BM_ApiBatchOneScorerTexts(benchmark::State& state) {
    ScoreWithOneScorer(state, TextBatchOf(gCases.rows));
}

// One scorer per thread over its own share of the rows, as an embedder
// that splits a table would do.
void BM_ApiBatchFourScorers(benchmark::State& state) {
    constexpr std::size_t kThreads = 4;
    const quillon::Model model = quillon::Model::FromFile(gModelPath);
    const std::size_t share = gCases.rows / kThreads;
    std::vector<quillon::Scorer> scorers;
    std::vector<quillon::Batch> batches;
    std::vector<quillon::Results> results(kThreads);
    for (std::size_t t = 0; t < kThreads; ++t) {
        scorers.emplace_back(model);
        batches.push_back(BatchOf(t * share, share));
    }
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] { scorers[t].Score(batches[t], results[t]); });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (const quillon::Results& part : results)
        if (!AllScored(part))
            state.SkipWithError("some rows were not scored");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(share * kThreads));
}

// As the Python package scores with one thread: batches of 16384 rows
// written in place into one block of result columns the caller owns.
void BM_ApiBatchIntoCallerArrays(benchmark::State& state) {
    constexpr std::size_t kBatchRows = 16384;
    const quillon::Model model = quillon::Model::FromFile(gModelPath);
    quillon::Scorer scorer(model);
    quillon::Results results;
    const std::size_t rows = gCases.rows;
    std::vector<double> numbers(4 * rows);
    std::vector<std::int64_t> status(rows);
    std::vector<quillon::Batch> batches;
    for (std::size_t first = 0; first < rows; first += kBatchRows)
        batches.push_back(BatchOf(first, std::min(kBatchRows, rows - first)));
    bool allScored = true;
    for (auto _ : state)
        for (std::size_t b = 0; b < batches.size(); ++b) {
            const std::size_t first = b * kBatchRows;
            const std::size_t count = batches[b].Rows();
            quillon::ResultSpans into;
            for (std::size_t c = 0; c < 4; ++c)
                into.numbers.emplace_back(numbers.data() + c * rows + first, count);
            into.status = std::span(status).subspan(first, count);
            scorer.Score(batches[b], results, into);
            benchmark::DoNotOptimize(status.data());
        }
    for (std::int64_t code : status)
        allScored &= code == 0;
    if (!allScored || rows == 0)
        state.SkipWithError("some rows were not scored");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rows));
}

BENCHMARK(BM_ApiBatchOneScorer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiBatchIntoCallerArrays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiBatchOneScorerTexts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiBatchFourScorers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MODEL.pmml CASES.csv [benchmark flags]\n", argv[0]);
        return 1;
    }
    gModelPath = argv[1];
    gCases = ReadCases(argv[2]);
    argv[2] = argv[0];
    int rest = argc - 2;
    benchmark::Initialize(&rest, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
