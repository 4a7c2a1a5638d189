#include "cli/VersionReport.h"

#include "cli/PluginLibrary.h"
#include "core_interface/xml/PluginChoice.h"
#include "plugin/GiveMyTranslator.h"

#include <xercesc/util/XercesVersion.hpp>

#include <exception>

namespace quillon::host {

namespace {

// pluginFile: the file looked for when pluginPath is empty.
std::string PluginLine(const std::string& pluginPath, const char* pluginFile) {
    try {
        PluginLibrary plugin(pluginPath, pluginFile);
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
    std::string report = std::string("quillon ") + QUILLON_VERSION + "\n";
    if (!pluginPath.empty())
        report += PluginLine(pluginPath, PluginChoice::kGeneralRegressionPlugin) + "\n";
    else
        for (const char* file :
             {PluginChoice::kGeneralRegressionPlugin, PluginChoice::kRegressionTablePlugin})
            report += PluginLine("", file) + "\n";
    return report + "Xerces-C++ " + XERCES_FULLVERSIONDOT + "\n";
}

} // namespace quillon::host
