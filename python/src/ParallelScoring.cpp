#include "ParallelScoring.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace quillon::python {

namespace {

// Rows per Scorer::Score call: large enough that the call's overhead does
// not count, small enough that a batch's gathered inputs stay in cache.
constexpr std::size_t kBatchRows = 16384;

void ScoreSlice(ScorerPool& pool, const ScoreOptions& options, const InputColumns& columns,
                std::size_t begin, std::size_t end, ResultArrays& out) {
    ScorerPool::Lease lease = pool.Take(options);
    InputColumns::Scratch scratch;
    for (std::size_t first = begin; first < end; first += kBatchRows) {
        Batch batch(std::min(kBatchRows, end - first));
        columns.AddRows(batch, first, scratch);
        lease->scorer.Score(batch, lease->results, out.Rows(first, batch.Rows()));
        out.CountUnscored(lease->results);
    }
}

} // namespace

void ScoreInParallel(ScorerPool& pool, const ScoreOptions& options, const InputColumns& columns,
                     std::size_t rows, unsigned threads, ResultArrays& out) {
    const std::size_t slices = std::max<std::size_t>(1, std::min<std::size_t>(threads, rows));
    std::vector<std::exception_ptr> failures(slices);
    std::vector<std::thread> workers;
    workers.reserve(slices - 1);
    auto sliceStart = [&](std::size_t s) { return rows * s / slices; };
    auto run = [&](std::size_t s) {
        try {
            ScoreSlice(pool, options, columns, sliceStart(s), sliceStart(s + 1), out);
        } catch (...) {
            failures[s] = std::current_exception();
        }
    };
    for (std::size_t s = 1; s < slices; ++s) {
        try {
            workers.emplace_back(run, s);
        } catch (...) { // no thread to be had: that slice fails, the others finish
            failures[s] = std::current_exception();
        }
    }
    run(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace quillon::python
