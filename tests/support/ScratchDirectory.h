#pragma once
// A fresh, empty directory of its own for one test's files (unique, so that
// test programs running side by side never share one), removed with the
// object.

#include <string>

namespace quillon::test {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string Path(const std::string& file) const { return path_ + "/" + file; }
    std::string Write(const std::string& file, const std::string& text) const;

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);

} // namespace quillon::test
