#pragma once
// The ordinal models keep their thresholds in parameter 0. PMML does not
// require the threshold parameter to come first in the ParameterList: it is
// the parameter without PPMatrix cells whose PCells name target categories.
// This finds it by that rule and moves it to the front of the parse's
// parameter lists, or refuses the document (260311) when none or several
// parameters qualify.

#include "plugin/GeneralRegressionParse.h"

namespace MCQuillon_931 {

void MoveThresholdParameterFirst(GeneralRegressionParse& parse);

} // namespace MCQuillon_931
