#include "plugin/PCovMatrixReader.h"

#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "tests/plugin/MatrixReaderTestSupport.h"

using namespace reader_test;

namespace {

const std::string kFirstCell = R"pmml(<PCovCell pRow="p1" pCol="p1" value="0.04"/>)pmml";

} // namespace

TEST(PCovMatrixReaderTest, StoresCovariancesSymmetrically) {
    const struct {
        const char* name;
        Edits edits;
        double p1p1;
    } rows[] = {
        {"plain cells", {}, 0.04},
        {"Extension elements skipped",
         {{kFirstCell,
           R"pmml(<Extension/><PCovCell pRow="p1" pCol="p1" value="0.5"/><Extension/>)pmml"}},
         0.5},
        {"empty target categories count as none",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" tRow="" tCol="" value="0.25"/>)pmml"}},
         0.25},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome =
            Parse(Edited(Fixture("reader_linear_regression.pmml"), row.edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
        const MCQuillon_931::PCovMatrix* table = model.GetPCovMatrix();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetCell("p1", "p1"), row.p1p1);
        EXPECT_EQ(table->GetCell("p1", "(Constant)"), 0.01);
        EXPECT_EQ(table->GetCell("(Constant)", "p1"), 0.01);
        EXPECT_EQ(table->GetCell("(Constant)", "(Constant)"), 0.09);
    }
}

TEST(PCovMatrixReaderTest, RefusesFaultyCells) {
    ExpectRefusals({
        {"foreign element",
         {{kFirstCell, R"pmml(<PCell parameterName="p1" beta="1"/>)pmml"}},
         260178,
         {"PCell", "PCovCell", "PCovMatrix"}},
        {"column category in a linear regression",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" tCol="a" value="1"/>)pmml"}},
         260191,
         {"tCol", "regression"}},
        {"row category in a linear regression",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" tRow="a" value="1"/>)pmml"}},
         260191,
         {"tRow", "regression"}},
        {"both categories in a linear regression",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" tRow="a" tCol="b" value="1"/>)pmml"}},
         260191,
         {"tCol", "regression"}},
        {"parameter not in the parameter list",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p9" value="1"/>)pmml"}},
         260258,
         {"p9", "pCol", "p1", "pRow", "PCovCell"}},
        {"no value",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1"/>)pmml"}},
         260401,
         {"value", "PCovCell"}},
        {"no pRow",
         {{kFirstCell, R"pmml(<PCovCell pCol="p1" value="1"/>)pmml"}},
         260401,
         {"pRow", "PCovCell"}},
        {"value that is no number",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" value="high"/>)pmml"}},
         260403,
         {}},
    });
}

// A document with thousands of parameters and a handful of covariance
// cells claimed a dense matrix of every pair of them.
TEST(PCovMatrixReaderTest, RefusesADenseMatrixFarLargerThanItsCells) {
    std::string parameters = R"pmml(<Parameter name="(Constant)" label="Intercept"/>)pmml";
    for (int i = 0; i < 4200; ++i)
        parameters += "<Parameter name=\"e" + std::to_string(i) + "\"/>";
    const ParseOutcome outcome = Parse(
        Edited(Fixture("reader_linear_regression.pmml"),
               {{R"pmml(<Parameter name="(Constant)" label="Intercept"/>)pmml", parameters}}));
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.model, nullptr);
    EXPECT_EQ(outcome.refusal->code, 260320) << outcome.refusal->message;
    ASSERT_EQ(outcome.refusal->parameters.size(), 4u) << outcome.refusal->message;
    EXPECT_NE(outcome.refusal->parameters[0].find("PCovMatrix"), std::string::npos);
    // 4,202 parameters: 4202 * 4202 entries for 3 cells.
    EXPECT_EQ(outcome.refusal->parameters[1], "17656804");
    EXPECT_EQ(outcome.refusal->parameters[2], "3");
    EXPECT_EQ(outcome.refusal->parameters[3], "16777216");
}

TEST(PCovMatrixReaderTest, ManyParametersWithoutCovarianceCellsHoldNoMatrix) {
    std::string parameters = R"pmml(<Parameter name="(Constant)" label="Intercept"/>)pmml";
    for (int i = 0; i < 4200; ++i)
        parameters += "<Parameter name=\"e" + std::to_string(i) + "\"/>";
    const std::string covariance = R"pmml(<PCovMatrix>
      <PCovCell pRow="p1" pCol="p1" value="0.04"/>
      <PCovCell pRow="p1" pCol="(Constant)" value="0.01"/>
      <PCovCell pRow="(Constant)" pCol="(Constant)" value="0.09"/>
    </PCovMatrix>)pmml";
    const ParseOutcome outcome =
        Parse(Edited(Fixture("reader_linear_regression.pmml"),
                     {{R"pmml(<Parameter name="(Constant)" label="Intercept"/>)pmml", parameters},
                      {covariance, ""}}));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
    ASSERT_NE(model.GetPCovMatrix(), nullptr);
    EXPECT_FALSE(model.GetPCovMatrix()->HasCells());
}
