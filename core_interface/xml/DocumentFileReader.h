#pragma once
// Reads a model document's file for the safe parser, stopping one chunk past
// the parser's size limit, so that a device or pipe that never ends cannot
// take the memory: the parser then refuses the document for its size.

#include <stdexcept>
#include <string>

class DocumentFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws DocumentFileError ("PATH: cannot open: ..." / "PATH: cannot read: ...").
std::string ReadDocumentFile(const std::string& path);
