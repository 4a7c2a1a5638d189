/*
 * Cuts a dotted version text down to its first two components if it has at least three and all are
 * digits.
 */
#include "core_interface/xml/PmmlVersion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace MCQuillon_931 {

namespace {

std::vector<std::string> SplitAtDots(const std::string& text) {
    // Starts with one empty part, so there is always one more part than dots: "4..1" gives "4", ""
    // and "1".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// An empty part fails, so "4..1" is returned unchanged.
bool IsDigits(const std::string& part) {
    return !part.empty() && std::all_of(part.begin(), part.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

std::string VersionNumberText(const std::string& versionText) {
    const std::vector<std::string> parts = SplitAtDots(versionText);
    if (parts.size() < 3 || !std::all_of(parts.begin(), parts.end(), IsDigits))
        return versionText;
    return parts[0] + "." + parts[1];
}

} // namespace MCQuillon_931
