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
    const auto lowerHigh = static_cast<std::uint64_t>(static_cast<unsigned __int128>(g.low) * x >> 64);
    const std::uint64_t middle = (static_cast<std::uint64_t>(upper) >> 1) + lowerHigh;
    const std::uint64_t whole = static_cast<std::uint64_t>(upper >> 64) + (middle >> 63);
    return whole | ((middle & kLow63) + kLow63) >> 63;
}

// The shortest decimal in the rounding interval of c * 2^q (the bounds in
// it when c is even, as a reader rounding to even takes them), the closest
// to it among those, and of two as close the one with the even last digit.
Decimal ShortestInInterval(int q, std::uint64_t c) {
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
    const std::uint64_t t = s + 1;
    // One digit fewer: the interval is under ten units wide, so at most one
    // of the two neighbouring tens fits.
    const std::uint64_t sTens = s / 10;
    const bool sTenIn = vbl <= sTens * 40;
    const bool tTenIn = (sTens + 1) * 40 <= vbr;
    const bool shorter = sTens != 0 && sTenIn != tTenIn;
    // Else s or t, whichever fits, and when both do the closer, on a tie the
    // even one.
    const bool sIn = vbl <= s << 2;
    const bool tIn = t << 2 <= vbr;
    const std::uint64_t middle = (s + t) << 1;
    const bool sCloser = vb < middle || (vb == middle && (s & 1) == 0);
    const bool takeS = sIn && (!tIn || sCloser);
    // Selected without branches: which way each goes is as good as random.
    const std::uint64_t shortDigits = sTenIn ? sTens : sTens + 1;
    const std::uint64_t longDigits = takeS ? s : t;
    return {shorter ? shortDigits : longDigits, shorter ? k + 1 : k};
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

void WritePair(char* at, std::uint32_t pair) { std::memcpy(at, &kDigitPairs[2 * pair], 2); }

// The most digits a shortest text has.
constexpr int kMostDigits = 17;
constexpr std::uint64_t kEachByte = 0x0101010101010101;

// Eight digits of v (v < 10^8) as the characters of a little-endian word,
// the first in its lowest byte: split in fours, pairs and digits, lane by
// lane within the word, so the text never passes through memory.
std::uint64_t EightDigitCharacters(std::uint32_t v) {
    const std::uint64_t fours = std::uint64_t{v / 10000} | std::uint64_t{v % 10000} << 32;
    // n / 100 as n * 10486 >> 20, exact for n < 10^4; n / 10 as n * 103 >> 10
    // for n < 100.
    const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000F;
    const std::uint64_t digits = tens | (pairs - tens * 10) << 8;
    return digits | 0x30 * kEachByte;
}

void StoreWord(char* at, std::uint64_t word) { std::memcpy(at, &word, 8); }

// The 17 characters of digits * 10^(17 - count): the significant digits
// first, zeros after them.
struct SeventeenDigits {
    char first;
    std::uint64_t next8;
    std::uint64_t last8;

    SeventeenDigits(std::uint64_t digits, int count) {
        const std::uint64_t aligned = digits * kPowersOfTen[static_cast<std::size_t>(kMostDigits - count)];
        constexpr std::uint64_t kSixteenDigits = 10000000000000000;
        const std::uint64_t rest = aligned % kSixteenDigits;
        first = static_cast<char>('0' + aligned / kSixteenDigits);
        next8 = EightDigitCharacters(static_cast<std::uint32_t>(rest / 100000000));
        last8 = EightDigitCharacters(static_cast<std::uint32_t>(rest % 100000000));
    }

    // Writes all 17; the caller's end comes after the significant ones.
    void Store(char* at) const {
        at[0] = first;
        StoreWord(at + 1, next8);
        StoreWord(at + 9, last8);
    }

    // Writes them with a point after the first `whole` (1 to 16).
    void StoreWithPoint(char* at, int whole) const {
        using Bytes16 = unsigned __int128;
        const Bytes16 firstSixteen = Bytes16{static_cast<unsigned char>(first)} |
                                     Bytes16{next8} << 8 | Bytes16{last8} << 72;
        const Bytes16 before = (Bytes16{1} << (8 * whole - 1) << 1) - 1; // whole 16: all
        Bytes16 text = (firstSixteen & before) | (firstSixteen & ~before) << 8;
        if (whole < 16)
            text |= Bytes16{'.'} << (8 * whole);
        std::memcpy(at, &text, 16);
        at[16] = whole < 16 ? static_cast<char>(last8 >> 48) : '.';
        at[17] = static_cast<char>(last8 >> 56);
    }
};

// Writes the `count` digits of v (v < 10^count, leading zeros written) at `at`.
void WriteDigits(char* at, std::uint64_t v, int count) {
    char* end = at + count;
    for (; count >= 2; count -= 2) {
        end -= 2;
        WritePair(end, static_cast<std::uint32_t>(v % 100));
        v /= 100;
    }
    if (count == 1)
        end[-1] = static_cast<char>('0' + v);
}

// v >= 1.
int DigitCount(std::uint64_t v) {
    const int guess = (64 - std::countl_zero(v)) * 1233 >> 12;
    return guess + (v >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// d.ddde+XX, or dde-XXX.
char* WriteScientific(char* out, const SeventeenDigits& digits, int count, int exponent) {
    out[0] = digits.first;
    out[1] = '.';
    StoreWord(out + 2, digits.next8);
    StoreWord(out + 10, digits.last8);
    char* at = count > 1 ? out + count + 1 : out + 1;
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
    while (decimal.digits % 10 == 0) {
        decimal.digits /= 10;
        ++decimal.exponent;
    }
    const int count = DigitCount(decimal.digits);
    const int scientific = decimal.exponent + count - 1;
    // printf's %e writes at least two exponent digits.
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + (scientific <= -100 || scientific >= 100 ? 5 : 4);
    const int fixedLength = decimal.exponent >= 0 ? count + decimal.exponent
                            : scientific >= 0     ? count + 1
                                                  : count + 1 - scientific;
    if (fixedLength <= scientificLength && decimal.exponent > 0)
        return WriteWholeNumber(out, magnitude);
    const SeventeenDigits digits(decimal.digits, count);
    if (fixedLength > scientificLength)
        return WriteScientific(out, digits, count, scientific);
    if (decimal.exponent == 0) {
        digits.Store(out);
        return out + count;
    }
    if (scientific >= 0) {
        digits.StoreWithPoint(out, scientific + 1);
        return out + count + 1;
    }
    // 0.0ddd: at most three zeros after the point, else scientific is shorter.
    StoreWord(out, 0x3030303030302E30); // "0.000000"
    digits.Store(out + 1 - scientific);
    return out + 1 - scientific + count;
}

} // namespace quillon::api
