#pragma once
// Reads a fuzzer's bytes as the arguments of a call: small choices, and
// doubles that mix the values where numeric code breaks (zero, the
// extremes, infinities, NaN, the missing value) with arbitrary bit patterns.
// Past the end of the data every read gives zero.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte();
    // 0 .. count - 1.
    unsigned Choice(unsigned count) { return Byte() % count; }
    double Double();
    // The bytes not read yet, as text.
    std::string_view Rest() const;
    bool Empty() const { return used_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The whole file, or an empty string when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace quillon::fuzz
