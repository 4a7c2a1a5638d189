#pragma once
// The name a user probably meant, for "did you mean" hints.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::host {

// The candidate nearest to `typed` by edit distance (insertions, deletions,
// substitutions), when it is near enough to be a typing slip: at most two
// edits and fewer than half the letters.
std::optional<std::string> ClosestBySpelling(std::string_view typed,
                                             const std::vector<std::string>& candidates);

// The candidate equal to `name` once letter case and blanks are set aside
// ("Age" and " age "), when `name` itself is not among them.
std::optional<std::string> SameButCaseOrBlanks(std::string_view name,
                                               const std::vector<std::string>& candidates);

} // namespace quillon::host
