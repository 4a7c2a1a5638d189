#include "plugin/FirstOccurrences.h"

#include "plugin/GeneralRegressionParse.h"
#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

void FirstOccurrences::Record(const std::string& key, const std::string& description,
                              const xercesc::DOMElement* element) {
    const auto [at, inserted] = first_.emplace(key, element);
    if (!inserted)
        ThrowReaderError(ReaderError::kDuplicateEntry, tag_, description,
                         GeneralRegressionParse::Located(tag_, at->second),
                         GeneralRegressionParse::Located(tag_, element));
}

} // namespace MCQuillon_931
