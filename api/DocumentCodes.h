#pragma once
// Codes of the documents that the library itself refuses, beside the
// readers' codes (260115 to 260306) and the core library's (260401 and up).

namespace quillon::api {

inline constexpr long kUnreadableXmlCode = 260501; // not well-formed, or refused by the safe parser
inline constexpr long kUnscorableModelCode =
    260502; // no column layout for its results, or no dictionary

} // namespace quillon::api
