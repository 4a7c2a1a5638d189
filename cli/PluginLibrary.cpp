/*
 * Loads a shared library for the life of the object and looks up its exported symbols. A path
 * given by the caller is used as it is; without one, the file is sought beside the executable and
 * then in the neighbouring lib directory. Addresses from the lookups must not be used after the
 * object is destroyed, since that closes the library.
 */
#include "cli/PluginLibrary.h"

#include "cli/HostError.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quillon::host {

namespace {

std::string FindBesideExecutable(const char* file) {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw HostError(
            ExitCode::InputOutput,
            "cannot find the plug-in: the executable's place is unknown; use --plugin PATH");
    std::filesystem::path directory = executable.parent_path();
    std::vector<std::filesystem::path> candidates = {directory / file,
                                                     directory / ".." / "lib" / file};
    // Passing `error` keeps is_regular_file from throwing, so a missing candidate is just skipped.
    // With the executable in /opt/q/bin, the second candidate comes back as /opt/q/lib/ plus the
    // file name.
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    throw HostError(ExitCode::InputOutput,
                    std::string("cannot find the plug-in ") + file + " in " +
                        directory.string() + " or " +
                        (directory / ".." / "lib").lexically_normal().string() +
                        "; use --plugin PATH");
}

} // namespace

PluginLibrary::PluginLibrary(const std::string& path, const char* fileName)
    : path_(path.empty() ? FindBesideExecutable(fileName) : path) {
    // A name without a slash would make dlopen search the system's library
    // path; the user meant a file.
    std::string file = path_.find('/') == std::string::npos ? "./" + path_ : path_;
    // RTLD_NOW resolves all undefined symbols here, so a library that lacks one fails at load and
    // not in the middle of a run. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        throw HostError(ExitCode::InputOutput, path_ + ": cannot load the plug-in: " +
                                                   (reason != nullptr ? reason : "unknown reason"));
    }
}

PluginLibrary::~PluginLibrary() {
    ::dlclose(handle_);
}

// Null when the symbol is absent; the caller must check.
void* PluginLibrary::OptionalEntry(const char* symbol) const {
    ::dlerror();
    return ::dlsym(handle_, symbol);
}

void* PluginLibrary::Entry(const char* symbol) const {
    ::dlerror();
    void* address = ::dlsym(handle_, symbol);
    if (address == nullptr)
        throw HostError(ExitCode::InputOutput, path_ + ": the plug-in does not export " + symbol);
    return address;
}

} // namespace quillon::host
