// Documents that declare many parameters and predictors but give few cells:
// the families' dense tables follow the cells, or the document is refused
// before anything is allocated.

#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace reader_test;

namespace {

// n covariates x_i, each with its own parameter p_i and one PPCell: n + 1
// parameters by n predictors.
std::string WideDocument(const char* modelType, int n) {
    std::string fields, mining, parameters, predictors, cells, betas;
    for (int i = 0; i < n; ++i) {
        const std::string x = "x" + std::to_string(i), p = "p" + std::to_string(i);
        fields += "<DataField name=\"" + x + "\" optype=\"continuous\" dataType=\"double\"/>";
        mining += "<MiningField name=\"" + x + "\"/>";
        parameters += "<Parameter name=\"" + p + "\"/>";
        predictors += "<Predictor name=\"" + x + "\"/>";
        cells += "<PPCell value=\"1\" predictorName=\"" + x + "\" parameterName=\"" + p + "\"/>";
        betas += "<PCell parameterName=\"" + p + "\" beta=\"0.5\"/>";
    }
    return "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\"><DataDictionary>"
           "<DataField name=\"y\" optype=\"continuous\" dataType=\"double\"/>" +
           fields + "</DataDictionary><GeneralRegressionModel modelType=\"" + modelType +
           "\" functionName=\"regression\" targetVariableName=\"y\"><MiningSchema>"
           "<MiningField name=\"y\" usageType=\"target\"/>" +
           mining + "</MiningSchema><ParameterList><Parameter name=\"c\"/>" + parameters +
           "</ParameterList><CovariateList>" + predictors + "</CovariateList><PPMatrix>" + cells +
           "</PPMatrix><ParamMatrix><PCell parameterName=\"c\" beta=\"1\"/>" + betas +
           "</ParamMatrix></GeneralRegressionModel></PMML>";
}

// A general linear model of 20,000 covariates asked for a 3.2 GB numeric PP
// matrix for its 20,000 cells.
TEST(DenseTableLimitTest, RefusesADesignTableFarLargerThanItsCells) {
    const ParseOutcome outcome = Parse(WideDocument("generalLinear", 8200));
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.model, nullptr);
    EXPECT_EQ(outcome.refusal->code, 260320) << outcome.refusal->message;
    // 8,201 parameters by 8,200 predictors for 8,200 cells.
    ExpectParameters(*outcome.refusal, {"PPMatrix", "67248200", "8200", "67108864"});
}

TEST(DenseTableLimitTest, AWideLinearRegressionKeepsOnlyItsCells) {
    const ParseOutcome outcome = Parse(WideDocument("regression", 8200));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
    ASSERT_NE(model.GetPCovMatrix(), nullptr);
    EXPECT_FALSE(model.GetPCovMatrix()->HasCells());
}

} // namespace
