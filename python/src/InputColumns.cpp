#include "InputColumns.h"

#include <pybind11/stl.h>

#include <algorithm>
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

// A code past the labels would read beyond them.
void RequireLabels(const std::string& name, const std::int32_t* codes, std::size_t rows, std::size_t labels) {
    if (rows == 0)
        return;
    const std::int32_t highest = *std::max_element(codes, codes + rows);
    if (highest >= 0 && static_cast<std::size_t>(highest) >= labels)
        throw py::value_error("column '" + name + "': code " + std::to_string(highest) + " has no label");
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
    column.codes = entry[3].cast<py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>>();
    if (column.codes.ndim() != 1)
        throw py::value_error("column '" + column.name + "' must be one-dimensional");
    RequireLength(column.name, static_cast<std::size_t>(column.codes.shape(0)), rows_);
    column.code = column.codes.data();
    RequireLabels(column.name, column.code, rows_, column.labels.size());
    column.labelViews.assign(column.labels.begin(), column.labels.end());
    texts_.push_back(std::move(column));
}

namespace {

// Rows per tile of a strided gather. The columns of a DataFrame made from a
// 2-D array interleave in memory; a tile of such rows fits in L1, so only
// the first column's pass over it reads from memory.
constexpr std::size_t kGatherTileRows = 256;

struct StridedSource {
    const char* first;
    py::ssize_t stride;
    double* rows;
};

void GatherTiled(const std::vector<StridedSource>& sources, std::size_t count) {
    for (std::size_t tile = 0; tile < count; tile += kGatherTileRows) {
        const std::size_t end = std::min(count, tile + kGatherTileRows);
        for (const StridedSource& source : sources)
            for (std::size_t i = tile; i < end; ++i)
                std::memcpy(source.rows + i, source.first + static_cast<py::ssize_t>(i) * source.stride,
                            sizeof(double));
    }
}

} // namespace

void InputColumns::AddRows(Batch& batch, std::size_t begin, Scratch& scratch) const {
    const std::size_t count = batch.Rows();
    scratch.numbers.resize(numbers_.size());
    std::vector<StridedSource> strided;
    for (std::size_t c = 0; c < numbers_.size(); ++c) {
        const NumberColumn& column = numbers_[c];
        const char* first = column.data + static_cast<py::ssize_t>(begin) * column.stride;
        if (column.stride == static_cast<py::ssize_t>(sizeof(double)) &&
            reinterpret_cast<std::uintptr_t>(first) % alignof(double) == 0) {
            batch.AddNumeric(column.name, std::span<const double>(reinterpret_cast<const double*>(first), count));
            continue;
        }
        std::vector<double>& rows = scratch.numbers[c];
        rows.resize(count);
        strided.push_back({first, column.stride, rows.data()});
        batch.AddNumeric(column.name, rows);
    }
    GatherTiled(strided, count);
    scratch.texts.resize(texts_.size());
    scratch.absent.resize(texts_.size());
    for (std::size_t c = 0; c < texts_.size(); ++c) {
        addTextRows(texts_[c], begin, count, scratch.texts[c], scratch.absent[c]);
        batch.AddText(texts_[c].name, scratch.texts[c], scratch.absent[c]);
    }
}

void InputColumns::addTextRows(const TextColumn& column, std::size_t begin, std::size_t count,
                               std::vector<std::string_view>& texts, std::vector<std::uint8_t>& absent) const {
    texts.resize(count);
    absent.resize(count);
    const std::int32_t* code = column.code + begin;
    for (std::size_t i = 0; i < count; ++i) {
        const bool missing = code[i] < 0;
        absent[i] = missing ? 1 : 0;
        texts[i] = missing ? std::string_view() : column.labelViews[static_cast<std::size_t>(code[i])];
    }
}

} // namespace quillon::python
