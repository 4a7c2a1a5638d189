#include "api/DecimalText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Reading {
    bool ok = false;
    std::uint64_t bits = 0;
};

Reading WithFromChars(const std::string& text) {
    double x = 0;
    const char* last = text.data() + text.size();
    const std::from_chars_result end = std::from_chars(text.data(), last, x);
    if (end.ec != std::errc() || end.ptr != last)
        return {};
    return {true, std::bit_cast<std::uint64_t>(x)};
}

Reading WithDecimalText(const std::string& text) {
    double x = 0;
    if (!quillon::api::ReadDecimalText(text, x))
        return {};
    return {true, std::bit_cast<std::uint64_t>(x)};
}

void ExpectSameAsFromChars(const std::string& text) {
    const Reading expected = WithFromChars(text);
    const Reading got = WithDecimalText(text);
    EXPECT_EQ(got.ok, expected.ok) << "'" << text << "'";
    if (expected.ok && got.ok) {
        EXPECT_EQ(got.bits, expected.bits) << "'" << text << "'";
    }
}

// Texts at the edges of the short path: the largest exact integer and one
// past it, the largest exact power of ten and one past it, the digit limit,
// signed zeros, lone points and signs, exponents, and texts that are not
// numbers at all.
TEST(DecimalTextTest, AgreesWithFromCharsAtTheEdges) {
    const std::vector<std::string> texts = {
        "0", "-0", "0.0", "-0.000", "1", "-1", "1.", ".5", "-.5", "00012.5000",
        "-1.0363", "7.2423", "0.1", "0.3", "123456.789",
        "9007199254740992", "9007199254740993", "-9007199254740993", "900719925474099.3",
        "0.0000000000000000000001", "1.0000000000000000000001", "0.00000000000000000000001",
        "1234567890123456789", "12345678901234567890", "99999999999999999999",
        "0.1234567890123456789", "1e5", "-2.5E-3", "1e400", "1e-400", "",
        "-", ".", "-.", "1.2.3", "+1", " 1", "1 ", "1,5", "--1", "0x10", "inf", "nan", "1-",
        "4.9406564584124654e-324", "1.7976931348623157e308",
    };
    for (const std::string& text : texts)
        ExpectSameAsFromChars(text);
}

// Generated decimals of every length up to past the digit limit, with and
// without a point and a sign, and with leading zeros.
TEST(DecimalTextTest, AgreesWithFromCharsOnGeneratedDecimals) {
    std::mt19937_64 random(20261226);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (coin(random) == 0)
            text += '-';
        const int digits = length(random);
        const int point = coin(random) == 0 ? -1 : std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (point == digits)
            text += '.';
        ExpectSameAsFromChars(text);
    }
}

// Short texts of digits, points and signs mixed with the characters just
// outside the digits, bytes past ASCII and NUL: each must be refused or
// read exactly as from_chars reads it.
TEST(DecimalTextTest, AgreesWithFromCharsOnShortTextsOfAnyCharacters) {
    const std::string alphabet = std::string("0123456789..--") + ":/ e+E\xb0\xb9\xff" + '\0';
    std::mt19937_64 random(14);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 11);
    std::uniform_int_distribution<int> oddOneOut(0, 2);
    for (int i = 0; i < 200000; ++i) {
        // Mostly digits and a point, so that texts get past the first test.
        std::string text;
        for (int d = length(random); d > 0; --d)
            text += oddOneOut(random) == 0 ? alphabet[pick(random)]
                                           : static_cast<char>('0' + pick(random) % 10);
        ExpectSameAsFromChars(text);
    }
}

} // namespace
