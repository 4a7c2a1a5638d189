#pragma once
// RegressionModel/MiningSchema: the target field (checked against
// RegressionModel@targetFieldName), the active fields the tables may read,
// and each field's settings: missingValueReplacement (kept for the tables'
// inputs), lowValue, highValue and outliers of a continuous field, the
// category encoder of a categorical one.

#include "regression_plugin/RegressionModelParse.h"

namespace MCQuillon_931 {

void ReadRegressionMiningSchema(RegressionModelParse& parse);

} // namespace MCQuillon_931
