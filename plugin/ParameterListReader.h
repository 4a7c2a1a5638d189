#pragma once
// Reads the ParameterList of a GeneralRegressionModel into the parse's
// parameter names and labels, moving the constant parameter "(Constant)" to
// the end (and adding one to a linear regression that has none) and an
// ordinal model's threshold parameter to the front, and decides
// whether the model carries an intercept. Registering the parameters with
// the model is a later, separate step.

#include "plugin/GeneralRegressionParse.h"

namespace MCQuillon_931 {

// The name under which PMML documents of linear regressions list their
// intercept.
inline constexpr const char* kConstantParameterName = "(Constant)";

void ReadParameterList(GeneralRegressionParse& parse);

// AddParameter for each name of the parameter list with its label, in order.
void RegisterParameters(const GeneralRegressionParse& parse);

} // namespace MCQuillon_931
