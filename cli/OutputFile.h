#pragma once
// Where results go (see OutputTarget): standard output or a device written
// into as rows come, or a regular file that appears under its name only
// once it is complete (a temporary file beside it, renamed at the end), so
// that a failed or stopped run never leaves a truncated result or a stray
// temporary behind. A name ending in .gz is written gzip'd.

#include "cli/GzipCompressor.h"
#include "cli/OutputTarget.h"

#include <memory>
#include <sys/types.h>
#include <string>
#include <string_view>

namespace quillon::host {

class OutputFile {
public:
    // An empty path or "-" is standard output. `holdUntilCommit`: nothing
    // reaches a direct target before Commit() (a refused input must leave
    // it untouched); the bytes wait in an unnamed temporary file.
    explicit OutputFile(const std::string& path, bool holdUntilCommit = false);
    ~OutputFile(); // removes the temporary file unless Commit() ran
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    // gzip output: the next piece of the stream, deflated by the caller
    // (PieceDeflater) from the bytes Write would have taken.
    bool Deflates() const { return gzip_ != nullptr; }
    void WriteDeflated(const DeflatedPiece& piece);
    // Flushes and closes; a file target is then renamed into place.
    void Commit();

    const std::string& Name() const { return target_.name; }

private:
    void OpenDirect();
    void OpenTemporary();
    void OpenHoldingFile();
    void WriteRaw(int fd, std::string_view bytes) const;
    // For a file to replace: hands what was written since the last call to
    // the disk every kWriteBackBytes, without waiting.
    void StartWriteBack(std::size_t bytes);
    void CopyHeldBytes();
    void RenameIntoPlace();
    [[noreturn]] void Fail(const std::string& what, int error) const;

    OutputTarget target_;
    std::string temporary_;
    int fd_ = 1;
    bool ownsDescriptor_ = false;
    int holdFd_ = -1; // bytes held back until Commit(); -1 when none are
    std::unique_ptr<GzipCompressor> gzip_;
    std::string compressed_; // reused between writes
    bool committed_ = false;
    static constexpr off_t kWriteBackBytes = 8 << 20;
    off_t written_ = 0;       // bytes in the temporary file
    off_t writeBackFrom_ = 0; // where the disk has not been asked to start
};

} // namespace quillon::host
