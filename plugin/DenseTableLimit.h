#pragma once
// Refuses a covariance matrix whose dense form would be far larger than
// the cells its document gives: memory follows what the document holds,
// never a count it merely declares (20,000 parameters and a single cell
// would otherwise claim 3.2 GB).

#include "model/PCovMatrix.h"

#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace MCQuillon_931 {

// The element children of `element`, the cells it gives at most.
std::size_t CountChildElements(const xercesc::DOMElement* element);

// Throws 260320 naming `where` when storing a cell would make more dense
// entries than PCovMatrix::DenseEntryLimit(cells).
void RefuseOversizedCovariance(const PCovMatrix& matrix, std::size_t cells,
                               const std::string& where);

} // namespace MCQuillon_931
