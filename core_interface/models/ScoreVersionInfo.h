#pragma once
// The version of the document a model was read from.

#include <string>

class ScoreVersionInfo {
public:
    virtual ~ScoreVersionInfo();
    // The version text as the document wrote it.
    virtual const std::string& GetVersionString() const = 0;
    // The leading numbers of the text ("4.3" gives 4 and 3); 0 where the
    // text has none.
    virtual int GetMajorVersion() const = 0;
    virtual int GetMinorVersion() const = 0;

protected:
    ScoreVersionInfo() = default;
    ScoreVersionInfo(const ScoreVersionInfo&) = default;
    ScoreVersionInfo& operator=(const ScoreVersionInfo&) = default;
};
