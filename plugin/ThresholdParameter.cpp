#include "plugin/ThresholdParameter.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/TableCells.h"
#include "plugin/ReaderError.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// The parameterName attribute of every cell of the model element's child
// `matrixTag`, keeping only cells for which `keep` holds.
template <typename Keep>
std::set<std::string> ParametersOfCells(const GeneralRegressionParse& parse, const char* matrixTag,
                                        const char* nameAttribute, Keep keep) {
    std::set<std::string> names;
    const DOMElement* matrix = BaseTranslator::GetChildByTag(parse.modelElement, matrixTag);
    if (matrix == nullptr)
        return names;
    for (const TableCell cell : TableCells::Of(matrix)) {
        if (keep(cell))
            names.insert(parse.AttributeText(cell, nameAttribute));
    }
    return names;
}

std::vector<std::string> ThresholdCandidates(const GeneralRegressionParse& parse) {
    const std::set<std::string> withPPCells =
        ParametersOfCells(parse, Tags::XML_ELE_PP_MATRIX, Tags::XML_ATT_PPC_PARAMNAME,
                          [](const TableCell&) { return true; });
    const std::set<std::string> namingCategories = ParametersOfCells(
        parse, Tags::XML_ELE_PARAM_MATRIX, Tags::XML_ATT_PC_PARAMNAME,
        [&parse](const TableCell& cell) {
            return GeneralRegressionParse::HasTag(cell, Tags::XML_ELE_PCELL) &&
                   !parse.AttributeText(cell, Tags::XML_ATT_PC_TARGET_CAT).empty();
        });
    std::vector<std::string> candidates;
    for (const std::string& name : parse.parameterNames) {
        if (withPPCells.count(name) == 0 && namingCategories.count(name) != 0)
            candidates.push_back(name);
    }
    return candidates;
}

std::string Listed(const std::vector<std::string>& names) {
    if (names.empty())
        return "none";
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "'" : ", '") + name + "'";
    return text;
}

} // namespace

void MoveThresholdParameterFirst(GeneralRegressionParse& parse) {
    const std::vector<std::string> candidates = ThresholdCandidates(parse);
    if (candidates.size() != 1)
        ThrowReaderError(ReaderError::kThresholdParameter, std::to_string(candidates.size()),
                         Listed(candidates));
    const auto position =
        std::find(parse.parameterNames.begin(), parse.parameterNames.end(), candidates.front()) -
        parse.parameterNames.begin();
    for (std::vector<std::string>* list : {&parse.parameterNames, &parse.parameterLabels})
        std::rotate(list->begin(), list->begin() + position, list->begin() + position + 1);
}

} // namespace MCQuillon_931
