#include "cli/OutputTarget.h"

#include "cli/HostError.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::host {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinkHops = 40;

bool IsStandardOutput(const std::string& path) {
    return path.empty() || path == "-";
}

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
    throw HostError(ExitCode::InputOutput, path + ": " + what + ": " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with every trailing symbolic link replaced by what it names; a
// dangling link gives the file it would create.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0)
            Fail(path, "cannot read the symbolic link", errno);
        std::string next(target, static_cast<std::size_t>(length));
        current = next.starts_with('/') ? next : DirectoryOf(current) + next;
    }
    Fail(path, "cannot follow the symbolic link", ELOOP);
}

// The kernel's names for descriptors and devices are written into even when
// they lead to a regular file: renaming onto /proc/self/fd/1 is impossible,
// and a shell's `>>` wants its append.
bool IsKernelName(const std::string& path) {
    return path.starts_with("/dev/") || path.starts_with("/proc/");
}

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path) {
    if (IsStandardOutput(path))
        return {OutputKind::StandardOutput, "standard output", ""};
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            Fail(path, "cannot replace the file", EISDIR);
        if (!S_ISREG(existing.st_mode) || IsKernelName(path))
            return {OutputKind::Direct, path, path};
    }
    return {OutputKind::Replace, path, FollowLinks(path)};
}

void RefuseOutputOntoInput(const std::string& output, const std::string& cases) {
    if (IsStandardOutput(output) || cases == "-")
        return;
    struct stat out {};
    struct stat in {};
    if (::stat(output.c_str(), &out) != 0 || ::stat(cases.c_str(), &in) != 0)
        return;
    if (out.st_dev == in.st_dev && out.st_ino == in.st_ino && S_ISREG(out.st_mode))
        throw HostError(ExitCode::Usage, "-o " + output + " names the cases file " + cases +
                                             ", which would be destroyed while it is read; "
                                             "write the results elsewhere");
}

} // namespace quillon::host
