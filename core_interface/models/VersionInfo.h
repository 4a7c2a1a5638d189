#pragma once
// A version record made from a version text such as "4.3" or "4.4.1".

#include "core_interface/models/ScoreVersionInfo.h"

#include <string>

class VersionInfo : public ScoreVersionInfo {
public:
    explicit VersionInfo(const std::string& text);

    const std::string& GetVersionString() const override { return text_; }
    int GetMajorVersion() const override { return major_; }
    int GetMinorVersion() const override { return minor_; }

private:
    std::string text_;
    int major_ = 0;
    int minor_ = 0;
};
