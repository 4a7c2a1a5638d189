#include "plugin/ReaderKind.h"

#include "core_interface/xml/PMMLModelTags.h"

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;

// Algorithm names are looked at only from this version on (and always for
// ordinal models).
constexpr double kAlgorithmNameVersion = 3.1;

template <typename Tag> bool Is(const std::optional<std::string>& value, const Tag& tag) {
    return value.has_value() && *value == tag;
}

template <typename Tag> bool Is(const std::string& value, const Tag& tag) {
    return value == tag;
}

bool IsGeneralizedAlgorithm(const std::optional<std::string>& algorithm) {
    return Is(algorithm, Tags::XML_VAL_MN_GZLM) || Is(algorithm, Tags::XML_VAL_MN_GEE) ||
           Is(algorithm, Tags::XML_VAL_MN_GLMM);
}

bool IsLinearAlgorithm(const std::optional<std::string>& algorithm) {
    return Is(algorithm, Tags::XML_VAL_MN_GLIN) || Is(algorithm, Tags::XML_VAL_MN_MIXEDLIN) ||
           Is(algorithm, Tags::XML_VAL_MN_ALM);
}

ModelSelection SelectMultinomial(const ModelSelectionInput& in) {
    if (in.version < kAlgorithmNameVersion)
        return {ReaderKind::Multinomial};
    if (Is(in.algorithmName, Tags::XML_VAL_MT_XCONLOG))
        return {ReaderKind::BinaryLogistic};
    if (Is(in.algorithmName, Tags::XML_VAL_MT_COND))
        return {ReaderKind::ConditionalLogistic};
    if (IsGeneralizedAlgorithm(in.algorithmName)) {
        // A binomial response with a link other than logit is a generalized
        // linear model of a two-category target; logit stays multinomial.
        const bool binomial = Is(in.distribution, Tags::XML_VAL_RM_EXT_VALUE_DIST_BINOMIAL);
        if (binomial && !Is(in.cumulativeLink, Tags::XML_VAL_LINKFUNCTION_LOGIT))
            return {ReaderKind::GeneralizedLinear, false};
        return {ReaderKind::GeneralizedMultinomial};
    }
    return {ReaderKind::Multinomial};
}

ModelSelection GeneralizedLinearSelection(const ModelSelectionInput& in) {
    return {ReaderKind::GeneralizedLinear, !Is(in.functionName, Tags::XML_VAL_RM_FUNC_NAME_C)};
}

ModelSelection SelectLinear(const ModelSelectionInput& in) {
    if (in.version < kAlgorithmNameVersion)
        return {ReaderKind::GeneralLinear};
    if (IsGeneralizedAlgorithm(in.algorithmName))
        return GeneralizedLinearSelection(in);
    if (IsLinearAlgorithm(in.algorithmName))
        return {ReaderKind::GeneralLinear};
    if (Is(in.algorithmName, Tags::XML_VAL_MN_COXREG))
        return {ReaderKind::CoxRegression};
    if (Is(in.algorithmName, Tags::XML_VAL_MN_CSCOXREG))
        return {ReaderKind::ComplexSamplesCox};
    // A generalizedLinear document from a tool that names its algorithm
    // otherwise (or not at all) is still a generalized linear model; reading
    // it as a general linear model would ignore its link and distribution.
    if (Is(in.modelType, Tags::XML_VAL_MT_GDLIN))
        return GeneralizedLinearSelection(in);
    return {ReaderKind::GeneralLinear};
}

ModelSelection SelectOrdinal(const ModelSelectionInput& in) {
    if (Is(in.algorithmName, Tags::XML_VAL_MN_ORDINAL))
        return {ReaderKind::Ordinal};
    if (Is(in.algorithmName, Tags::XML_VAL_MN_GZLM))
        return {ReaderKind::OrdinalGeneralized};
    return {ReaderKind::Ordinal};
}

} // namespace

std::optional<ModelSelection> SelectReaderKind(const ModelSelectionInput& in) {
    if (Is(in.modelType, Tags::XML_VAL_MT_MLR))
        return SelectMultinomial(in);
    if (Is(in.modelType, Tags::XML_VAL_MT_REGRESS))
        return ModelSelection{ReaderKind::LinearRegression};
    if (Is(in.modelType, Tags::XML_VAL_MT_GLIN) || Is(in.modelType, Tags::XML_VAL_MT_GDLIN))
        return SelectLinear(in);
    if (Is(in.modelType, Tags::XML_VAL_MT_COXRGN))
        return ModelSelection{ReaderKind::CoxRegression};
    if (Is(in.modelType, Tags::XML_VAL_MT_ORDINAL))
        return SelectOrdinal(in);
    return std::nullopt;
}

const char* ModelClassName(ReaderKind kind) {
    switch (kind) {
    case ReaderKind::Multinomial:
    case ReaderKind::GeneralizedMultinomial:
        return "MLRModel";
    case ReaderKind::GeneralLinear:
        return "GLRModel";
    case ReaderKind::LinearRegression:
        return "LRModel";
    case ReaderKind::ConditionalLogistic:
        return "CLRModel";
    case ReaderKind::BinaryLogistic:
        return "BLRModel";
    case ReaderKind::Ordinal:
        return "ORModel";
    case ReaderKind::GeneralizedLinear:
        return "GZLRModel";
    case ReaderKind::OrdinalGeneralized:
        return "OGZLRModel";
    case ReaderKind::CoxRegression:
    case ReaderKind::ComplexSamplesCox:
        return "CoxRegModel";
    }
    return "unknown model class";
}

bool IsCoxKind(ReaderKind kind) {
    return kind == ReaderKind::CoxRegression || kind == ReaderKind::ComplexSamplesCox;
}

} // namespace MCQuillon_931
