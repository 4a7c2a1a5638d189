/*
 * Checks WriteShortestDouble against std::to_chars, character for character. Ours and Standard
 * turn a double into a string through each of the two, and Differences compares the results over
 * large sweeps, keeping the first mismatch. Each sweep ends by expecting that record to be empty,
 * while a table of literal texts pins the layout itself. The sweeps go from the edges of the
 * binary format through random bits and random decimals to values made by ordinary arithmetic.
 */
#include "api/ShortestDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using quillon::api::kShortestDoubleChars;
using quillon::api::WriteShortestDouble;

std::string Ours(double value) {
    char buffer[kShortestDoubleChars];
    // The text ends at the returned pointer, so its length comes from that and not from a
    // terminator.
    const char* end = WriteShortestDouble(buffer, value);
    EXPECT_LE(static_cast<std::size_t>(end - buffer), kShortestDoubleChars);
    // The cast gives both arguments the same type, which the iterator constructor of std::string
    // needs.
    return std::string(static_cast<const char*>(buffer), end);
}

std::string Standard(double value) {
    char buffer[64];
    // With no format argument, to_chars picks the shorter of fixed and scientific and the fewest
    // digits that read back to the same value.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Compares every value with std::to_chars; names the first that differs.
class Differences {
public:
    void Check(double value) {
        // Once a mismatch is held, later calls do nothing, so a sweep reports one failure and not
        // a million.
        if (!first_.empty())
            return;
        const std::string expected = Standard(value);
        const std::string got = Ours(value);
        if (got != expected) {
            char bits[32];
            // The bits name the value exactly, including the sign and payload of a NaN, which the
            // decimal text cannot show.
            std::snprintf(bits, sizeof bits, "%016llx",
                          static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
            first_ = std::string(bits) + ": to_chars '" + expected + "', ours '" + got + "'";
        }
    }
    void CheckBothSigns(double value) {
        Check(value);
        Check(-value);
    }
    void CheckBits(std::uint64_t bits) { CheckBothSigns(std::bit_cast<double>(bits)); }
    // Expects a value that is not negative: for a negative one both steps would go towards zero
    // and miss the neighbour of larger magnitude.
    void CheckWithNeighbours(double value) {
        CheckBothSigns(value);
        CheckBothSigns(std::nextafter(value, 0.0));
        CheckBothSigns(std::nextafter(value, std::numeric_limits<double>::infinity()));
    }
    const std::string& First() const { return first_; }

private:
    // Empty means no difference so far; a recorded message is never empty.
    std::string first_;
};

// The layout rules spelled out: fixed when not longer than scientific,
// at least two exponent digits, whole numbers past 2^53 with their exact
// digits, signed zeros, infinities and NaN.
TEST(ShortestDoubleTest, WritesTheLayoutToCharsWrites) {
    struct Case {
        double value;
        const char* text;
    };
    // Ties go to fixed: 10000 and 1e+04 both take five characters, so 10000 is written, while
    // 100000 takes six against five and becomes 1e+05.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {72.96, "72.96"},
        {10000.0, "10000"},
        {100000.0, "1e+05"},
        {150000.0, "150000"},
        {0.000125, "0.000125"},
        {0.0001, "1e-04"},
        {0.00012, "0.00012"},
        {0.00001, "1e-05"},
        {1.2345678901234567e21, "1234567890123456774144"},
        {123456789012345680000.0, "123456789012345683968"},
        {4.35e20, "4.35e+20"},
        {1e23, "1e+23"},
        {9007199254740993.0, "9007199254740992"},
        {5e-324, "5e-324"},
        {1e-323, "1e-323"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ours(c.value), c.text);
        // Also holds the library to the table, so a standard library with another layout shows up
        // here.
        EXPECT_EQ(Ours(c.value), Standard(c.value));
    }
}

// Every binary exponent, with the fractions at its edges and the smallest
// and largest subnormals one by one.
TEST(ShortestDoubleTest, AgreesWithToCharsAtEveryExponentAndEdge) {
    Differences differences;
    const std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
    // Stops before exponent field 2047, which holds the infinities and NaNs; field 0 gives zero
    // and subnormals.
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent)
        for (std::uint64_t fraction :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3},
              fractionMask >> 1, fractionMask - 1, fractionMask})
            differences.CheckBits(exponent << 52 | fraction);
    for (std::uint64_t fraction = 1; fraction <= 100000; ++fraction) {
        differences.CheckBits(fraction);
        // Counts down from the largest subnormal: fraction 1 gives fractionMask itself.
        differences.CheckBits(fractionMask + 1 - fraction);
    }
    // Doubling is exact, so this meets each power of two and ends at infinity. Among normal
    // numbers the gap below a power of two is half the gap above, which makes the range of texts
    // that read back to it lopsided.
    for (double power = 5e-324; std::isfinite(power); power *= 2)
        differences.CheckWithNeighbours(power);
    // These are the powers of ten that read as finite and nonzero: 1e-324 would round to zero and
    // 1e309 would overflow.
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const std::string text = "1e" + std::to_string(exponent);
        double power = 0;
        std::from_chars(text.data(), text.data() + text.size(), power);
        differences.CheckWithNeighbours(power);
    }
    // Steps by 1/1024 from 2^53, through the lengths where fixed stops winning: 17 digits in
    // scientific take 22 characters, so a whole number of 23 digits is never shorter in fixed.
    for (double whole = 9007199254740992.0; whole < 1e24; whole *= 1.0009765625)
        differences.CheckWithNeighbours(std::floor(whole));
    differences.CheckBothSigns(std::numeric_limits<double>::max());
    differences.CheckBothSigns(std::numeric_limits<double>::min());
    differences.CheckBothSigns(std::numeric_limits<double>::denorm_min());
    differences.CheckBothSigns(std::numeric_limits<double>::infinity());
    differences.CheckBothSigns(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(differences.First(), "");
}

TEST(ShortestDoubleTest, AgreesWithToCharsOnRandomBits) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261226);
    Differences differences;
    // Random bits make each exponent field equally likely, so tiny and huge magnitudes come up as
    // often as ordinary ones. The sign bit is random too, so Check alone is enough.
    for (int i = 0; i < 1000000; ++i)
        differences.Check(std::bit_cast<double>(random()));
    EXPECT_EQ(differences.First(), "");
}

// Decimals of 1 to 17 digits at every decimal exponent, as read back: the
// texts a shortest formatter must give back, and their neighbours, whose
// texts are longest.
TEST(ShortestDoubleTest, AgreesWithToCharsOnRandomDecimals) {
    std::mt19937_64 random(1226);
    std::uniform_int_distribution<int> length(1, 17);
    // The digits form a whole number, so 17 of them with e-340 still reach the smallest
    // subnormals, while the upper end runs past the largest double.
    std::uniform_int_distribution<int> exponent(-340, 320);
    std::uniform_int_distribution<int> digit(0, 9);
    Differences differences;
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        for (int d = length(random); d > 0; --d)
            text += static_cast<char>('0' + digit(random));
        text += 'e' + std::to_string(exponent(random));
        // from_chars leaves the value alone when the text is out of range, so such texts test zero
        // and its neighbours.
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        differences.CheckWithNeighbours(value);
    }
    EXPECT_EQ(differences.First(), "");
}

// Cells like those of the fitted fixtures and the benchmark: a few decimals
// and the products and sums of such numbers.
TEST(ShortestDoubleTest, AgreesWithToCharsOnScoredValues) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> tenThousandths(-100000, 100000);
    Differences differences;
    for (int i = 0; i < 300000; ++i) {
        // Gives at most four decimals between -10 and 10, for example 12345 becomes 1.2345.
        const double a = tenThousandths(random) / 10000.0;
        const double b = tenThousandths(random) / 10000.0;
        differences.CheckBothSigns(a);
        // Rounding in the product and the difference often leaves a value that needs 16 or 17
        // digits, unlike the short inputs.
        differences.CheckBothSigns(a * b - 1.25);
        // fabs keeps the root from turning negative inputs into NaN.
        differences.CheckBothSigns(std::sqrt(std::fabs(a)) * 1.959963984540054);
        differences.CheckBothSigns(std::exp(a) / (1 + std::exp(b)));
    }
    EXPECT_EQ(differences.First(), "");
}

} // namespace
