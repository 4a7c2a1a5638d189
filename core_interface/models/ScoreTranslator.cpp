/*
 * Settles which encoding name applies to a parsed document and passes both to the overload that
 * derived translators implement.
 */
#include "core_interface/models/ScoreTranslator.h"

#include <xercesc/util/XMLString.hpp>

ScoreTranslator::~ScoreTranslator() = default;

ScoreModel* ScoreTranslator::ParseFromTree(xercesc::DOMDocument* document) {
    std::string encoding = "UTF-8";
    const XMLCh* reported = document ? document->getInputEncoding() : nullptr;
    if (reported && *reported) {
        // Xerces allocates this text, so it is copied and then released through XMLString.
        char* text = xercesc::XMLString::transcode(reported);
        encoding = text;
        xercesc::XMLString::release(&text);
    }
    return ParseFromTree(document, encoding);
}
