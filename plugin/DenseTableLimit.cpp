#include "plugin/DenseTableLimit.h"

#include "core_interface/xml/TableCells.h"
#include "plugin/ReaderError.h"

#include <algorithm>

namespace MCQuillon_931 {

namespace {

constexpr std::size_t kDesignEntriesAlways = std::size_t{1} << 26;
constexpr std::size_t kDesignEntriesPerCell = 64;

void RefuseAbove(std::size_t entries, std::size_t limit, std::size_t cells,
                 const std::string& where) {
    if (entries > limit)
        ThrowReaderError(ReaderError::kDenseTableTooLarge, where, std::to_string(entries),
                         std::to_string(cells), std::to_string(limit));
}

} // namespace

std::size_t CountChildElements(const xercesc::DOMElement* element) {
    return TableCells::Of(element).size();
}

void RefuseOversizedCovariance(const PCovMatrix& matrix, std::size_t cells,
                               const std::string& where) {
    RefuseAbove(matrix.DenseEntries(), PCovMatrix::DenseEntryLimit(cells), cells, where);
}

void RefuseOversizedDesignTable(std::size_t parameters, std::size_t predictors, std::size_t cells,
                                const std::string& where) {
    RefuseAbove(parameters * predictors,
                std::max(kDesignEntriesAlways, kDesignEntriesPerCell * cells), cells, where);
}

} // namespace MCQuillon_931
