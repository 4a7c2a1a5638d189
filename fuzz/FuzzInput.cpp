#include "fuzz/FuzzInput.h"

#include "math/MCMV.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace quillon::fuzz {

namespace {

constexpr double kInteresting[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    2.0,
    3.0,
    10.0,
    100.0,
    1e-300,
    1e-10,
    1e-5,
    0.999999,
    1e5,
    1e10,
    1e15,
    1e300,
    1.7976931348623157e308,
    -1e300,
    5e-324,
    2.2250738585072014e-308,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    MCCommon_931::MCMV::Missing(),
    708.5,
    709.5,
    -745.0,
    0.05,
    0.95,
    0.025,
    0.975,
    1e-15,
    4.5,
    2147483648.0,
    1e9,
};

constexpr std::size_t kInterestingCount = std::size(kInteresting);

} // namespace

std::uint8_t FuzzInput::Byte() {
    return used_ < size_ ? data_[used_++] : 0;
}

double FuzzInput::Double() {
    const std::uint8_t kind = Byte();
    if (kind < 128)
        return kInteresting[kind % kInterestingCount];
    if (kind < 200) {
        // A moderate number, where most of the arithmetic happens.
        const auto high = static_cast<std::int8_t>(Byte());
        return (high * 256 + Byte()) / 64.0;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | Byte();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::string_view FuzzInput::Rest() const {
    if (used_ >= size_)
        return {};
    return {reinterpret_cast<const char*>(data_ + used_), size_ - used_};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quillon::fuzz
