#include "api/ShortestDouble.h"

#include "api/PowerOfTenTable.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quillon::api {

namespace {

constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << kFractionBits;
constexpr std::uint64_t kLow63 = (std::uint64_t{1} << 63) - 1;
// A normal double is c * 2^(biased exponent - 1075), c with its hidden bit.
constexpr int kExponentBias = 1075;
constexpr int kSubnormalExponent = -1074;

// floor(q log10 2), floor(log10(3/4 2^q)) and floor(p log2 10) as
// fixed-point products, exact over the exponents of doubles.
int FloorLog10OfPow2(int q) {
    return static_cast<int>(std::int64_t{q} * 661971961083 >> 41);
}
int FloorLog10OfThreeQuartersPow2(int q) {
    return static_cast<int>((std::int64_t{q} * 661971961083 - 274743187321) >> 41);
}
int FloorLog2OfPow10(int p) {
    return static_cast<int>(std::int64_t{p} * 913124641741 >> 38);
}

// digits * 10^exponent.
struct Decimal {
    std::uint64_t digits;
    int exponent;
};

// floor(g * x / 2^127), its lowest bit set when anything nonzero was cut
// off: rounding to odd keeps every comparison of the scaled bounds exact.
std::uint64_t ScaleRoundingToOdd(const ten_powers::Power126& g, std::uint64_t x) {
    const unsigned __int128 upper = static_cast<unsigned __int128>(g.high) * x;
    const auto lowerHigh =
        static_cast<std::uint64_t>(static_cast<unsigned __int128>(g.low) * x >> 64);
    const std::uint64_t middle = (static_cast<std::uint64_t>(upper) >> 1) + lowerHigh;
    const std::uint64_t whole = static_cast<std::uint64_t>(upper >> 64) + (middle >> 63);
    return whole | ((middle & kLow63) + kLow63) >> 63;
}

// The shortest decimal in the rounding interval of c * 2^q (the bounds in
// it when c is even, as a reader rounding to even takes them), the closest
// to it among those, and of two as close the one with the even last digit.
// Inlined like WriteDigits: the call and its saved registers were a
// twentieth of a number's instructions.
[[gnu::always_inline]] inline Decimal ShortestInInterval(int q, std::uint64_t c) {
    const std::uint64_t open = c & 1;
    const std::uint64_t center = c << 2;
    const std::uint64_t upper = center + 2;
    // At a power of two the gap below is half the gap above.
    const bool unevenGaps = c == kHiddenBit && q != kSubnormalExponent;
    const std::uint64_t lower = unevenGaps ? center - 1 : center - 2;
    const int k = unevenGaps ? FloorLog10OfThreeQuartersPow2(q) : FloorLog10OfPow2(q);
    const int shift = q + FloorLog2OfPow10(-k) + 2;
    const ten_powers::Power126& g = ten_powers::Of(-k);
    // The interval times 4 * 10^-k: one unit of s is one unit of 10^k.
    const std::uint64_t vb = ScaleRoundingToOdd(g, center << shift);
    const std::uint64_t vbl = ScaleRoundingToOdd(g, lower << shift) + open;
    const std::uint64_t vbr = ScaleRoundingToOdd(g, upper << shift) - open;
    const std::uint64_t s = vb >> 2;
    if (s >= 10) {
        // One digit fewer: the interval is under ten units wide, so at most
        // one of the two neighbouring tens fits.
        const std::uint64_t sTen = s / 10 * 10;
        const std::uint64_t tTen = sTen + 10;
        const bool sTenIn = vbl <= sTen << 2;
        const bool tTenIn = tTen << 2 <= vbr;
        if (sTenIn != tTenIn)
            return {sTenIn ? sTen : tTen, k};
    }
    const std::uint64_t t = s + 1;
    const bool sIn = vbl <= s << 2;
    const bool tIn = t << 2 <= vbr;
    if (sIn != tIn)
        return {sIn ? s : t, k};
    // Both fit: the closer, and on a tie the even one.
    const std::uint64_t middle = (s + t) << 1;
    const bool takeS = vb < middle || (vb == middle && (s & 1) == 0);
    return {takeS ? s : t, k};
}

// `magnitude`: the bits of a finite double above zero.
Decimal ShortestDecimal(std::uint64_t magnitude) {
    const std::uint64_t fraction = magnitude & (kHiddenBit - 1);
    const auto biased = static_cast<int>(magnitude >> kFractionBits);
    if (biased == 0)
        return ShortestInInterval(kSubnormalExponent, fraction);
    const int q = biased - kExponentBias;
    const std::uint64_t c = kHiddenBit | fraction;
    // A whole number below 2^53 is its own shortest text.
    if (q <= 0 && q >= -kFractionBits) {
        const std::uint64_t whole = c >> -q;
        if (whole << -q == c)
            return {whole, 0};
    }
    return ShortestInInterval(q, c);
}

// n * 5^-k (mod 2^64) rotated right by k is n / 10^k when 10^k divides n,
// and above (2^64 - 1) / 10^k when not: a division and its test in one
// product, without a branch.
template <int k> void RemoveZerosIfDivisible(Decimal& decimal) {
    constexpr std::uint64_t kFivePower = [] {
        std::uint64_t power = 1;
        for (int i = 0; i < k; ++i)
            power *= 5;
        return power;
    }();
    constexpr std::uint64_t kInverse = [] {
        std::uint64_t inverse = kFivePower; // right in its lowest 3 bits; each step doubles that
        for (int i = 0; i < 5; ++i)
            inverse *= 2 - kFivePower * inverse;
        return inverse;
    }();
    static_assert(kFivePower * kInverse == 1);
    constexpr std::uint64_t kLargestQuotient = ~std::uint64_t{0} / (kFivePower << k);
    const std::uint64_t quotient = std::rotr(decimal.digits * kInverse, k);
    const bool divisible = quotient <= kLargestQuotient;
    decimal.digits = divisible ? quotient : decimal.digits;
    decimal.exponent += divisible ? k : 0;
}

// `decimal.digits` ends in at least one of its at most 16 zeros.
void RemoveTrailingZeros(Decimal& decimal) {
    decimal.digits /= 10;
    ++decimal.exponent;
    RemoveZerosIfDivisible<8>(decimal);
    RemoveZerosIfDivisible<4>(decimal);
    RemoveZerosIfDivisible<2>(decimal);
    RemoveZerosIfDivisible<1>(decimal);
}

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

void WritePair(char* at, std::uint32_t pair) {
    std::memcpy(at, &kDigitPairs[2 * pair], 2);
}

void WriteEightDigits(char* at, std::uint32_t v) {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    WritePair(at, high / 100);
    WritePair(at + 2, high % 100);
    WritePair(at + 4, low / 100);
    WritePair(at + 6, low % 100);
}

// Writes the `count` digits of v (v < 10^count, leading zeros written) at `at`.
[[gnu::always_inline]] inline void WriteDigits(char* at, std::uint64_t v, int count) {
    char* end = at + count;
    for (; count >= 8; count -= 8) {
        end -= 8;
        WriteEightDigits(end, static_cast<std::uint32_t>(v % 100000000));
        v /= 100000000;
    }
    auto rest = static_cast<std::uint32_t>(v);
    for (; count >= 2; count -= 2) {
        end -= 2;
        WritePair(end, rest % 100);
        rest /= 100;
    }
    if (count == 1)
        end[-1] = static_cast<char>('0' + rest);
}

// v >= 1.
int DigitCount(std::uint64_t v) {
    const int guess = (64 - std::countl_zero(v)) * 1233 >> 12;
    return guess + (v >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// d.ddde+XX (de+XX for a single digit), a third exponent digit from 100 on.
char* WriteScientific(char* out, std::uint64_t digits, int count, int exponent) {
    WriteDigits(out + 1, digits, count);
    out[0] = out[1];
    char* at = out + 1;
    if (count > 1) {
        out[1] = '.';
        at = out + count + 1;
    }
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    auto size = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
    if (size >= 100) {
        *at++ = static_cast<char>('0' + size / 100);
        size %= 100;
    }
    WritePair(at, size);
    return at + 2;
}

// A whole number in fixed form: its exact value, which past 2^53 has more
// digits than the shortest text, as printf's %f writes it.
char* WriteWholeNumber(char* out, std::uint64_t magnitude) {
    const int q = static_cast<int>(magnitude >> kFractionBits) - kExponentBias;
    const std::uint64_t c = kHiddenBit | (magnitude & (kHiddenBit - 1));
    // Fixed is shorter than scientific only below 10^23 < 2^77.
    const unsigned __int128 value =
        q >= 0 ? static_cast<unsigned __int128>(c) << q : static_cast<unsigned __int128>(c >> -q);
    constexpr std::uint64_t kSixteenDigits = 10000000000000000;
    const auto high = static_cast<std::uint64_t>(value / kSixteenDigits);
    const auto low = static_cast<std::uint64_t>(value % kSixteenDigits);
    if (high == 0) {
        const int count = DigitCount(low);
        WriteDigits(out, low, count);
        return out + count;
    }
    const int count = DigitCount(high);
    WriteDigits(out, high, count);
    WriteDigits(out + count, low, 16);
    return out + count + 16;
}

} // namespace

char* WriteShortestDouble(char* out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    *out = '-';
    out += bits >> 63;
    const std::uint64_t magnitude = bits & ~kSignBit;
    if (magnitude >= kInfinityBits) {
        std::memcpy(out, magnitude == kInfinityBits ? "inf" : "nan", 3);
        return out + 3;
    }
    if (magnitude == 0) {
        *out = '0';
        return out + 1;
    }
    Decimal decimal = ShortestDecimal(magnitude);
    if (decimal.digits % 10 == 0)
        RemoveTrailingZeros(decimal);
    const int count = DigitCount(decimal.digits);
    const int scientific = decimal.exponent + count - 1;
    // printf's %e writes at least two exponent digits.
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + (scientific <= -100 || scientific >= 100 ? 5 : 4);
    const int fixedLength = decimal.exponent >= 0 ? count + decimal.exponent
                            : scientific >= 0     ? count + 1
                                                  : count + 1 - scientific;
    if (fixedLength > scientificLength)
        return WriteScientific(out, decimal.digits, count, scientific);
    if (decimal.exponent > 0)
        return WriteWholeNumber(out, magnitude);
    if (decimal.exponent == 0) {
        WriteDigits(out, decimal.digits, count);
        return out + count;
    }
    if (scientific >= 0) {
        // The point among the digits.
        const int whole = scientific + 1;
        WriteDigits(out + 1, decimal.digits, count);
        std::memmove(out, out + 1, static_cast<std::size_t>(whole));
        out[whole] = '.';
        return out + count + 1;
    }
    // 0.0ddd: at most three zeros after the point, else scientific is shorter.
    std::memcpy(out, "0.000", 5);
    WriteDigits(out + 1 - scientific, decimal.digits, count);
    return out + 1 - scientific + count;
}

} // namespace quillon::api
