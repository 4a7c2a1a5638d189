#pragma once
// The caller's columns, held in the form a Batch refers to. Built while the
// GIL is held; afterwards any thread may add row ranges of them to a Batch.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <quillon/quillon.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::python {

class InputColumns {
public:
    // `columns`: ("number", name, float64 array) or ("text", name, labels,
    // int32 codes) tuples, as quillon._columns makes them; every array has
    // `rows` entries. Throws ValueError naming a column that breaks this.
    InputColumns(const pybind11::list& columns, std::size_t rows);

    // Per-thread room for one batch: the rows of strided columns (a column
    // of a DataFrame made from a 2-D array steps over the other columns)
    // and the texts of text columns.
    struct Scratch {
        std::vector<std::vector<double>> numbers;
        std::vector<std::vector<std::string_view>> texts;
        std::vector<std::vector<std::uint8_t>> absent;
    };

    // Adds rows [begin, begin + batch.Rows()) of every column to `batch`;
    // strided columns are gathered and texts looked up into `scratch`,
    // which must outlive the batch's use.
    void AddRows(Batch& batch, std::size_t begin, Scratch& scratch) const;

private:
    struct NumberColumn {
        std::string name;
        pybind11::array_t<double> values; // keeps the buffer alive
        const char* data = nullptr;
        pybind11::ssize_t stride = 0; // in bytes; any value, even unaligned
    };
    struct TextColumn {
        std::string name;
        std::vector<std::string> labels;
        // Into labels: moving the column moves the labels' buffer, not the
        // strings, so the views stay valid.
        std::vector<std::string_view> labelViews;
        pybind11::array_t<std::int32_t> codes; // per row into labels, negative where absent
        const std::int32_t* code = nullptr;
    };

    void addTextRows(const TextColumn& column, std::size_t begin, std::size_t count,
                     std::vector<std::string_view>& texts, std::vector<std::uint8_t>& absent) const;

    void addNumber(const pybind11::tuple& entry);
    void addText(const pybind11::tuple& entry);

    std::size_t rows_;
    std::vector<NumberColumn> numbers_;
    std::vector<TextColumn> texts_;
};

} // namespace quillon::python
