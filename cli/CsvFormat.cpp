#include "cli/CsvFormat.h"

#include "api/ShortestDouble.h"

#include <csv.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace quillon::host {

static_assert(kCsvNumberChars >= quillon::api::kShortestDoubleChars);

namespace {

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

} // namespace

void AppendCsvText(std::string& out, std::string_view text) {
    if (!NeedsQuotes(text)) {
        out.append(text);
        return;
    }
    std::size_t at = out.size();
    // Two quotes around, and every quote doubled: at most 2n + 2 bytes.
    out.resize(at + 2 * text.size() + 2);
    std::size_t written = csv_write(out.data() + at, out.size() - at, text.data(), text.size());
    out.resize(at + written);
}

char* WriteCsvNumber(char* out, double value, int significantDigits) {
    // NaN is the library's empty cell; the lowest double is the scoring
    // core's system-missing value, which the library never passes on.
    if (std::isnan(value) || value == std::numeric_limits<double>::lowest())
        return out;
    if (significantDigits == 0)
        return quillon::api::WriteShortestDouble(out, value);
    return std::to_chars(out, out + kCsvNumberChars, value, std::chars_format::general,
                         significantDigits)
        .ptr;
}

void AppendCsvNumber(std::string& out, double value, int significantDigits) {
    char buffer[kCsvNumberChars];
    out.append(buffer, WriteCsvNumber(buffer, value, significantDigits));
}

} // namespace quillon::host
