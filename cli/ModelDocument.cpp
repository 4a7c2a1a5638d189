#include "cli/ModelDocument.h"

#include "cli/HostError.h"
#include "core_interface/errors/QLException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillon::host {

namespace {

std::string ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw HostError(ExitCode::InputOutput, path + ": cannot open: " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            throw HostError(ExitCode::InputOutput, path + ": cannot read: " + std::strerror(error));
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A device or pipe that never ends stops here; the parser refuses
        // what is longer than its limit.
        if (text.size() > SafeXmlParser::kMaxDocumentBytes)
            break;
    }
    ::close(fd);
    return text;
}

[[noreturn]] void Refuse(long code, const std::string& message) {
    throw HostError(ExitCode::DocumentRefused, "error " + std::to_string(code) + ": " + message);
}

} // namespace

ModelDocument::ModelDocument(const std::string& path) : path_(path) {
    std::string text = ReadWholeFile(path);
    try {
        document_ = parser_.Parse(text, path);
    } catch (const XmlDocumentError& error) {
        Refuse(kUnreadableXmlCode, error.what());
    }
    encoding_ = parser_.Encoding();
}

std::unique_ptr<ScoreModel> ModelDocument::Translate(ScoreTranslator& translator) {
    try {
        return std::unique_ptr<ScoreModel>(translator.ParseFromTree(document_, encoding_));
    } catch (const QLException& error) {
        Refuse(error.GetErrorCode(), error.GetMessage());
    }
}

} // namespace quillon::host
