/*
 * Splits a version text into major and minor numbers while keeping the text itself unchanged.
 */
#include "core_interface/models/VersionInfo.h"

#include <cctype>
#include <climits>

namespace {

// Reads the digits at pos (saturating at INT_MAX) and moves pos past them.
int readNumber(const std::string& text, std::size_t& pos) {
    long value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        if (value > INT_MAX)
            value = INT_MAX;
        ++pos;
    }
    return static_cast<int>(value);
}

} // namespace

VersionInfo::VersionInfo(const std::string& text) : text_(text) {
    std::size_t pos = 0;
    while (pos < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos])))
        ++pos;
    major_ = readNumber(text_, pos);
    // The dot must directly follow the major digits. "4.4.1" gives 4 and 4 with the rest ignored;
    // "v4.3" gives 0 and 0, since no digit is read at the "v".
    if (pos < text_.size() && text_[pos] == '.') {
        ++pos;
        minor_ = readNumber(text_, pos);
    }
}
