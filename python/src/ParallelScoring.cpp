#include "ParallelScoring.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon::python {

namespace {

// Rows per Scorer::Score call: large enough that the call's overhead does
// not count, small enough that a batch's gathered inputs stay in cache.
constexpr std::size_t kBatchRows = 16384;

// The batches of one call, taken in turn by whichever scorer is free, so
// that a thread slowed down (a core busy with another process) leaves its
// share to the others instead of holding up the call.
class BatchQueue {
public:
    BatchQueue(std::size_t rows, unsigned threads)
        : rows_(rows),
          // Small tables still give every thread a batch.
          batchRows_(std::clamp<std::size_t>((rows + threads - 1) / threads, 1, kBatchRows)) {}

    std::size_t Batches() const { return (rows_ + batchRows_ - 1) / batchRows_; }
    std::size_t First(std::size_t batch) const { return batch * batchRows_; }
    std::size_t Rows(std::size_t batch) const { return std::min(batchRows_, rows_ - First(batch)); }

    // The next batch to score; false when none is left or one has failed.
    bool Take(std::size_t& batch) {
        if (failed_.load(std::memory_order_relaxed))
            return false;
        batch = next_.fetch_add(1, std::memory_order_relaxed);
        return batch < Batches();
    }

    // Keeps the failure of the earliest batch, so that the call reports
    // what scoring the rows in order would have met first.
    void Fail(std::size_t batch, std::exception_ptr failure) {
        const std::lock_guard<std::mutex> lock(mutex_);
        failed_.store(true, std::memory_order_relaxed);
        if (!failure_ || batch < failedBatch_) {
            failure_ = std::move(failure);
            failedBatch_ = batch;
        }
    }
    void RethrowFailure() const {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::size_t rows_;
    std::size_t batchRows_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;
    std::size_t failedBatch_ = 0;
};

void ScoreBatches(ScorerPool& pool, const ScoreOptions& options, const InputColumns& columns,
                  BatchQueue& queue, ResultArrays& out) {
    // Nothing taken yet: a failure to get a scorer is the first batch's.
    std::size_t batch = 0;
    try {
        ScorerPool::Lease lease = pool.Take(options);
        InputColumns::Scratch scratch;
        while (queue.Take(batch)) {
            const std::size_t first = queue.First(batch);
            Batch cases(queue.Rows(batch));
            columns.AddRows(cases, first, scratch);
            lease->scorer.Score(cases, lease->results, out.Rows(first, cases.Rows()));
            out.CountUnscored(lease->results);
        }
    } catch (...) {
        queue.Fail(batch, std::current_exception());
    }
}

} // namespace

void ScoreInParallel(ScorerPool& pool, const ScoreOptions& options, const InputColumns& columns,
                     std::size_t rows, unsigned threads, ResultArrays& out) {
    BatchQueue queue(rows, std::max(1u, threads));
    const std::size_t scorers = std::max<std::size_t>(1, std::min<std::size_t>(threads, queue.Batches()));
    std::vector<std::thread> workers;
    workers.reserve(scorers - 1);
    auto run = [&] { ScoreBatches(pool, options, columns, queue, out); };
    for (std::size_t s = 1; s < scorers; ++s) {
        try {
            workers.emplace_back(run);
        } catch (...) { // no thread to be had: the others take its batches
            break;
        }
    }
    run();
    for (std::thread& worker : workers)
        worker.join();
    queue.RethrowFailure();
}

} // namespace quillon::python
