#pragma once
// The error codes that the PMML readers raise, and the throw helper. The
// message templates belong to the core library's formatter.

#include "core_interface/errors/QLException.h"

namespace MCQuillon_931 {

namespace ReaderError {
constexpr long kMissingElement = 260115;            // element, context
constexpr long kOutliersWithoutLow = 260117;        // lowValue, MiningField
constexpr long kOutliersWithoutHigh = 260118;       // highValue, MiningField
constexpr long kUnknownDictionaryVariable = 260124; // name, dictionary
constexpr long kUnknownVariable = 260125;        // name, DataDictionary, TransformationDictionary
constexpr long kUnusableField = 260126;          // name: no categories, or listed twice
constexpr long kInvalidCategory = 260127;        // value, variable name
constexpr long kNoTarget = 260133;               // none
constexpr long kUnexpectedValue = 260153;        // found, expected, context
constexpr long kPredictorWithoutRole = 260155;   // predictor name
constexpr long kUnexpectedCovCell = 260178;      // found, PCovCell, PCovMatrix
constexpr long kOffsetNotContinuous = 260179;    // measure level, optype, name, continuous
constexpr long kCovariateNotContinuous = 260180; // continuous, optype, name
constexpr long kTargetNotBinary = 260181;        // Value, target name
constexpr long kTargetNotContinuous = 260184;    // continuous, optype, target name
constexpr long kCovCategoriesRequired = 260188;  // tCol, tRow, model type
constexpr long kCovCategoryRefused = 260191;     // tCol or tRow, model type
constexpr long kInterceptRefused = 260192;       // intercept, label, model type
constexpr long kTargetNameMismatch = 260202;     // target name, DataDictionary
constexpr long kSecondTarget = 260204;           // field name
constexpr long kSettingRefused = 260223;         // setting, variable name
constexpr long kSettingValueRefused = 260225;    // value text, setting
constexpr long kRoleRefused = 260227;            // MiningField, field name
constexpr long kCellRefused = 260258;         // row, row attribute, column, column attribute, cell
constexpr long kNotScorable = 260281;         // isScorable, PMML
constexpr long kNoParameters = 260283;        // ParameterList
constexpr long kSetupFailed = 260304;         // none
constexpr long kNoEndTimeVariable = 260120;   // endTimeVariable, GeneralRegressionModel
constexpr long kNoHazardTable = 260121;       // extension name, Extension, GeneralRegressionModel
constexpr long kReferencePointCount = 260251; // given, X-BasePoint, referencePoint, parameters,
                                              // Parameter, ParameterList
// This plug-in's own: a reference point for a parameter the model does not
// have (name, referencePoint, ParameterList), and hazard tables that do not
// come one per stratum with their times (tables, strata, minimum, maximum).
constexpr long kUnknownReferencePoint = 260305;
constexpr long kHazardTablesMismatch = 260306;
// This plug-in's own: a document whose model family the plug-in cannot
// build yet (model type, algorithm name, model class).
constexpr long kFamilyUnavailable = 260300;
// This plug-in's own: a second entry for the same place (element, what the
// entry is for, first element, second element); an ordinal model whose
// threshold parameter is not exactly one (count, candidate names); a model
// that its family cannot score (model kind, field, why).
constexpr long kDuplicateEntry = 260310;
constexpr long kThresholdParameter = 260311;
constexpr long kFamilyCannotScore = 260312;
// This plug-in's own: a dense table far larger than the cells the document
// gives for it (element, entries, cells, most entries allowed).
constexpr long kDenseTableTooLarge = 260320;
} // namespace ReaderError

template <typename... Parameters>
[[noreturn]] void ThrowReaderError(long code, const Parameters&... parameters) {
    QLException error(ScoreContext::gErrorFormater);
    error.PutErrorMessage(code, parameters...);
    throw error;
}

} // namespace MCQuillon_931
