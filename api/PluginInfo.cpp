/*
 * Answers questions about plug-ins and the XML parser without reading a model document; a plug-in
 * is opened only for the length of the call that asks about it.
 */
#include "api/PluginLibrary.h"
#include "core_interface/models/PluginEntryPoints.h"
#include "core_interface/xml/PluginChoice.h"
#include "quillon/quillon.hpp"

#include <xercesc/util/XercesVersion.hpp>

namespace quillon {

PluginInfo FindPlugin(const std::string& fileName, const LoadOptions& options) {
    api::PluginLibrary plugin(options.plugin, fileName);
    // A plug-in without this entry is still accepted and reports an empty version.
    auto version =
        reinterpret_cast<QuillonPluginVersionFunction>(plugin.OptionalEntry(kPluginVersionEntry));
    return PluginInfo{plugin.Path(), version != nullptr ? version() : ""};
}

std::vector<std::string> PluginFiles() {
    return {PluginChoice::kGeneralRegressionPlugin, PluginChoice::kRegressionTablePlugin};
}

std::string XmlParserVersion() {
    return std::string("Xerces-C++ ") + XERCES_FULLVERSIONDOT;
}

} // namespace quillon
