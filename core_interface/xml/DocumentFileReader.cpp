/*
 * Reads a whole file into one string with POSIX calls, and turns a failed open or read into a
 * DocumentFileError that carries the system's message. An empty file gives an empty string.
 */
#include "core_interface/xml/DocumentFileReader.h"

#include "core_interface/xml/SafeXmlParser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ReadDocumentFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DocumentFileError(path + ": cannot open: " + std::strerror(errno));
    std::string text;
    // A regular file's size is known: one allocation instead of a string
    // that doubles (and copies) its way up to a large document.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        text.reserve(
            std::min(static_cast<std::size_t>(info.st_size), SafeXmlParser::kMaxDocumentBytes + 1));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // close may overwrite errno, so the read's error is kept first for the message.
            const int error = errno;
            ::close(fd);
            throw DocumentFileError(path + ": cannot read: " + std::strerror(error));
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The text is left longer than the limit, not cut to it, since its length is what shows
        // the parser that the document is too large.
        if (text.size() > SafeXmlParser::kMaxDocumentBytes)
            break;
    }
    ::close(fd);
    return text;
}
