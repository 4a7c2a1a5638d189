#pragma once
// The number part of a PMML version attribute.

#include <string>

namespace MCQuillon_931 {

// The text to convert to the document's version number: for a dotted
// version of three or more all-digit components ("4.4.1", written by R's
// pmml package) its leading major.minor ("4.4"); any other text unchanged,
// so that the number conversion refuses what is not a version.
std::string VersionNumberText(const std::string& versionText);

} // namespace MCQuillon_931
