/*
 * Compares a name with a list of candidates, either by counting edits up to a limit or by folding
 * both sides and testing for equality.
 */
#include "cli/NameSuggestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace quillon::host {

namespace {

constexpr std::size_t kMaxSlipEdits = 2;

// Keeps a single row of the distance table: row[j] is the cost of turning the bytes of `a` taken
// so far into the first j bytes of `b`. `diagonal` holds the previous row's value at j - 1, which
// the update has already overwritten.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string FoldCaseAndBlanks(std::string_view name) {
    std::string folded;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

std::optional<std::string> ClosestBySpelling(std::string_view typed,
                                             const std::vector<std::string>& candidates) {
    std::optional<std::string> best;
    // An exclusive limit: "age" gives min(3, 2) = 2, so one edit passes, while five letters or
    // more give 3 and allow two. On a tie the earlier candidate stays.
    std::size_t bestDistance = std::min(kMaxSlipEdits + 1, (typed.size() + 1) / 2);
    for (const std::string& candidate : candidates) {
        std::size_t distance = EditDistance(typed, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

std::optional<std::string> SameButCaseOrBlanks(std::string_view name,
                                               const std::vector<std::string>& candidates) {
    std::string folded = FoldCaseAndBlanks(name);
    for (const std::string& candidate : candidates)
        if (candidate != name && FoldCaseAndBlanks(candidate) == folded)
            return candidate;
    return std::nullopt;
}

} // namespace quillon::host
