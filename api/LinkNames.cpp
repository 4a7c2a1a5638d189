/*
 * Turns three enumerations, the generalized linear links, the cumulative links and the regression
 * normalizations, into lower-case texts. Each function is one switch over its own enumeration that
 * returns a string literal, so the caller has nothing to free. They share no state and can be
 * called in any order; LinkOf in the model description picks among them by family.
 */
#include "api/LinkNames.h"

namespace quillon::api {

using MCQuillon_931::GZLRModel;

const char* GeneralizedLinkName(GZLRModel::LinkFunction link) {
    switch (link) {
    case GZLRModel::LinkIdentity:
        return "identity";
    case GZLRModel::LinkCLogLog:
        return "cloglog";
    case GZLRModel::LinkLog:
        return "log";
    case GZLRModel::LinkLogC:
        return "logc";
    case GZLRModel::LinkLogit:
        return "logit";
    case GZLRModel::LinkNegBin:
        return "negbin";
    // The N is dropped here: the text is loglog, the same as for CUMUL_NLOGLOG and for Loglog
    // below.
    case GZLRModel::LinkNLogLog:
        return "loglog";
    case GZLRModel::LinkOddsPower:
        return "oddspower";
    case GZLRModel::LinkPower:
        return "power";
    case GZLRModel::LinkProbit:
        return "probit";
    }
    // Reached only by a value that none of the cases covers; without it such a value would run off
    // the end of a non-void function.
    return "";
}

const char* CumulativeLinkName(MCQuillon_931::CumulLinkFunction link) {
    switch (link) {
    case MCQuillon_931::CUMUL_LOGIT:
        return "logit";
    case MCQuillon_931::CUMUL_CAUCHIT:
        return "cauchit";
    case MCQuillon_931::CUMUL_CLOGLOG:
        return "cloglog";
    case MCQuillon_931::CUMUL_NLOGLOG:
        return "loglog";
    case MCQuillon_931::CUMUL_PROBIT:
        return "probit";
    }
    return "";
}

const char* RegressionNormalizationName(MCQuillon_931::RegressionNormalization method) {
    using MCQuillon_931::RegressionNormalization;
    switch (method) {
    case RegressionNormalization::None:
        return "none";
    case RegressionNormalization::Simplemax:
        return "simplemax";
    case RegressionNormalization::Softmax:
        return "softmax";
    case RegressionNormalization::Logit:
        return "logit";
    case RegressionNormalization::Probit:
        return "probit";
    case RegressionNormalization::Cloglog:
        return "cloglog";
    case RegressionNormalization::Loglog:
        return "loglog";
    case RegressionNormalization::Cauchit:
        return "cauchit";
    case RegressionNormalization::Exp:
        return "exp";
    }
    return "";
}

} // namespace quillon::api
