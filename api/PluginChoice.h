#pragma once
// Which plug-in reads a document: the one made for its first model element.

#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace quillon::api {

// The file name of the plug-in for the document whose root is `root`.
std::string PluginFileFor(const xercesc::DOMElement& root);

} // namespace quillon::api
