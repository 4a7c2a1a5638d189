#include "core_interface/xml/DocumentFileReader.h"

#include "core_interface/xml/SafeXmlParser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::string ReadDocumentFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DocumentFileError(path + ": cannot open: " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw DocumentFileError(path + ": cannot read: " + std::strerror(error));
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > SafeXmlParser::kMaxDocumentBytes)
            break;
    }
    ::close(fd);
    return text;
}
