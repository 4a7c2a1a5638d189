/*
 * Sends result bytes to their target in one of three ways: straight to a descriptor, through an
 * unnamed holding file that is copied out at commit, or into a temporary file renamed over the
 * target. The constructor settles the way and opens what it needs; both write methods end in
 * WriteRaw, after compression if there is any. Commit comes after the last write and ends the gzip
 * stream before it releases held bytes, closes or renames. Without it, the destructor drops the
 * temporary file.
 */
#include "cli/OutputFile.h"

#include "cli/HostError.h"
#include "cli/SignalCleanup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::host {

namespace {

// The temporary shares the target's directory because rename() cannot cross file systems. For
// "out/r.csv" the template is "out/.r.csv.XXXXXX", whose X's mkstemp fills in.
std::string TemporaryBeside(const std::string& target) {
    std::size_t slash = target.rfind('/');
    std::string directory =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return directory + "." + base + ".XXXXXX";
}

// mkstemp makes the file private; the result keeps the mode of the file it
// replaces, or gets the one a plain creat() would have given it.
mode_t ModeFor(const std::string& file) {
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // The mask can only be read by setting it, so the next line puts it back. A mask of 022 gives
    // a new file mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string TemporaryDirectory() {
    const char* directory = std::getenv("TMPDIR");
    return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

} // namespace

OutputFile::OutputFile(const std::string& path, bool holdUntilCommit)
    : target_(ResolveOutputTarget(path)) {
    if (NamesGzipFile(target_.name))
        gzip_ = std::make_unique<GzipCompressor>();
    // holdUntilCommit needs no holding file here: the target keeps its old content until the
    // rename.
    if (target_.kind == OutputKind::Replace) {
        OpenTemporary();
        return;
    }
    if (target_.kind == OutputKind::Direct)
        OpenDirect();
    else
        fd_ = target_.descriptor;
    if (holdUntilCommit)
        OpenHoldingFile();
}

OutputFile::~OutputFile() {
    if (holdFd_ >= 0)
        ::close(holdFd_);
    // After Commit() the number may already belong to another open file, so it must not be closed
    // twice.
    if (ownsDescriptor_ && !committed_)
        ::close(fd_);
    if (temporary_.empty() || committed_)
        return;
    ::unlink(temporary_.c_str());
    ForgetOnSignal();
}

void OutputFile::OpenDirect() {
    // No O_TRUNC and no O_CREAT: the target exists and is not a file.
    fd_ = ::open(target_.file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        Fail("cannot open", errno);
    ownsDescriptor_ = true;
}

void OutputFile::OpenTemporary() {
    temporary_ = TemporaryBeside(target_.file);
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        int error = errno;
        temporary_.clear();
        Fail("cannot create a file in its directory", error);
    }
    ownsDescriptor_ = true;
    RemoveOnSignal(temporary_.c_str());
    ::fchmod(fd_, ModeFor(target_.file));
}

void OutputFile::OpenHoldingFile() {
    std::string directory = TemporaryDirectory();
    // A file made with O_TMPFILE has no name and vanishes when its descriptor closes, so it needs
    // no removal on a signal.
    holdFd_ = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (holdFd_ < 0)
        Fail("cannot make a temporary file in " + directory + " to hold the results", errno);
}

void OutputFile::Write(std::string_view bytes) {
    if (gzip_) {
        compressed_.clear();
        gzip_->Compress(bytes, compressed_);
        bytes = compressed_;
    }
    // Held bytes are already compressed when gzip is on, so CopyHeldBytes can pass them on
    // unchanged.
    WriteRaw(holdFd_ >= 0 ? holdFd_ : fd_, bytes);
    StartWriteBack(bytes.size());
}

// Call only when Deflates() is true; gzip_ is null otherwise.
void OutputFile::WriteDeflated(const DeflatedPiece& piece) {
    compressed_.clear();
    gzip_->Append(piece, compressed_);
    WriteRaw(holdFd_ >= 0 ? holdFd_ : fd_, compressed_);
    StartWriteBack(compressed_.size());
}

void OutputFile::StartWriteBack(std::size_t bytes) {
    if (temporary_.empty())
        return;
    written_ += static_cast<off_t>(bytes);
    // With writes of 3 MiB, the third brings the total to 9 MiB and passes the 8 MiB step; the
    // next range then starts at 9 MiB.
    if (written_ - writeBackFrom_ < kWriteBackBytes)
        return;
    // The disk starts on what is written while scoring goes on, so that
    // the fsync before the rename waits only for what the disk has not yet
    // caught up with. A fault here shows up again in that fsync.
    ::sync_file_range(fd_, writeBackFrom_, written_ - writeBackFrom_, SYNC_FILE_RANGE_WRITE);
    writeBackFrom_ = written_;
}

void OutputFile::WriteRaw(int fd, std::string_view bytes) const {
    // write() may take only part of the bytes, so the loop drops what was taken and goes on. A
    // call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail("cannot write", errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::CopyHeldBytes() {
    // The writes left the offset at the end of the file, so it must go back to the start before
    // reading.
    if (::lseek(holdFd_, 0, SEEK_SET) != 0)
        Fail("cannot read back the held results", errno);
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(holdFd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("cannot read back the held results", errno);
        if (got == 0)
            break;
        WriteRaw(fd_, std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    ::close(holdFd_);
    holdFd_ = -1;
}

void OutputFile::Commit() {
    // The end of the gzip stream must be written before the copy below, or the held bytes would
    // reach the target without it.
    if (gzip_) {
        compressed_.clear();
        gzip_->Finish(compressed_);
        WriteRaw(holdFd_ >= 0 ? holdFd_ : fd_, compressed_);
    }
    if (holdFd_ >= 0)
        CopyHeldBytes();
    if (temporary_.empty()) {
        if (ownsDescriptor_ && ::close(fd_) != 0) {
            // Set before Fail throws, so that the destructor does not close the descriptor again.
            committed_ = true;
            Fail("cannot write", errno);
        }
        committed_ = true;
        return;
    }
    RenameIntoPlace();
}

void OutputFile::RenameIntoPlace() {
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. If this fails, committed_ is still false and the destructor closes and
    // removes the temporary.
    if (::fsync(fd_) != 0)
        Fail("cannot write", errno);
    int closed = ::close(fd_);
    committed_ = true; // the descriptor is gone whatever close() said
    if (closed != 0) {
        int error = errno;
        ::unlink(temporary_.c_str());
        ForgetOnSignal();
        Fail("cannot write", error);
    }
    // rename() replaces the name in one step, so a reader opens either the old file or the
    // complete new one.
    if (::rename(temporary_.c_str(), target_.file.c_str()) != 0) {
        // Saved first, because unlink() may change errno.
        int error = errno;
        ::unlink(temporary_.c_str());
        ForgetOnSignal();
        Fail("cannot replace the file", error);
    }
    ForgetOnSignal();
}

void OutputFile::Fail(const std::string& what, int error) const {
    throw HostError(ExitCode::InputOutput,
                    target_.name + ": " + what + ": " + std::strerror(error));
}

} // namespace quillon::host
