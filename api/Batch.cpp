/*
 * Collects the columns of a batch without copying their data: the row count is fixed at
 * construction, and each add checks its lengths against it before appending spans. The caller's
 * arrays must therefore stay alive for as long as the batch is read.
 */
#include "quillon/quillon.hpp"

namespace quillon {

namespace {

void CheckLength(const std::string& name, std::size_t length, std::size_t rows, const char* what) {
    if (length != rows)
        throw Error(Error::Kind::InvalidArgument, 0,
                    "column " + name + ": " + std::to_string(length) + " " + what + " for " +
                        std::to_string(rows) + " rows");
}

} // namespace

Batch::Batch(std::size_t rows) : rows_(rows) {}

Batch& Batch::AddNumeric(std::string name, std::span<const double> values,
                         std::span<const std::uint8_t> absent) {
    CheckLength(name, values.size(), rows_, "values");
    // An empty mask marks no row absent; otherwise it needs one entry per row.
    if (!absent.empty())
        CheckLength(name, absent.size(), rows_, "mask entries");
    columns_.push_back(Column{std::move(name), values, {}, absent});
    return *this;
}

Batch& Batch::AddText(std::string name, std::span<const std::string_view> values,
                      std::span<const std::uint8_t> absent) {
    CheckLength(name, values.size(), rows_, "values");
    if (!absent.empty())
        CheckLength(name, absent.size(), rows_, "mask entries");
    columns_.push_back(Column{std::move(name), {}, values, absent});
    return *this;
}

} // namespace quillon
