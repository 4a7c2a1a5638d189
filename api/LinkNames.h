#pragma once
// The PMML texts of the generalized linear and cumulative links, which the
// library's model description and the host's `describe --fields` both give.

#include "families/CumulativeLinkModel.h"
#include "families/GZLRModel.h"

namespace quillon::api {

const char* GeneralizedLinkName(MCQuillon_931::GZLRModel::LinkFunction link);
const char* CumulativeLinkName(MCQuillon_931::CumulLinkFunction link);

} // namespace quillon::api
