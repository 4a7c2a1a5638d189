#include "api/PluginLibrary.h"

#include "core_interface/models/PluginEntryPoints.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"
#include "quillon/quillon.hpp"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <system_error>
#include <vector>

namespace quillon::api {

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw Error(Error::Kind::InputOutput, 0, message);
}

std::filesystem::path DirectoryOfThisLibrary() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&DirectoryOfThisLibrary), &info) == 0 ||
        info.dli_fname == nullptr)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::filesystem::path DirectoryOfProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

std::vector<std::filesystem::path> PluginCandidates(const std::string& fileName) {
    std::vector<std::filesystem::path> candidates;
    if (std::filesystem::path library = DirectoryOfThisLibrary(); !library.empty()) {
        candidates.push_back(library / fileName);
        candidates.push_back(library / "quillon" / fileName);
    }
    if (std::filesystem::path program = DirectoryOfProgram(); !program.empty()) {
        candidates.push_back(program / fileName);
        candidates.push_back(program / ".." / "lib" / fileName);
    }
    return candidates;
}

// The entry of the plug-in `fileName` when that plug-in is part of the
// program; null otherwise. The program may hold both plug-ins, whose
// entries share a name: the one found must come from the file asked for.
void* LinkedEntry(const std::string& fileName) {
    void* entry = ::dlsym(RTLD_DEFAULT, kNewScoreTranslatorEntry);
    Dl_info info{};
    if (entry == nullptr || ::dladdr(entry, &info) == 0 || info.dli_fname == nullptr ||
        std::filesystem::path(info.dli_fname).filename() != fileName)
        return nullptr;
    return entry;
}

// The C function `symbol` of the opened file itself; null when only a
// library it depends on exports it.
void* OwnEntry(void* handle, const char* symbol) {
    ::dlerror();
    void* entry = ::dlsym(handle, symbol);
    Dl_info info{};
    link_map* file = nullptr;
    if (entry == nullptr || ::dladdr(entry, &info) == 0 || info.dli_fname == nullptr ||
        ::dlinfo(handle, RTLD_DI_LINKMAP, &file) != 0 || file == nullptr ||
        std::string_view(info.dli_fname) != file->l_name)
        return nullptr;
    return entry;
}

} // namespace

std::string FindPluginFile(const std::string& fileName) {
    std::vector<std::filesystem::path> candidates = PluginCandidates(fileName);
    std::error_code error;
    std::string places;
    for (const std::filesystem::path& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
        places +=
            (places.empty() ? "" : ", ") + candidate.parent_path().lexically_normal().string();
    }
    Fail("cannot find the plug-in " + fileName + " (looked in " +
         (places.empty() ? std::string("no place: the library's and the program's are unknown")
                         : places) +
         "); name its file in the load options");
}

PluginLibrary::PluginLibrary(const std::string& path, const std::string& fileName) {
    if (path.empty()) {
        // A program linked with the plug-in needs no file.
        if ((entry_ = LinkedEntry(fileName)) != nullptr) {
            path_ = "(linked)";
            return;
        }
        path_ = FindPluginFile(fileName);
    } else {
        path_ = path;
    }
    // A name without a slash would make dlopen search the system's library
    // path; the user meant a file.
    std::string file = path_.find('/') == std::string::npos ? "./" + path_ : path_;
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        Fail(path_ +
             ": cannot load the plug-in: " + (reason != nullptr ? reason : "unknown reason"));
    }
    entry_ = OwnEntry(handle_, kNewScoreTranslatorEntry);
    // A plug-in that exports only GiveMyTranslator is a general regression
    // translator, which is that entry's documented type.
    if (entry_ == nullptr)
        generalRegressionEntry_ = OwnEntry(handle_, "GiveMyTranslator");
    if (entry_ == nullptr && generalRegressionEntry_ == nullptr) {
        ::dlclose(handle_);
        Fail(path_ + ": the plug-in exports neither " + kNewScoreTranslatorEntry +
             " nor GiveMyTranslator");
    }
}

PluginLibrary::~PluginLibrary() {
    if (handle_ != nullptr)
        ::dlclose(handle_);
}

void* PluginLibrary::OptionalEntry(const char* symbol) const {
    ::dlerror();
    return ::dlsym(handle_ != nullptr ? handle_ : RTLD_DEFAULT, symbol);
}

std::unique_ptr<ScoreTranslator> PluginLibrary::GiveTranslator() const {
    std::unique_ptr<ScoreTranslator> translator;
    const char* entryName = kNewScoreTranslatorEntry;
    if (entry_ != nullptr) {
        // Every plug-in's own entry has this type, whatever class it makes.
        translator.reset(reinterpret_cast<NewScoreTranslatorFunction>(entry_)());
    } else {
        entryName = "GiveMyTranslator";
        translator.reset(reinterpret_cast<GiveMyTranslatorFunction>(generalRegressionEntry_)());
    }
    if (!translator)
        Fail(path_ + ": " + entryName + " gave no translator");
    return translator;
}

} // namespace quillon::api
