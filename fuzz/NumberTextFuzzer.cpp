// The number texts against the standard library, which they must match
// byte for byte and bit for bit: the first eight bytes as a double written
// by WriteShortestDouble and by std::to_chars, and the whole input as a
// cell read by ReadDecimalText and by std::from_chars.

#include "api/DecimalText.h"
#include "api/ShortestDouble.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckWriting(double value) {
    char expected[64];
    const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
    char got[quillon::api::kShortestDoubleChars];
    const char* gotEnd = quillon::api::WriteShortestDouble(got, value);
    const auto length = static_cast<std::size_t>(expectedEnd - expected);
    if (static_cast<std::size_t>(gotEnd - got) != length ||
        std::memcmp(got, expected, length) != 0) {
        std::fprintf(stderr, "%a: to_chars '%.*s', WriteShortestDouble '%.*s'\n", value,
                     static_cast<int>(length), expected, static_cast<int>(gotEnd - got), got);
        std::abort();
    }
}

void CheckReading(std::string_view text) {
    double expected = 0;
    const char* last = text.data() + text.size();
    const std::from_chars_result end = std::from_chars(text.data(), last, expected);
    const bool expectedOk = end.ec == std::errc() && end.ptr == last;
    double got = 0;
    const bool gotOk = quillon::api::ReadDecimalText(text, got);
    if (gotOk != expectedOk ||
        (gotOk && std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected))) {
        std::fprintf(stderr, "'%.*s': from_chars %d %a, ReadDecimalText %d %a\n",
                     static_cast<int>(text.size()), text.data(), expectedOk, expected, gotOk, got);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        CheckWriting(value);
    }
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
