#include "plugin/DenseTableLimit.h"

#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

std::size_t CountChildElements(const xercesc::DOMElement* element) {
    return element == nullptr ? 0 : element->getChildElementCount();
}

void RefuseOversizedCovariance(const PCovMatrix& matrix, std::size_t cells,
                               const std::string& where) {
    const std::size_t limit = PCovMatrix::DenseEntryLimit(cells);
    if (matrix.DenseEntries() > limit)
        ThrowReaderError(ReaderError::kDenseTableTooLarge, where,
                         std::to_string(matrix.DenseEntries()), std::to_string(cells),
                         std::to_string(limit));
}

} // namespace MCQuillon_931
