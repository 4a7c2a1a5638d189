#pragma once
// The PMML side of the core library's reading: data dictionary, targets,
// transformations and category encoders, and the document's PMML version.

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/transformations/TransformationDictionary.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <string>
#include <vector>

class PMMLTranslator : public BaseTranslator {
public:
    explicit PMMLTranslator(const std::string& name);
    ~PMMLTranslator() override;

    // A new dictionary of the DataDictionary's DataFields, owned by the
    // caller. strict true refuses a field without name, a repeated name, an
    // unknown optype or dataType and a Value without value (260405 to
    // 260409); strict false skips such a field with a level-1 trace line.
    // Missing optype or dataType attributes (260401), Value texts of the
    // wrong kind (260403) and unknown property or closure values (260413)
    // are refused in both modes. A categorical field's valid Values are its
    // complete category set; a continuous field's validity is its
    // Intervals.
    ScoreDictionary* ParseDictionary(const xercesc::DOMNode* dataDictionary, bool strict);
    // Applies the Targets element to the dictionary's fields: the
    // TargetValues of a categorical target whose DataField lists no Value
    // become its categories. A Target naming no field of the dictionary
    // (260411), or rescaling, clamping or rounding the prediction, which no
    // model applies (260415), is refused. True when applied.
    bool HandleTargets(const xercesc::DOMElement* targets, ScoreDictionary* dictionary);
    // A new dictionary of the element's DerivedFields, owned by the caller,
    // or null when it has none. Each DerivedField's expression is read by
    // ExpressionReader; a FieldRef names a field of the data dictionary or
    // another DerivedField of the same element, defined before or after it;
    // an Apply may call the DefineFunctions of the document's
    // TransformationDictionary, which the new dictionary keeps.
    TransformationDictionary* HandleTransformationDictionary(const xercesc::DOMElement* element,
                                                             ScoreDictionary* dictionary);
    // One new dictionary, owned by the caller, of the derived fields a
    // model sees: the document's TransformationDictionary and the model's
    // LocalTransformations (either may be null); null when neither has a
    // DerivedField. A local field may read the document's fields, not the
    // other way round; a local field with the name of a document field is
    // declared twice (260406).
    TransformationDictionary* HandleModelTransformations(
        const xercesc::DOMElement* transformationDictionary,
        const xercesc::DOMElement* localTransformations, ScoreDictionary* dictionary);
    // The numbers of a PMML Array element (its text, split at blanks);
    // exactly count of them, else 260410.
    std::vector<double> VerifyDoubleArray(const xercesc::DOMElement* array, int count) const;
    // Gives a categorical field an encoder holding its categories in order;
    // an encoder it has already keeps its codes and gains the categories it
    // lacks. A field without categories gets an empty encoder that the
    // readers fill.
    static void SetupCatEncoder(ScoreDictVar* var);

    double GetPMMLVersion() const { return pmmlVersion_; }
    void SetPMMLVersion(double version) { pmmlVersion_ = version; }
    const std::string& GetTranslatorName() const { return name_; }

protected:
    std::string name_;
    double pmmlVersion_ = 0.0;
};
