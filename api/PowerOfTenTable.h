#pragma once
// The powers of ten that the shortest double formatter scales by: for p in
// [-292, 324], g(p) = floor(10^p * 2^(125 - floor(log2 10^p))) + 1, a
// 126-bit number in [2^125, 2^126) split into two 63-bit halves. The table
// is computed by the compiler from exact integer arithmetic, so no
// hand-copied constant can be wrong.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quillon::api::ten_powers {

inline constexpr int kSmallest = -292;
inline constexpr int kLargest = 324;

struct Power126 {
    std::uint64_t high; // g's upper 63 bits
    std::uint64_t low;  // g's lower 63 bits
};

// An unsigned integer of a fixed number of 32-bit words, little-endian:
// just wide enough for 10^324 and for 2^1152 / 10^p.
class WideNumber {
public:
    static constexpr int kWords = 37;

    constexpr explicit WideNumber(int powerOfTwo) {
        words_[powerOfTwo / 32] = 1u << (powerOfTwo % 32);
    }

    constexpr void MultiplyByTen() {
        std::uint64_t carry = 0;
        for (std::uint32_t& word : words_) {
            const std::uint64_t product = std::uint64_t{word} * 10 + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }

    // Rounds down, so that repeated divisions give floor(x / 10^n).
    constexpr void DivideByTen() {
        std::uint64_t remainder = 0;
        for (int i = kWords - 1; i >= 0; --i) {
            const std::uint64_t dividend = remainder << 32 | words_[i];
            words_[i] = static_cast<std::uint32_t>(dividend / 10);
            remainder = dividend % 10;
        }
    }

    constexpr int BitLength() const {
        for (int i = kWords - 1; i >= 0; --i)
            if (words_[i] != 0)
                return i * 32 + 32 - std::countl_zero(words_[i]);
        return 0;
    }

    // The `count` (at most 63) bits from bit `from` up; bits below 0 are 0.
    constexpr std::uint64_t Bits(int from, int count) const {
        if (from < 0)
            return count + from <= 0 ? 0 : Bits(0, count + from) << -from;
        const int word = from / 32;
        unsigned __int128 window = 0;
        for (int j = 2; j >= 0; --j)
            window = window << 32 | (word + j < kWords ? words_[word + j] : 0u);
        return static_cast<std::uint64_t>(window >> (from % 32)) &
               ((std::uint64_t{1} << count) - 1);
    }

    // g for a number x whose top 126 bits are the wanted power's.
    constexpr Power126 Top126PlusOne() const {
        const int length = BitLength();
        Power126 g{Bits(length - 63, 63), Bits(length - 126, 63) + 1};
        if (g.low >> 63 != 0) { // the + 1 carried into the upper half
            g.low = 0;
            ++g.high;
        }
        return g;
    }

private:
    std::uint32_t words_[kWords] = {};
};

constexpr std::array<Power126, kLargest - kSmallest + 1> MakeTable() {
    std::array<Power126, kLargest - kSmallest + 1> table{};
    // 10^p for p >= 0 exactly; its top 126 bits (shifted up when shorter).
    WideNumber exact(0);
    for (int p = 0; p <= kLargest; ++p) {
        table[static_cast<std::size_t>(p - kSmallest)] = exact.Top126PlusOne();
        exact.MultiplyByTen();
    }
    // floor(2^1152 / 10^n) keeps well over 126 bits for n up to 292, and
    // its top bits are those of 10^-n.
    constexpr int kScale = 1152;
    WideNumber reciprocal(kScale);
    for (int p = -1; p >= kSmallest; --p) {
        reciprocal.DivideByTen();
        table[static_cast<std::size_t>(p - kSmallest)] = reciprocal.Top126PlusOne();
    }
    return table;
}

inline constexpr std::array<Power126, kLargest - kSmallest + 1> kTable = MakeTable();

inline const Power126& Of(int p) {
    return kTable[static_cast<std::size_t>(p - kSmallest)];
}

} // namespace quillon::api::ten_powers
