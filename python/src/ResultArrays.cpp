/*
 * Owns the numpy arrays of one scoring call and hands out windows of them for scorers to fill.
 * Allocation and the final dict need the GIL; between them, threads write through raw pointers
 * taken at construction, each to its own range of rows. Counts of unscored rows are added up
 * atomically as batches finish.
 */
#include "ResultArrays.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace quillon::python {

ResultArrays::ResultArrays(const Model& model, std::size_t rows) : rows_(rows) {
    // Status columns need no branch, since the status array is made for every model.
    for (const OutputColumn& column : model.Outputs()) {
        if (column.kind == ColumnKind::Number)
            ++numberColumns_;
        else if (column.kind == ColumnKind::Category)
            hasCategory_ = true;
    }
    const auto count = static_cast<py::ssize_t>(numberColumns_);
    const auto length = static_cast<py::ssize_t>(rows);
    // In numpy's default row-major order each output column is one contiguous run of rows values,
    // which Rows depends on.
    numbers_ = py::array_t<double>({count, length});
    numberData_ = numbers_.mutable_data();
    if (hasCategory_) {
        category_ = py::array_t<std::int32_t>(length);
        categoryData_ = category_.mutable_data();
    }
    status_ = py::array_t<std::int64_t>(length);
    statusData_ = status_.mutable_data();
}

ResultSpans ResultArrays::Rows(std::size_t begin, std::size_t count) const {
    // Checked before any pointer is formed, since the spans themselves carry no knowledge of the
    // array's end.
    if (begin + count > rows_)
        throw std::logic_error("results beyond the end of the arrays");
    ResultSpans spans;
    spans.numbers.reserve(numberColumns_);
    // With 1000 rows, column 2 of a batch beginning at row 100 starts at element 2 * 1000 + 100 =
    // 2100.
    for (std::size_t c = 0; c < numberColumns_; ++c)
        spans.numbers.emplace_back(numberData_ + c * rows_ + begin, count);
    if (hasCategory_)
        spans.categoryIndex = {categoryData_ + begin, count};
    spans.status = {statusData_ + begin, count};
    return spans;
}

void ResultArrays::CountUnscored(const Results& results) {
    std::span<const std::int64_t> status = results.Status();
    const auto unscored = static_cast<std::size_t>(
        std::count_if(status.begin(), status.end(), [](std::int64_t code) { return code != 0; }));
    // Relaxed order is enough: only the sum matters, and ScoreInParallel joins its workers before
    // ToDict reads it.
    unscored_.fetch_add(unscored, std::memory_order_relaxed);
}

py::dict ResultArrays::ToDict() const {
    py::dict arrays;
    arrays["numbers"] = numbers_;
    // Both branches are cast to py::object because the conditional operator needs one common type.
    arrays["category"] = hasCategory_ ? py::object(category_) : py::object(py::none());
    arrays["status"] = status_;
    arrays["unscored"] = unscored_.load();
    return arrays;
}

} // namespace quillon::python
