#include "plugin/FirstOccurrences.h"

#include "core_interface/xml/LineTrackingDOMParser.h"

#include "plugin/GeneralRegressionParse.h"
#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

void FirstOccurrences::Record(const std::string& key, const std::string& description,
                              const xercesc::DOMElement* element) {
    Record(key, description, LineTrackingDOMParser::LineOf(element));
}

void FirstOccurrences::Record(const std::string& key, const std::string& description,
                              XMLFileLoc line) {
    const auto [at, inserted] = first_.emplace(key, line);
    if (!inserted)
        ThrowReaderError(ReaderError::kDuplicateEntry, tag_, description,
                         GeneralRegressionParse::Located(tag_, at->second),
                         GeneralRegressionParse::Located(tag_, line));
}

} // namespace MCQuillon_931
