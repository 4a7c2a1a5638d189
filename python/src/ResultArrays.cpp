#include "ResultArrays.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace quillon::python {

ResultArrays::ResultArrays(const Model& model, std::size_t rows) : rows_(rows) {
    for (const OutputColumn& column : model.Outputs()) {
        if (column.kind == ColumnKind::Number)
            ++numberColumns_;
        else if (column.kind == ColumnKind::Category)
            hasCategory_ = true;
    }
    const auto count = static_cast<py::ssize_t>(numberColumns_);
    const auto length = static_cast<py::ssize_t>(rows);
    numbers_ = py::array_t<double>({count, length});
    numberData_ = numbers_.mutable_data();
    if (hasCategory_) {
        category_ = py::array_t<std::int32_t>(length);
        categoryData_ = category_.mutable_data();
    }
    status_ = py::array_t<std::int64_t>(length);
    statusData_ = status_.mutable_data();
}

namespace {

void RequireRows(std::size_t have, std::size_t want) {
    if (have != want)
        throw std::logic_error("a result column has " + std::to_string(have) + " rows instead of " +
                               std::to_string(want));
}

} // namespace

void ResultArrays::CopyIn(const Results& results, std::size_t begin) {
    const std::size_t count = results.Rows();
    if (begin + count > rows_)
        throw std::logic_error("results beyond the end of the arrays");
    for (std::size_t c = 0; c < numberColumns_; ++c) {
        std::span<const double> column = results.Number(c);
        RequireRows(column.size(), count);
        std::copy(column.begin(), column.end(), numberData_ + c * rows_ + begin);
    }
    if (hasCategory_) {
        std::span<const std::int32_t> codes = results.CategoryIndex();
        RequireRows(codes.size(), count);
        std::copy(codes.begin(), codes.end(), categoryData_ + begin);
    }
    std::span<const std::int64_t> status = results.Status();
    std::copy(status.begin(), status.end(), statusData_ + begin);
    const auto unscored = static_cast<std::size_t>(
        std::count_if(status.begin(), status.end(), [](std::int64_t code) { return code != 0; }));
    unscored_.fetch_add(unscored, std::memory_order_relaxed);
}

py::dict ResultArrays::ToDict() const {
    py::dict arrays;
    arrays["numbers"] = numbers_;
    arrays["category"] = hasCategory_ ? py::object(category_) : py::object(py::none());
    arrays["status"] = status_;
    arrays["unscored"] = unscored_.load();
    return arrays;
}

} // namespace quillon::python
