/*
 * Sorts an output path into one of three kinds before anything is opened for writing. Names for
 * standard output and for descriptors already held are recognised by their text; other paths are
 * judged by what stat() finds, and one it cannot examine is taken as a file to create. A separate
 * check compares the output with the cases file by identity, not by name.
 */
#include "cli/OutputTarget.h"

#include "cli/HostError.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string_view>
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
        // lstat() describes the link itself, where stat() would follow it. A failure ends the
        // walk, so the path of a new file comes back unchanged.
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0)
            Fail(path, "cannot read the symbolic link", errno);
        // readlink() adds no terminating NUL, so the length it returns sets the end.
        std::string next(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own directory: "out/latest" naming "r1.csv"
        // gives "out/r1.csv".
        current = next.starts_with('/') ? next : DirectoryOf(current) + next;
    }
    Fail(path, "cannot follow the symbolic link", ELOOP);
}

// The number N of /dev/fd/N or /proc/self/fd/N (and 1 and 2 for
// /dev/stdout and /dev/stderr); -1 for any other path. Opening these anew
// would lose the descriptor's offset and append mode.
int DescriptorNamed(const std::string& path) {
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        std::string_view rest(path);
        if (!rest.starts_with(prefix))
            continue;
        rest.remove_prefix(std::strlen(prefix));
        int fd = -1;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), fd);
        // The number must fill the rest of the path: "/dev/fd/3" gives 3, but "/dev/fd/3x" and
        // "/dev/fd/" give -1.
        if (error == std::errc() && end == rest.data() + rest.size() && fd >= 0)
            return fd;
    }
    return -1;
}

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path) {
    if (IsStandardOutput(path))
        return {OutputKind::Descriptor, "standard output", "", 1};
    if (int fd = DescriptorNamed(path); fd >= 0) {
        // F_GETFD fails on a descriptor that is not open, which is thus refused here and not at
        // the first write.
        if (::fcntl(fd, F_GETFD) < 0)
            Fail(path, "cannot write", EBADF);
        return {OutputKind::Descriptor, path, "", fd};
    }
    struct stat existing {};
    // stat() follows links, so a link to a device counts as Direct. A link loop fails here and is
    // reported by FollowLinks below.
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            Fail(path, "cannot replace the file", EISDIR);
        if (!S_ISREG(existing.st_mode))
            return {OutputKind::Direct, path, path, -1};
    }
    return {OutputKind::Replace, path, FollowLinks(path), -1};
}

void RefuseOutputOntoInput(const std::string& output, const std::string& cases) {
    if (IsStandardOutput(output) || cases == "-")
        return;
    struct stat out {};
    struct stat in {};
    // An output that does not exist yet cannot be the cases file.
    if (::stat(output.c_str(), &out) != 0 || ::stat(cases.c_str(), &in) != 0)
        return;
    // Device and inode together identify a file, so hard links, symbolic links and other spellings
    // of the path are caught too. A device may serve as both input and output.
    if (out.st_dev == in.st_dev && out.st_ino == in.st_ino && S_ISREG(out.st_mode))
        throw HostError(ExitCode::Usage, "-o " + output + " names the cases file " + cases +
                                             ", which would be destroyed while it is read; "
                                             "write the results elsewhere");
}

} // namespace quillon::host
