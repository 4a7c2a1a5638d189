#pragma once
// Refuses a dense table whose size would be far larger than the cells its
// document gives: memory follows what the document holds, never a count it
// merely declares (20,000 parameters and a single cell would otherwise
// claim 3.2 GB).

#include "model/PCovMatrix.h"

#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace MCQuillon_931 {

// The element children of `element` (a table's cells among them, wherever
// the parser kept them), the cells it gives at most.
std::size_t CountChildElements(const xercesc::DOMElement* element);

// Throws 260320 naming `where` when storing a cell would make more dense
// entries than PCovMatrix::DenseEntryLimit(cells).
void RefuseOversizedCovariance(const PCovMatrix& matrix, std::size_t cells,
                               const std::string& where);

// The general linear, binary logistic and multinomial families hold a
// dense numeric PP matrix of parameters by predictors: throws 260320 naming
// `where` when parameters x predictors passes 64 Mi entries (512 MB) and 64
// per PPCell given.
void RefuseOversizedDesignTable(std::size_t parameters, std::size_t predictors, std::size_t cells,
                                const std::string& where);

} // namespace MCQuillon_931
