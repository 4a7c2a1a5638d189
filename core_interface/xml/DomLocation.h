#pragma once
// How readers name a DOM node: by its local name (a namespace prefix never
// changes what an element is) and, when the document was parsed by
// LineTrackingDOMParser, by the line of its start tag; and the text an
// element holds.

#include "core_interface/xml/TableCells.h"

#include <xercesc/dom/DOMNode.hpp>

#include <string>

namespace DomLocation {

// The node's name without its prefix; null for a null node.
const XMLCh* LocalName(const xercesc::DOMNode* node);
// The local name as UTF-8; empty for a null node.
std::string NameOf(const xercesc::DOMNode* node);
// " (line N)" for a node whose line is known, else empty: the text that
// reading errors append to the element they name.
std::string AtLine(const xercesc::DOMNode* node);
// The same for a table's cell, and for a line (0: unknown).
std::string AtLine(const TableCell& cell);
std::string AtLine(XMLFileLoc line);
// A table cell's local name as UTF-8.
std::string NameOf(const TableCell& cell);
// The UTF-8 text of the element's own text, CDATA and entity-reference
// children; child elements are left out (an Array or a Constant holds only
// text), so a deeply nested document costs no deep recursion.
std::string TextOf(const xercesc::DOMNode* element);

} // namespace DomLocation
