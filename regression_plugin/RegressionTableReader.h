#pragma once
// RegressionModel/RegressionTable: the intercept, targetCategory and the
// NumericPredictor, CategoricalPredictor and PredictorTerm children of each
// table, bound to the model's inputs (field look-ups and category codes are
// resolved here, once); then the number of tables and the normalization
// checked against the model's function and target.

#include "regression_plugin/RegressionModelParse.h"

namespace MCQuillon_931 {

void ReadRegressionTables(RegressionModelParse& parse);

} // namespace MCQuillon_931
