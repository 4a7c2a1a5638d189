#pragma once
// The PMML texts of the generalized linear and cumulative links and of a
// RegressionModel's normalizationMethod, which the library's model
// description and the host's `describe --fields` both give.

#include "families/CumulativeLinkModel.h"
#include "families/GZLRModel.h"
#include "regression_plugin/RegressionNormalization.h"

namespace quillon::api {

const char* GeneralizedLinkName(MCQuillon_931::GZLRModel::LinkFunction link);
const char* CumulativeLinkName(MCQuillon_931::CumulLinkFunction link);
// The plug-in's own table of these texts is not linked into this library.
const char* RegressionNormalizationName(MCQuillon_931::RegressionNormalization method);

} // namespace quillon::api
