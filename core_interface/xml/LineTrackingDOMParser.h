#pragma once
// A Xerces-C++ DOM parser that records, on every element it builds, the
// line where the element's start tag ends. Reading errors quote that line
// (LineOf), so a person can find the element at fault. A host gets the
// lines by parsing with this class instead of xercesc::XercesDOMParser;
// every setting of the base parser is unchanged.

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

class LineTrackingDOMParser : public xercesc::XercesDOMParser {
public:
    LineTrackingDOMParser() = default;

    // The line recorded for the node, or 0 when the node was not built by
    // this parser (or is not an element).
    static XMLFileLoc LineOf(const xercesc::DOMNode* node);

protected:
    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                      const XMLCh* const elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                      const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
};
