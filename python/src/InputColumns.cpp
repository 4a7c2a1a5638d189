#include "InputColumns.h"

#include <pybind11/stl.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace py = pybind11;

namespace quillon::python {

namespace {

void RequireLength(const std::string& name, std::size_t length, std::size_t rows) {
    if (length != rows)
        throw py::value_error("column '" + name + "' has " + std::to_string(length) +
                              " values, the data has " + std::to_string(rows) + " rows");
}

} // namespace

InputColumns::InputColumns(const py::list& columns, std::size_t rows) : rows_(rows) {
    for (const py::handle& item : columns) {
        auto entry = py::reinterpret_borrow<py::tuple>(item);
        const auto form = entry[0].cast<std::string>();
        if (form == "number")
            addNumber(entry);
        else if (form == "text")
            addText(entry);
        else
            throw py::value_error("unknown column form '" + form + "'");
    }
}

void InputColumns::addNumber(const py::tuple& entry) {
    NumberColumn column;
    column.name = entry[1].cast<std::string>();
    column.values = entry[2].cast<py::array_t<double>>();
    if (column.values.ndim() != 1)
        throw py::value_error("column '" + column.name + "' must be one-dimensional");
    RequireLength(column.name, static_cast<std::size_t>(column.values.shape(0)), rows_);
    column.data = reinterpret_cast<const char*>(column.values.data());
    column.stride = column.values.strides(0);
    numbers_.push_back(std::move(column));
}

void InputColumns::addText(const py::tuple& entry) {
    TextColumn column;
    column.name = entry[1].cast<std::string>();
    column.labels = entry[2].cast<std::vector<std::string>>();
    auto codes = entry[3].cast<py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>>();
    if (codes.ndim() != 1)
        throw py::value_error("column '" + column.name + "' must be one-dimensional");
    RequireLength(column.name, static_cast<std::size_t>(codes.shape(0)), rows_);
    column.texts.resize(rows_);
    column.absent.assign(rows_, 0);
    const std::int32_t* code = codes.data();
    const auto labelCount = static_cast<std::int64_t>(column.labels.size());
    for (std::size_t row = 0; row < rows_; ++row) {
        if (code[row] < 0)
            column.absent[row] = 1;
        else if (code[row] < labelCount)
            column.texts[row] = column.labels[static_cast<std::size_t>(code[row])];
        else
            throw py::value_error("column '" + column.name + "': code " + std::to_string(code[row]) +
                                  " has no label");
    }
    texts_.push_back(std::move(column));
}

void InputColumns::AddRows(Batch& batch, std::size_t begin, Scratch& scratch) const {
    const std::size_t count = batch.Rows();
    scratch.resize(numbers_.size());
    for (std::size_t c = 0; c < numbers_.size(); ++c) {
        const NumberColumn& column = numbers_[c];
        const char* first = column.data + static_cast<py::ssize_t>(begin) * column.stride;
        if (column.stride == static_cast<py::ssize_t>(sizeof(double)) &&
            reinterpret_cast<std::uintptr_t>(first) % alignof(double) == 0) {
            batch.AddNumeric(column.name, std::span<const double>(reinterpret_cast<const double*>(first), count));
            continue;
        }
        // Gathered a batch at a time, while the rows' cache lines are shared
        // by every column of the batch.
        std::vector<double>& rows = scratch[c];
        rows.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&rows[i], first + static_cast<py::ssize_t>(i) * column.stride, sizeof(double));
        batch.AddNumeric(column.name, rows);
    }
    for (const TextColumn& column : texts_)
        batch.AddText(column.name, std::span<const std::string_view>(column.texts).subspan(begin, count),
                      std::span<const std::uint8_t>(column.absent).subspan(begin, count));
}

} // namespace quillon::python
