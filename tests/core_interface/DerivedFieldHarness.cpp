/*
 * Builds a small PMML document around one derived field named d, reads it through the translator,
 * and computes d for given inputs. The constructor does all the reading, so a bad expression
 * throws there; Refusal relies on this to capture the error. Compute can then be called
 * repeatedly, each time with a new case record.
 */
#include "DerivedFieldHarness.h"

#include "CatchRefusal.h"
#include "TestTranslators.h"
#include "XmlTestDocument.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/TransformVar.h"

namespace {

// The expression and functions are pasted in as raw XML. They can refer to the numeric fields x, y
// and z and the strings s and t; functions come before the derived field that may use them.
std::string document(const std::string& expression, const char* dataType,
                     const std::string& functions) {
    return "<PMML version='4.4'><DataDictionary>"
           "<DataField name='x' optype='continuous' dataType='double'/>"
           "<DataField name='y' optype='continuous' dataType='double'/>"
           "<DataField name='z' optype='continuous' dataType='double'/>"
           "<DataField name='s' optype='categorical' dataType='string'/>"
           "<DataField name='t' optype='categorical' dataType='string'/>"
           "</DataDictionary><TransformationDictionary>" +
           functions + "<DerivedField name='d' optype='continuous' dataType='" + dataType + "'>" +
           expression + "</DerivedField></TransformationDictionary></PMML>";
}

} // namespace

DerivedFieldHarness::DerivedFieldHarness(const std::string& expression, const char* dataType,
                                         const std::string& functions) {
    const XmlTestDocument doc =
        XmlTestDocument::FromText(document(expression, dataType, functions));
    TestPMMLTranslator translator;
    // The data dictionary comes first because reading the transformations takes it as an argument.
    data_.reset(translator.ParseDictionary(doc.Element("DataDictionary"), true));
    derived_.reset(translator.HandleTransformationDictionary(
        doc.Element("TransformationDictionary"), data_.get()));
    derived_->SetUpDerivedCaseRecord();
}

DerivedFieldHarness::~DerivedFieldHarness() = default;

std::string DerivedFieldHarness::Compute(const Case& values) {
    BaseCaseRecord record(*data_);
    // Fields the case does not name are never set on the record.
    for (const auto& [name, text] : values)
        record.SetText(record.GetIndex(name), text);
    const ScoreValue* value =
        derived_->GetValuesForDerivedVars(&record, data_.get())->GetValue("d");
    if (value != nullptr)
        return value->GetString();
    // A null value does not tell why there is none. The field's own state does, and it belongs to
    // the computation just made, so it must be read after it.
    const auto* field = static_cast<const TransformVar*>(derived_->GetVar("d"));
    return field->IsCurrentInvalid() ? "invalid" : "missing";
}

std::optional<QLException> DerivedFieldHarness::Refusal(const std::string& expression,
                                                        const char* dataType,
                                                        const std::string& functions) {
    return CatchRefusal([&] { DerivedFieldHarness harness(expression, dataType, functions); });
}
