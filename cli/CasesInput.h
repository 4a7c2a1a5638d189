#pragma once
// The cases: standard input or the named file, plain or gzip'd (recognised
// by its first bytes, whatever its name). Closed with the object.

#include "cli/GzipInput.h"

#include <memory>
#include <string>

namespace quillon::host {

class CasesInput {
public:
    // "-" is standard input. Throws HostError (input/output).
    explicit CasesInput(const std::string& path);
    ~CasesInput();
    CasesInput(const CasesInput&) = delete;
    CasesInput& operator=(const CasesInput&) = delete;

    // Where the CSV bytes are read, after AlreadyRead().
    int Descriptor() const;
    // The bytes taken to recognise the format, to be read first.
    std::string TakeAlreadyRead() { return std::move(alreadyRead_); }
    const std::string& Name() const { return name_; }
    // Once the input has been read to its end: throws for a damaged gzip
    // stream, so that a cut-off input never passes for a short one.
    void Finish();
    // When reading failed: throws the gzip stream's fault instead, if it
    // has one.
    void ThrowIfDamaged();

private:
    std::string name_;
    int fd_ = 0;
    std::string alreadyRead_;
    std::unique_ptr<GzipInput> gzip_;
};

} // namespace quillon::host
