#pragma once
// The reading errors of the regression-table plug-in; the message templates
// belong to the core library's formatter. Parameters in order:

#include "core_interface/errors/ReadingError.h"

namespace MCQuillon_931::RegressionReaderError {

constexpr long kFunctionName = 260601;    // functionName, RegressionModel (line)
constexpr long kNormalization = 260602;   // method, RegressionModel (line), what it is used for
constexpr long kTableCount = 260603;      // RegressionModel (line), count, model, count needed
constexpr long kUnknownCategory = 260604; // targetCategory, RegressionTable (line), target
constexpr long kRepeatedCategory =
    260605;                         // RegressionTable (line), RegressionTable (line), category
constexpr long kFieldKind = 260606; // element, field, (line), kind needed, kind found
constexpr long kPredictorCategory = 260607; // value, CategoricalPredictor (line), field
constexpr long kUnknownPredictor = 260608;  // field, element (line)
constexpr long kNoTarget = 260609;          // RegressionModel (line)
constexpr long kTargetMismatch = 260610;    // targetFieldName, RegressionModel (line), target
constexpr long kTargetKind = 260611;        // target, model, what it must be
constexpr long kSecondBinaryTable = 260612; // RegressionTable (line), normalizationMethod
// Shared with the general regression plug-in: isScorable="false".
constexpr long kNotScorable = 260281; // isScorable, element

} // namespace MCQuillon_931::RegressionReaderError
