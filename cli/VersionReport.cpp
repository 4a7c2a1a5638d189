#include "cli/VersionReport.h"

#include "quillon/quillon.hpp"

#include <exception>

namespace quillon::host {

namespace {

std::string PluginLine(const std::string& fileName, const std::string& pluginPath) {
    try {
        quillon::LoadOptions options;
        options.plugin = pluginPath;
        quillon::PluginInfo plugin = quillon::FindPlugin(fileName, options);
        return "plug-in " + plugin.path + " " +
               (!plugin.version.empty() ? plugin.version : "(the plug-in gives no version)");
    } catch (const std::exception& error) {
        return std::string("plug-in: ") + error.what();
    }
}

} // namespace

std::string VersionReport(const std::string& pluginPath) {
    std::string report = std::string("quillon ") + QUILLON_VERSION + "\n";
    const std::vector<std::string> files = quillon::PluginFiles();
    if (!pluginPath.empty())
        report += PluginLine(files.front(), pluginPath) + "\n";
    else
        for (const std::string& file : files)
            report += PluginLine(file, "") + "\n";
    return report + quillon::XmlParserVersion() + "\n";
}

} // namespace quillon::host
