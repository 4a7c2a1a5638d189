/*
 * Lends each scorer to one lease at a time and keeps it for later calls with equal options. The
 * mutex guards only the idle list.
 */
#include "ScorerPool.h"

namespace quillon::python {

namespace {

// A new field in ScoreOptions that affects scoring must be compared here, or a scorer made with
// other settings would be reused.
bool SameOptions(const ScoreOptions& a, const ScoreOptions& b) {
    return a.missingPolicy == b.missingPolicy && a.predictionOnly == b.predictionOnly &&
           a.validation == b.validation;
}

} // namespace

ScorerPool::Lease ScorerPool::Take(const ScoreOptions& options) {
    {
        std::lock_guard lock(mutex_);
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            if (SameOptions((*it)->options, options)) {
                // Moved out first, because erase destroys the list's element.
                std::unique_ptr<Entry> entry = std::move(*it);
                idle_.erase(it);
                return Lease(*this, std::move(entry));
            }
        }
    }
    // Translating happens outside the lock, so threads do it side by side.
    return Lease(*this, std::make_unique<Entry>(Entry{Scorer(model_, options), Results(), options}));
}

void ScorerPool::giveBack(std::unique_ptr<Entry> entry) {
    if (!entry)
        return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(entry));
}

} // namespace quillon::python
