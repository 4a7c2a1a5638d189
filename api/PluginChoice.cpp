#include "api/PluginChoice.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

#include <string_view>

namespace quillon::api {

namespace {

struct PluginOfElement {
    std::string_view element; // local name of the model element
    const char* file;
};

// Model elements read by a plug-in other than the general regression one.
constexpr PluginOfElement kOtherPlugins[] = {
    {"RegressionModel", "libquillon_reg.so"},
};

std::string LocalNameOf(const xercesc::DOMElement& element) {
    const XMLCh* name =
        element.getLocalName() != nullptr ? element.getLocalName() : element.getTagName();
    char* bytes = xercesc::XMLString::transcode(name);
    std::string text = bytes == nullptr ? std::string() : std::string(bytes);
    xercesc::XMLString::release(&bytes);
    return text;
}

bool IsModelElement(std::string_view name) {
    constexpr std::string_view suffix = "Model";
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

} // namespace

std::string PluginFileFor(const xercesc::DOMElement& root) {
    for (const xercesc::DOMElement* child = root.getFirstElementChild(); child != nullptr;
         child = child->getNextElementSibling()) {
        const std::string name = LocalNameOf(*child);
        if (!IsModelElement(name))
            continue;
        for (const PluginOfElement& other : kOtherPlugins)
            if (other.element == name)
                return other.file;
        break;
    }
    return kGeneralRegressionPluginFile;
}

} // namespace quillon::api
