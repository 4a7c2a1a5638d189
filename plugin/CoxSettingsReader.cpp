#include "plugin/CoxSettingsReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "families/CoxRegModel.h"
#include "model/ParamTable.h"
#include "plugin/ReaderError.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include <string>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// The version from which the time variables are attributes of the model.
constexpr double kTimeAttributeVersion = 4.0;
constexpr const char* kNoStratum = "No_StratumVariable_";

// What one source (the element or the extension) gives: the tables come on
// top of those of an earlier source, the maximum-time map likewise.
struct HazardReading {
    std::string stratumName;
    std::vector<CoxRegModel::HazardTable> tables;
    std::vector<std::string> strata;
    std::vector<double> minTimes;
    std::vector<double> maxTimes;
    std::map<std::string, double> maxTimeMap;
};

CoxRegModel& Cox(const GeneralRegressionParse& parse) {
    return static_cast<CoxRegModel&>(*parse.model);
}

std::vector<const DOMElement*> ElementsBeneath(const DOMElement& element, const char* tag) {
    std::vector<const DOMElement*> found;
    const xercesc::DOMNodeList* nodes = BaseTranslator::GetElementsByTagName(&element, tag);
    for (XMLSize_t i = 0; nodes != nullptr && i < nodes->getLength(); ++i) {
        found.push_back(static_cast<const DOMElement*>(nodes->item(i)));
    }
    return found;
}

double ForcedNumber(const GeneralRegressionParse& parse, const DOMElement& element,
                    const char* attribute) {
    return BaseTranslator::VerifyDouble(parse.ForcedAttributeText(&element, attribute), attribute);
}

// The variable of a time, subject or stratum name: the data dictionary
// first, then the transformation dictionary (the model then computes
// derived values).
const ScoreDictVar& LookUpVariable(GeneralRegressionParse& parse, const std::string& name) {
    const ScoreDictVar* var = parse.dictionary->GetVar(name);
    if (var == nullptr && parse.transformations != nullptr) {
        var = parse.transformations->GetVar(name);
        if (var != nullptr) {
            parse.model->SetNeedDerivedPredictor(true);
        }
    }
    if (var == nullptr) {
        ThrowReaderError(ReaderError::kUnknownVariable, name, Tags::XML_ELE_DATADICTIONARY,
                         Tags::XML_ELE_TRANSFORMATION);
    }
    return *var;
}

void GiveRole(GeneralRegressionParse& parse, const std::string& name, ScoreModel::VarRole role) {
    parse.model->SetVarRole(&LookUpVariable(parse, name), role);
}

// BaselineCell or X-BaselineCell elements: time and cumulative hazard; the
// first time is the table's minimum, a repeated time keeps its first hazard.
void ReadCells(const GeneralRegressionParse& parse, const std::vector<const DOMElement*>& cells,
               double minimum, HazardReading& reading) {
    CoxRegModel::HazardTable table;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double time =
            ForcedNumber(parse, *cells[i], Tags::XML_EXT_ELE_ATT_COXREG_BASELINE_TIME);
        if (i == 0) {
            minimum = time;
        }
        const double hazard =
            ForcedNumber(parse, *cells[i], Tags::XML_EXT_ELE_ATT_COXREG_BASELINE_CUMHAZARD);
        table.emplace(time, hazard);
    }
    reading.minTimes.push_back(minimum);
    reading.tables.push_back(std::move(table));
}

void ReadStratumName(const GeneralRegressionParse& parse, const DOMElement& stratum,
                     HazardReading& reading) {
    reading.stratumName =
        parse.AttributeText(&stratum, Tags::XML_EXT_ELE_ATT_COXREG_STRATUM_VARNAME);
}

// BaseCumHazardTables: BaselineStratum elements with maxTime, or the cells
// of a single unstratified table with the element's own maxTime.
void ReadElementTables(const GeneralRegressionParse& parse, const DOMElement& element,
                       HazardReading& reading) {
    const double sysmis = NumericValue::GetSysmisValue();
    const std::vector<const DOMElement*> strata =
        ElementsBeneath(element, Tags::XML_ELM_BASELINESTRATUM);
    for (std::size_t i = 0; i < strata.size(); ++i) {
        if (i == 0) {
            ReadStratumName(parse, *strata[i], reading);
        }
        const std::string value = parse.ForcedAttributeText(strata[i], Tags::XML_ATT_VALUE);
        reading.strata.push_back(value);
        ReadCells(parse, ElementsBeneath(*strata[i], Tags::XML_ELM_BASELINECELL), sysmis, reading);
        const double maximum = ForcedNumber(parse, *strata[i], Tags::XML_ATT_MAXTIME);
        reading.maxTimes.push_back(maximum);
        reading.maxTimeMap.emplace(value, maximum);
    }
    if (!strata.empty()) {
        return;
    }
    ReadCells(parse, ElementsBeneath(element, Tags::XML_ELM_BASELINECELL), -sysmis, reading);
    const double maximum = ForcedNumber(parse, element, Tags::XML_ATT_MAXTIME);
    reading.maxTimes.push_back(maximum);
    reading.maxTimeMap.emplace(kNoStratum, maximum);
}

// The one X-BaseCumHazardTable of a stratum or of the extension; none or
// several give no table.
void ReadExtensionTable(const GeneralRegressionParse& parse, const DOMElement& parent,
                        double minimum, HazardReading& reading) {
    const std::vector<const DOMElement*> tables =
        ElementsBeneath(parent, Tags::XML_EXT_ELE_COXREG_HAZARD_TABLE);
    if (tables.size() == 1) {
        ReadCells(parse, ElementsBeneath(*tables[0], Tags::XML_EXT_ELE_COXREG_BASELINE), minimum,
                  reading);
    }
}

// The one X-BaseMaxTime of a stratum or of the extension, as a number;
// false for none or several.
bool ReadExtensionMaxTime(const GeneralRegressionParse& parse, const DOMElement& parent,
                          double& maximum) {
    const std::vector<const DOMElement*> times =
        ElementsBeneath(parent, Tags::XML_EXT_ELE_COXREG_BASEMAXTIME);
    if (times.size() != 1) {
        return false;
    }
    maximum = ForcedNumber(parse, *times[0], Tags::XML_ATT_VALUE);
    return true;
}

void ReadExtensionTables(const GeneralRegressionParse& parse, const DOMElement& extension,
                         HazardReading& reading) {
    const double sysmis = NumericValue::GetSysmisValue();
    const std::vector<const DOMElement*> strata =
        ElementsBeneath(extension, Tags::XML_EXT_ELE_COXREG_STRATUM);
    double maximum = 0.0;
    for (std::size_t i = 0; i < strata.size(); ++i) {
        if (i == 0) {
            ReadStratumName(parse, *strata[i], reading);
        }
        const std::string value = parse.ForcedAttributeText(strata[i], Tags::XML_ATT_VALUE);
        reading.strata.push_back(value);
        const std::vector<const DOMElement*> named =
            ElementsBeneath(*strata[i], Tags::XML_EXT_ELE_COXREG_BASEMAXTIME);
        if (!named.empty()) {
            reading.maxTimeMap.emplace(value, ForcedNumber(parse, *named[0], Tags::XML_ATT_VALUE));
        }
        ReadExtensionTable(parse, *strata[i], sysmis, reading);
        if (ReadExtensionMaxTime(parse, *strata[i], maximum)) {
            reading.maxTimes.push_back(maximum);
        }
    }
    if (!strata.empty()) {
        return;
    }
    ReadExtensionTable(parse, extension, -sysmis, reading);
    if (ReadExtensionMaxTime(parse, extension, maximum)) {
        reading.maxTimes.push_back(maximum);
        reading.maxTimeMap.emplace(kNoStratum, maximum);
    }
}

// A source starts from the tables and maximum-time map already handed over.
HazardReading StartReading(const GeneralRegressionParse& parse) {
    HazardReading reading;
    reading.tables = Cox(parse).GetCumHazardTables();
    reading.maxTimeMap = Cox(parse).GetStratumCatValMaxMap();
    return reading;
}

// Scoring picks a table, its stratum value and its times by one index:
// tables that an extension left without a maximum time, or strata without
// a table, would be scored with another stratum's times or table.
void CheckTablesPaired(const CoxRegModel& model) {
    const std::size_t tables = model.GetCumHazardTables().size();
    const std::size_t strata = model.GetStratumCategs().size();
    const std::size_t maxima = model.GetMaxTimes().size();
    const std::size_t minima = model.GetMinTimes().size();
    // Without stratum values every stratified case reports a missing
    // stratum; with them, each must have its table.
    const bool strataPaired = strata == 0 || strata == tables;
    if (tables != 0 && (!strataPaired || minima != tables || maxima != tables)) {
        ThrowReaderError(ReaderError::kHazardTablesMismatch, std::to_string(tables),
                         std::to_string(strata), std::to_string(minima), std::to_string(maxima));
    }
}

void HandOver(GeneralRegressionParse& parse, const HazardReading& reading) {
    CoxRegModel& model = Cox(parse);
    model.SetCumHazardTable(reading.tables, reading.strata, reading.stratumName);
    model.SetMinMaxTime(reading.minTimes, reading.maxTimes);
}

void ReadVariableExtension(GeneralRegressionParse& parse, const std::string& value,
                           void (CoxRegModel::*setter)(const std::string&),
                           ScoreModel::VarRole role) {
    GiveRole(parse, value, role);
    (Cox(parse).*setter)(value);
}

void ReadBasePointExtension(GeneralRegressionParse& parse, const DOMElement& extension) {
    for (const DOMElement* point : ElementsBeneath(extension, Tags::XML_EXT_ELE_COXREG_BASEPOINT)) {
        const std::string name =
            parse.ForcedAttributeText(point, Tags::XML_EXT_ATT_COXREG_BASEPOINT_PARAMETERNAME);
        parse.referencePoints.emplace(name, ForcedNumber(parse, *point, Tags::XML_ATT_EXT_VALUE));
    }
}

void ReadHazardExtension(GeneralRegressionParse& parse, const DOMElement& extension) {
    HazardReading reading = StartReading(parse);
    ReadExtensionTables(parse, extension, reading);
    Cox(parse).SetStratumCatValMaxMap(reading.maxTimeMap);
    if (!reading.stratumName.empty()) {
        GiveRole(parse, reading.stratumName, ScoreModel::ROLE_STRATUM);
        Cox(parse).SetStratumVarName(reading.stratumName);
    }
    HandOver(parse, reading);
    CheckTablesPaired(Cox(parse));
}

// An optional attribute whose failure to apply is not the document's
// fault; the model goes on without it.
template <typename F> void Tolerated(F read) {
    try {
        read();
    } catch (const QLException&) {
    }
}

} // namespace

void ReadCoxTimeAttributes(GeneralRegressionParse& parse) {
    if (!IsCoxKind(parse.kind) || parse.version < kTimeAttributeVersion) {
        return;
    }
    const DOMElement* model = parse.modelElement;
    const std::string endTime =
        parse.ForcedAttributeText(model, Tags::XML_EXT_NAME_COXREG_ENDTIMEVARIABLE);
    Cox(parse).SetEndTimeVariableName(endTime);
    if (const ScoreDictVar* var = parse.dictionary->GetVar(endTime)) {
        parse.model->SetVarRole(var, ScoreModel::ROLE_TIME);
    }
    Tolerated([&] {
        const std::string startTime =
            parse.AttributeText(model, Tags::XML_EXT_NAME_COXREG_STARTTIMEVARIABLE);
        if (startTime.empty()) {
            return;
        }
        Cox(parse).SetStartTimeVariableName(startTime);
        if (const ScoreDictVar* var = parse.dictionary->GetVar(startTime)) {
            parse.model->SetVarRole(var, ScoreModel::ROLE_TIME);
        }
    });
    Tolerated([&] {
        const std::string subject =
            parse.AttributeText(model, Tags::XML_EXT_NAME_COXREG_SUBJECT_VARIABLE);
        if (subject.empty()) {
            return;
        }
        Cox(parse).SetSubjectVariableName(subject);
        if (const ScoreDictVar* var = parse.dictionary->GetVar(subject)) {
            parse.model->SetVarRole(var, ScoreModel::ROLE_SUBJECT);
        }
    });
}

void ReadCoxExtension(GeneralRegressionParse& parse, const DOMElement& extension) {
    if (!IsCoxKind(parse.kind)) {
        return;
    }
    const XMLCh* name = BaseTranslator::GetAttribute(&extension, Tags::XML_ATT_EXT_NAME);
    const auto is = [name](const char* tag) { return BaseTranslator::IsEqual(name, tag); };
    if (is(Tags::XML_EXT_NAME_COXREG_ENDTIMEVARIABLE)) {
        ReadVariableExtension(parse, parse.AttributeText(&extension, Tags::XML_ATT_VALUE),
                              &CoxRegModel::SetEndTimeVariableName, ScoreModel::ROLE_TIME);
    } else if (is(Tags::XML_EXT_NAME_COXREG_STARTTIMEVARIABLE)) {
        ReadVariableExtension(parse, parse.AttributeText(&extension, Tags::XML_ATT_VALUE),
                              &CoxRegModel::SetStartTimeVariableName, ScoreModel::ROLE_TIME);
    } else if (is(Tags::XML_EXT_NAME_COXREG_SUBJECT_VARIABLE)) {
        ReadVariableExtension(parse, parse.AttributeText(&extension, Tags::XML_ATT_VALUE),
                              &CoxRegModel::SetSubjectVariableName, ScoreModel::ROLE_SUBJECT);
    } else if (is(Tags::XML_EXT_NAME_COXREG_REFERENCEPOINT)) {
        ReadBasePointExtension(parse, extension);
    } else if (is(Tags::XML_EXT_NAME_COXREG_XBASE_CUMHAZARD_TABLES)) {
        ReadHazardExtension(parse, extension);
    }
}

void ReadCoxBaselineHazard(GeneralRegressionParse& parse) {
    if (!IsCoxKind(parse.kind)) {
        return;
    }
    const DOMElement* element =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELM_BASECUMHAZARDTABLES);
    // Without the element, tables that an extension handed over stay with
    // their strata and times rather than being paired with empty lists.
    if (element == nullptr && !Cox(parse).GetCumHazardTables().empty()) {
        return;
    }
    HazardReading reading = StartReading(parse);
    if (element != nullptr) {
        ReadElementTables(parse, *element, reading);
    }
    CoxRegModel& model = Cox(parse);
    model.SetStratumCatValMaxMap(reading.maxTimeMap);
    if (reading.stratumName.empty()) {
        reading.stratumName =
            parse.AttributeText(parse.modelElement, Tags::XML_ATT_BASELINESTRATAVARIABLE);
        model.SetStratumVarName(reading.stratumName);
    }
    if (!reading.stratumName.empty()) {
        GiveRole(parse, reading.stratumName, ScoreModel::ROLE_STRATUM);
    }
    HandOver(parse, reading);
    CheckTablesPaired(model);
}

void ApplyReferencePoints(GeneralRegressionParse& parse) {
    if (parse.referencePoints.empty()) {
        return;
    }
    const ParamTable* table = parse.model->GetParamTable();
    const int parameters = table == nullptr ? 0 : table->GetNumOfParameters();
    const auto given = static_cast<int>(parse.referencePoints.size());
    if (given != parameters) {
        ThrowReaderError(ReaderError::kReferencePointCount, std::to_string(given),
                         Tags::XML_EXT_ELE_COXREG_BASEPOINT,
                         Tags::XML_EXT_NAME_COXREG_REFERENCEPOINT, std::to_string(parameters),
                         Tags::XML_ELE_PARAM, Tags::XML_ELE_PARAM_LIST);
    }
    if (!IsCoxKind(parse.kind)) {
        return;
    }
    std::vector<double> basePoint(parameters, 0.0);
    for (const auto& [name, value] : parse.referencePoints) {
        const int index = table->GetParameterIndex(name);
        // A point for a parameter the model does not have cannot be placed.
        if (index < 0) {
            ThrowReaderError(ReaderError::kUnknownReferencePoint, name,
                             Tags::XML_EXT_NAME_COXREG_REFERENCEPOINT, Tags::XML_ELE_PARAM_LIST);
        }
        basePoint[index] = value;
    }
    Cox(parse).SetBasePointTable(basePoint);
}

void CheckCoxComplete(const GeneralRegressionParse& parse) {
    if (!IsCoxKind(parse.kind)) {
        return;
    }
    if (Cox(parse).GetCumHazardTables().empty()) {
        ThrowReaderError(ReaderError::kNoHazardTable,
                         Tags::XML_EXT_NAME_COXREG_XBASE_CUMHAZARD_TABLES, Tags::XML_ELE_EXTENSION,
                         Tags::XML_ELE_REGRESSMODEL);
    }
    if (Cox(parse).GetEndTimeVariableName().empty()) {
        ThrowReaderError(ReaderError::kNoEndTimeVariable, Tags::XML_EXT_NAME_COXREG_ENDTIMEVARIABLE,
                         Tags::XML_ELE_REGRESSMODEL);
    }
}

} // namespace MCQuillon_931
