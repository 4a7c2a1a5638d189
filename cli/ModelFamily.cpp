#include "cli/ModelFamily.h"

#include "api/LinkNames.h"
#include "cli/CsvFormat.h"
#include "families/CumulativeLinkModel.h"
#include "families/GZLRModel.h"

namespace quillon::host {

namespace {

using MCQuillon_931::CumulativeLinkModel;
using MCQuillon_931::GZLRModel;

std::string DistributionWord(GZLRModel::DistType distribution) {
    switch (distribution) {
    case GZLRModel::DistNormal:
        return "normal";
    case GZLRModel::DistBinomial:
        return "binomial";
    case GZLRModel::DistGamma:
        return "gamma";
    case GZLRModel::DistInverseGaussian:
        return "igauss";
    case GZLRModel::DistNegativeBinomial:
        return "negbinomial";
    case GZLRModel::DistPoisson:
        return "poisson";
    case GZLRModel::DistTweedie:
        return "tweedie";
    }
    return "unknown";
}

// Only the inline members of the families: the host does not link the plug-in.
ModelFamily GeneralizedLinear(const GZLRModel& model) {
    std::string link = api::GeneralizedLinkName(model.GetLinkFunction());
    GZLRModel::LinkFunction code = model.GetLinkFunction();
    if (code == GZLRModel::LinkPower || code == GZLRModel::LinkOddsPower ||
        code == GZLRModel::LinkNegBin) {
        std::string parameter;
        AppendCsvNumber(parameter, model.GetLinkParameter());
        link += "(" + parameter + ")";
    }
    return {"generalized linear model (" + DistributionWord(model.GetDistType()) + " distribution)",
            link};
}

} // namespace

ModelFamily FamilyOf(const ScoreModel& model) {
    switch (model.GetModelType()) {
    case ScoreModel::MT_LR:
        return {"linear regression", "identity"};
    case ScoreModel::MT_GLR:
        return {"general linear model", "identity"};
    case ScoreModel::MT_GZLR:
        return GeneralizedLinear(static_cast<const GZLRModel&>(model));
    case ScoreModel::MT_MLR:
        return {"multinomial logistic regression", "logit"};
    case ScoreModel::MT_BLR:
        return {"binary logistic regression", "logit"};
    case ScoreModel::MT_CLR:
        return {"conditional logistic regression", "logit"};
    case ScoreModel::MT_ORDINAL:
        return {"ordinal multinomial regression",
                std::string("cumulative ") +
                    api::CumulativeLinkName(
                        static_cast<const CumulativeLinkModel&>(model).GetLinkFunction())};
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return {"Cox regression", "none"};
    default:
        return {"unknown", "unknown"};
    }
}

} // namespace quillon::host
