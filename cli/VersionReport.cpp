#include "cli/VersionReport.h"

#include "cli/PluginLibrary.h"
#include "plugin/GiveMyTranslator.h"

#include <xercesc/util/XercesVersion.hpp>

#include <exception>

namespace quillon::host {

namespace {

std::string PluginLine(const std::string& pluginPath) {
    try {
        PluginLibrary plugin(pluginPath);
        auto version = reinterpret_cast<QuillonPluginVersionFunction>(
            plugin.OptionalEntry("QuillonPluginVersion"));
        return "plug-in " + plugin.Path() + " " +
               (version != nullptr ? version() : "(the plug-in gives no version)");
    } catch (const std::exception& error) {
        return std::string("plug-in: ") + error.what();
    }
}

} // namespace

std::string VersionReport(const std::string& pluginPath) {
    return std::string("quillon ") + QUILLON_VERSION + "\n" + PluginLine(pluginPath) + "\n" +
           "Xerces-C++ " + XERCES_FULLVERSIONDOT + "\n";
}

} // namespace quillon::host
