#include "api/PluginChoice.h"

#include "core_interface/xml/PluginChoice.h"

namespace quillon::api {

// The core library's table, which the command-line host uses too, so that
// both hosts send a document to the same plug-in.
std::string PluginFileFor(const xercesc::DOMElement& root) {
    return ::PluginChoice::PluginFileFor(root.getOwnerDocument());
}

} // namespace quillon::api
