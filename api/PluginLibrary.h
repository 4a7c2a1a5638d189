#pragma once
// A plug-in and its entry point QuillonNewScoreTranslator, called through
// its own type for every plug-in: linked into the program, or loaded with
// dlopen from an explicit path or from where an installation puts it.

#include "core_interface/models/ScoreTranslator.h"

#include <memory>
#include <string>

namespace quillon::api {

class PluginLibrary {
public:
    // `path` names the plug-in file; empty: the plug-in `fileName` when it
    // is linked into the program, else the file `fileName` where
    // FindPluginFile looks. Throws
    // Error(InputOutput).
    PluginLibrary(const std::string& path, const std::string& fileName);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // A new translator; the caller deletes it before this library goes.
    std::unique_ptr<ScoreTranslator> GiveTranslator() const;

    // The address of the exported C function `symbol`; null when the
    // plug-in does not export it.
    void* OptionalEntry(const char* symbol) const;

    // The file the plug-in came from; "(linked)" when it is part of the program.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    void* handle_ = nullptr; // null when linked
    void* entry_ = nullptr;
    void* generalRegressionEntry_ = nullptr; // a plug-in without entry_
};

// The installed plug-in `fileName`: beside libquillon, in its quillon/
// sub-folder, beside the program, or in ../lib from it. Throws
// Error(InputOutput) naming the places looked in.
std::string FindPluginFile(const std::string& fileName);

} // namespace quillon::api
