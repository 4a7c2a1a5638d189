#pragma once
// The reading errors of the regression-table plug-in; the message templates
// belong to the core library's formatter. Each code's message parameters
// stand above it.

#include "core_interface/errors/ReadingError.h"

namespace MCQuillon_931::RegressionReaderError {

// functionName, RegressionModel (line)
constexpr long kFunctionName = 260601;
// method, RegressionModel (line), what it is used for
constexpr long kNormalization = 260602;
// RegressionModel (line), count, model, count needed
constexpr long kTableCount = 260603;
// targetCategory, RegressionTable (line), target
constexpr long kUnknownCategory = 260604;
// RegressionTable (line), RegressionTable (line), category
constexpr long kRepeatedCategory = 260605;
// element, field, (line), kind needed, kind found
constexpr long kFieldKind = 260606;
// value, CategoricalPredictor (line), field
constexpr long kPredictorCategory = 260607;
// field, element (line)
constexpr long kUnknownPredictor = 260608;
// RegressionModel (line)
constexpr long kNoTarget = 260609;
// targetFieldName, RegressionModel (line), target
constexpr long kTargetMismatch = 260610;
// target, model, what it must be
constexpr long kTargetKind = 260611;
// RegressionTable (line), normalizationMethod
constexpr long kSecondBinaryTable = 260612;
// MiningField (line), field
constexpr long kInvalidAsValue = 260613;
// Shared with the general regression plug-in: isScorable="false"
// (isScorable, element).
constexpr long kNotScorable = 260281;

} // namespace MCQuillon_931::RegressionReaderError
