#include "api/DecimalText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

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
// Up to this many characters (digits and a point) are read as one word,
// where the bytes of a word are in text order from its lowest.
constexpr std::size_t kWordChars = 8;
constexpr bool kWordReads = std::endian::native == std::endian::little;
constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

bool ReadWithFromChars(std::string_view text, double& x) {
    const char* last = text.data() + text.size();
    const std::from_chars_result end = std::from_chars(text.data(), last, x);
    return end.ec == std::errc() && end.ptr == last;
}

// The 1 to 8 bytes at p in a little-endian word, the bytes past them 0:
// two overlapping loads, never a byte outside the text.
std::uint64_t LoadWord(const char* p, std::size_t n) {
    if (n >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return std::uint64_t{low} | std::uint64_t{high} << (8 * (n - 4));
    }
    const auto byte = [p](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    return byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
}

// The value of eight digits 0-9, one per byte, the first (most
// significant) in the lowest byte: pairs, then fours, then all eight.
std::uint32_t EightDigitsValue(std::uint64_t digits) {
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
    return static_cast<std::uint32_t>(digits * 10000 + (digits >> 32));
}

// 1 to 8 characters, digits with at most one point, read as one word: the
// digits' value and how many follow the point. False for anything else.
bool ReadShortDecimal(const char* p, std::size_t n, std::uint64_t& digits, int& scale) {
    const std::uint64_t used = ~std::uint64_t{0} >> (64 - 8 * n);
    // Digits become 0-9, a point 0x1E; the bytes past the text stay 0.
    const std::uint64_t values = (LoadWord(p, n) ^ (0x30 * kEachByte)) & used;
    const std::uint64_t notPoint = values ^ (0x1E * kEachByte & used);
    // The lowest zero byte of notPoint (flags above it may be false).
    const std::uint64_t pointFlags = (notPoint - kEachByte) & ~notPoint & kHighBits & used;
    std::uint64_t packed = values;
    std::size_t count = n;
    scale = 0;
    if (pointFlags != 0) {
        const auto point = static_cast<std::size_t>(std::countr_zero(pointFlags) / 8);
        const std::uint64_t before = (std::uint64_t{1} << (8 * point)) - 1;
        packed = (values & before) | (values >> 8 & ~before);
        count = n - 1;
        scale = static_cast<int>(count - point);
    }
    // Every byte a digit: a second point or any other character fails.
    if (count == 0 || ((packed + 0x76 * kEachByte) | packed) & kHighBits)
        return false;
    digits = EightDigitsValue(packed << (8 * (kWordChars - count)));
    return true;
}

// Appends the digits from p on to digits; returns where they stop.
const char* ReadDigits(const char* p, const char* last, std::uint64_t& digits) {
    for (; p != last && static_cast<unsigned char>(*p - '0') <= 9; ++p)
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

// Up to 19 digits with at most one point: the digits' value and how many
// follow the point. False for anything else.
bool ReadLongDecimal(const char* p, const char* last, std::uint64_t& digits, int& scale) {
    // The whole part, then the fraction's digits, each in a loop of its
    // own: a digit costs one test, wherever the point falls.
    digits = 0;
    const char* whole = p;
    p = ReadDigits(p, last, digits);
    int count = static_cast<int>(p - whole);
    scale = 0;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        p = ReadDigits(p, last, digits);
        scale = static_cast<int>(p - fraction);
        count += scale;
    }
    return p == last && count != 0 && count <= kMostDigits;
}

} // namespace

bool ReadDecimalText(std::string_view text, double& x) {
    // Digits with at most one point and no exponent: when both the digits
    // as an integer and the power of ten are exact doubles, one correctly
    // rounded division gives the correctly rounded value of the text.
    if (text.empty())
        return false;
    // The sign as a number, not a branch: cells' signs are as good as random.
    const std::size_t negative = text.front() == '-' ? 1 : 0;
    const std::string_view body(text.data() + negative, text.size() - negative);
    std::uint64_t digits = 0;
    int scale = 0;
    const bool exact =
        kWordReads && body.size() - 1 < kWordChars // 1 to 8 characters
            ? ReadShortDecimal(body.data(), body.size(), digits, scale)
            : ReadLongDecimal(body.data(), body.data() + body.size(), digits, scale) &&
                  digits <= kLargestExactInteger && scale <= kLargestExactPower;
    if (!exact)
        return ReadWithFromChars(text, x);
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[scale];
    const std::uint64_t sign = std::uint64_t{negative} << 63;
    x = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | sign);
    return true;
}

} // namespace quillon::api
