#pragma once
// Which plug-in reads a document: the one made for its first model element.

#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace quillon::api {

// The general regression plug-in's file, the one every document goes to
// unless its first model element belongs to another plug-in.
inline constexpr const char* kGeneralRegressionPluginFile = "libquillon_grm.so";

// The file name of the plug-in for the document whose root is `root`.
std::string PluginFileFor(const xercesc::DOMElement& root);

} // namespace quillon::api
