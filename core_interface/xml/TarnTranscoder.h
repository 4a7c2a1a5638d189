#pragma once
// Converts the DOM's UTF-16 texts into the strings the library keeps. The
// DOM holds UTF-16 whatever the document's encoding was, and every name the
// library compares, prints or matches against a host's column names is
// UTF-8, so the strings are UTF-8 for every document; the encoding the
// translator was given is kept for the record.

#include <memory>
#include <string>

class TarnTranscoder {
public:
    // An empty name means UTF-8.
    explicit TarnTranscoder(const std::string& encodingName);
    TarnTranscoder(const TarnTranscoder&) = delete;
    TarnTranscoder& operator=(const TarnTranscoder&) = delete;
    ~TarnTranscoder();

    const std::string& GetEncodingName() const { return encodingName_; }
    // The text as UTF-8; an empty string for null.
    std::string transcodeTo(const char16_t* text) const;

private:
    std::string transcodeWide(const char16_t* text) const;

    struct Impl;
    std::string encodingName_;
    std::unique_ptr<Impl> impl_;
};
