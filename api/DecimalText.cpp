#include "api/DecimalText.h"

#include <charconv>
#include <cstdint>

namespace quillon::api {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
// More digits than this could overflow the 64-bit accumulator.
constexpr int kMostDigits = 19;

bool ReadWithFromChars(std::string_view text, double& x) {
    const char* last = text.data() + text.size();
    const std::from_chars_result end = std::from_chars(text.data(), last, x);
    return end.ec == std::errc() && end.ptr == last;
}

} // namespace

bool ReadDecimalText(std::string_view text, double& x) {
    // Digits with at most one point and no exponent: when both the digits
    // as an integer and the power of ten are exact doubles, one correctly
    // rounded division gives the correctly rounded value of the text.
    const char* p = text.data();
    const char* last = p + text.size();
    const bool negative = p != last && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int afterPoint = -1; // -1: no point seen
    for (; p != last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            afterPoint += afterPoint >= 0 ? 1 : 0;
        } else if (c == '.' && afterPoint < 0) {
            afterPoint = 0;
        } else {
            break;
        }
    }
    const int scale = afterPoint < 0 ? 0 : afterPoint;
    if (p != last || count == 0 || count > kMostDigits || digits > kLargestExactInteger ||
        scale > kLargestExactPower)
        return ReadWithFromChars(text, x);
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[scale];
    x = negative ? -magnitude : magnitude;
    return true;
}

} // namespace quillon::api
