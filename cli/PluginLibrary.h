#pragma once
// A plug-in, loaded the way any host loads it: dlopen of the shared library
// and its C entry point GiveMyTranslator.

#include <string>

namespace quillon::host {

class PluginLibrary {
public:
    // An empty path looks for the file named `file` beside the executable,
    // then in ../lib from it.
    PluginLibrary(const std::string& path, const char* file);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The address of an exported C function; throws when it is absent.
    void* Entry(const char* symbol) const;
    // The same, or null when the plug-in does not export it.
    void* OptionalEntry(const char* symbol) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    void* handle_ = nullptr;
};

} // namespace quillon::host
