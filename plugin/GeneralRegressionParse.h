#pragma once
// The working values of reading one GeneralRegressionModel document, shared
// by the frame and the detailed readers, and the attribute helpers they use.
// Nothing here outlives the parse; the model belongs to the frame until it
// is returned.

#include "core_interface/models/BaseModel.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/xml/TableCells.h"
#include "core_interface/xml/TarnTranscoder.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/RegressionModel.h"
#include "plugin/ReaderKind.h"

#include <xercesc/dom/DOMElement.hpp>

class PMMLTranslator;

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MCQuillon_931 {

struct GeneralRegressionParse {
    GeneralRegressionParse(const TarnTranscoder& transcoder, const xercesc::DOMElement* root)
        : transcoder(transcoder), root(root) {}

    // The transcoded text; empty for null.
    std::string Text(const XMLCh* value) const { return transcoder.transcodeTo(value); }
    // The transcoded attribute; empty when the element lacks it.
    std::string AttributeText(const xercesc::DOMElement* element, const char* name) const;
    // The transcoded attribute, or std::nullopt when the element lacks it.
    std::optional<std::string> OptionalAttributeText(const xercesc::DOMElement* element,
                                                     const char* name) const;
    // The transcoded attribute; throws when the element lacks it.
    std::string ForcedAttributeText(const xercesc::DOMElement* element, const char* name) const;
    // The same for a cell of a large table.
    std::string AttributeText(const TableCell& cell, const char* name) const;
    std::optional<std::string> OptionalAttributeText(const TableCell& cell,
                                                     const char* name) const;
    std::string ForcedAttributeText(const TableCell& cell, const char* name) const;
    // The same with a name resolved for the cell's table.
    std::string AttributeText(const TableCell& cell, const TableCell::Name& name) const;
    std::string ForcedAttributeText(const TableCell& cell, const TableCell::Name& name) const;
    // The modelType attribute as text, for messages.
    std::string ModelTypeText() const;

    // Whether the element's local name (its tag name when it has none) is tag.
    static bool HasTag(const xercesc::DOMElement* element, const char* tag);
    // The element's local name for messages, with its line when the
    // document's lines are known.
    static std::string TagText(const xercesc::DOMElement* element);
    // An element name for messages, with the line of that element when known.
    static std::string Located(const char* tag, const xercesc::DOMElement* element);
    // The same for a cell of a large table, and for a line (0: unknown).
    static bool HasTag(const TableCell& cell, const char* tag);
    static std::string TagText(const TableCell& cell);
    static std::string Located(const char* tag, const TableCell& cell);
    static std::string Located(const char* tag, XMLFileLoc line);

    const TarnTranscoder& transcoder;
    const xercesc::DOMElement* root;
    const xercesc::DOMElement* modelElement = nullptr;

    std::string versionText;
    double version = 0.0;
    ReaderKind kind = ReaderKind::LinearRegression;
    bool regressionFunction = true;
    BaseModel::FUNCNAME_TYPE miningFunction = BaseModel::FUNC_UNKNOWN;
    // The targetVariableName attribute; null when the document has none.
    const XMLCh* rawTargetName = nullptr;

    RegressionModel* model = nullptr;
    // The translator reading the document (its Array reader).
    const PMMLTranslator* translator = nullptr;
    ScoreDictionary* dictionary = nullptr;
    // The transformation dictionary that predictor look-ups fall back on
    // (the local one when the model element has one); may be null.
    TransformationDictionary* transformations = nullptr;

    // Mining schema and target.
    const ScoreDictVar* target = nullptr;
    bool interceptByLabel = false;

    // Parameter list, with the constant parameter moved to the end.
    std::vector<std::string> parameterNames;
    std::vector<std::string> parameterLabels;
    std::string constantName;
    bool interceptFound = false;
    std::map<std::string, double> referencePoints;

    // Generalized linear link settings: whether a link parameter was read,
    // and whether the link read needs one.
    bool linkParameterGiven = false;
    bool linkNeedsParameter = false;
};

} // namespace MCQuillon_931
