#pragma once
// Scorers of one model, kept between calls: translating a model for a
// scorer is costly and a scorer may serve one thread at a time.

#include <quillon/quillon.hpp>

#include <memory>
#include <mutex>
#include <vector>

namespace quillon::python {

class ScorerPool {
public:
    struct Entry {
        Scorer scorer;
        Results results; // reused between batches of the scorer
        ScoreOptions options;
    };

    // Hands an entry back to its pool when it goes out of scope.
    class Lease {
    public:
        Lease(ScorerPool& pool, std::unique_ptr<Entry> entry) : pool_(pool), entry_(std::move(entry)) {}
        ~Lease() { pool_.giveBack(std::move(entry_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Entry& operator*() const { return *entry_; }
        Entry* operator->() const { return entry_.get(); }

    private:
        ScorerPool& pool_;
        std::unique_ptr<Entry> entry_;
    };

    explicit ScorerPool(Model model) : model_(std::move(model)) {}

    // An idle scorer with these options, or a new one. Thread-safe.
    Lease Take(const ScoreOptions& options);

private:
    void giveBack(std::unique_ptr<Entry> entry);

    Model model_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Entry>> idle_;
};

} // namespace quillon::python
