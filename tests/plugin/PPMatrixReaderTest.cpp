#include "plugin/PPMatrixReader.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "model/PPCMatrix.h"
#include "model/RegressionModel.h"
#include "plugin/MiningSchemaReader.h"
#include "plugin/ParameterListReader.h"
#include "plugin/PredictorListReader.h"
#include "tests/plugin/MatrixReaderTestSupport.h"

#include <memory>

using namespace reader_test;

namespace {

const std::string kCell = R"pmml(<PPCell value="1" predictorName="x" parameterName="p1"/>)pmml";

// The linear regression with a string factor colour (parameter p2 for
// green) and a numeric factor grade without declared values (parameter p3).
const Edits kWithFactors = {
    {R"pmml(<Parameter name="p1" label="x"/>)pmml",
     R"pmml(<Parameter name="p1" label="x"/><Parameter name="p2" label="green"/><Parameter name="p3" label="grade 2"/>)pmml"},
    {"<CovariateList>",
     R"pmml(<FactorList><Predictor name="colour"/><Predictor name="grade"/></FactorList><CovariateList>)pmml"},
    {kCell, kCell + R"pmml(<PPCell value="green" predictorName="colour" parameterName="p2"/>
      <PPCell value="2" predictorName="grade" parameterName="p3"/>)pmml"},
};

std::string WithFactors(Edits more = {}) {
    Edits edits = kWithFactors;
    edits.insert(edits.end(), more.begin(), more.end());
    return Edited(Fixture("reader_linear_regression.pmml"), edits);
}

} // namespace

TEST(PPMatrixReaderTest, StoresFactorLevelsAndCovariateExponents) {
    const ParseOutcome outcome = Parse(WithFactors());
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
    const struct {
        const char* parameter;
        const char* predictor;
        ScoreValue::ValueType type;
        std::string text;
    } rows[] = {
        {"p1", "x", ScoreValue::VAL_NUMERIC, "1"},
        {"p2", "colour", ScoreValue::VAL_STRING, "green"},
        {"p3", "grade", ScoreValue::VAL_NUMERIC, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.parameter);
        const ScoreValue* cell = model.GetPPCMatrix()->GetCell(row.parameter, row.predictor);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetType(), row.type);
        EXPECT_EQ(cell->GetString(), row.text);
    }
    EXPECT_EQ(model.GetPPCMatrix()->GetCell("p1", "colour"), nullptr);
}

// Without "(Constant)" the PPMatrix gives the design: p1 is x squared.
TEST(PPMatrixReaderTest, CovariateExponentEntersTheDesign) {
    const ParseOutcome outcome = Parse(
        Edited(Fixture("reader_linear_regression.pmml"),
               {{"\"(Constant)\" label", "\"p0\" label"},
                {"\"(Constant)\" beta", "\"p0\" beta"},
                {"<PCovMatrix>", "<!--"},
                {"</PCovMatrix>", "-->"},
                {kCell, R"pmml(<PPCell value="2" predictorName="x" parameterName="p1"/>)pmml"}}));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    BaseCaseRecord record(*outcome.model->GetDictionary());
    record.SetNumber(record.GetIndex("x"), 3.0);
    ScoreResult* raw = nullptr;
    ASSERT_TRUE(outcome.model->GetScore(&record, raw, false).IsOK());
    std::unique_ptr<ScoreResult> result(raw);
    EXPECT_DOUBLE_EQ(result->GetPrediction()->GetDouble(), 19.0);
}

TEST(PPMatrixReaderTest, RefusesFaultyCells) {
    const auto factorRow = [](const char* name, const std::string& cell, long code,
                              std::vector<std::string> parameters) {
        Edits edits = kWithFactors;
        edits.push_back({kCell, kCell + cell});
        return MatrixRefusalRow{name, edits, code, std::move(parameters)};
    };
    ExpectRefusals({
        {"foreign element",
         {{kCell, kCell + R"pmml(<PCell parameterName="p1" beta="1"/>)pmml"}},
         260153,
         {"PCell", "PPCell", "PPMatrix"}},
        {"predictor in no dictionary",
         {{kCell, R"pmml(<PPCell value="1" predictorName="w" parameterName="p1"/>)pmml"}},
         260125,
         {"w", "DataDictionary", "TransformationDictionary"}},
        {"predictor that is neither factor nor covariate",
         {{kCell, R"pmml(<PPCell value="1" predictorName="y" parameterName="p1"/>)pmml"}},
         260155,
         {"y"}},
        {"parameter not in the parameter list",
         {{kCell, R"pmml(<PPCell value="1" predictorName="x" parameterName="p9"/>)pmml"}},
         260258,
         {"p9", "parameterName", "x", "predictorName", "PPCell"}},
        {"covariate exponent that is no number",
         {{kCell, R"pmml(<PPCell value="square" predictorName="x" parameterName="p1"/>)pmml"}},
         260403,
         {}},
        {"no value",
         {{kCell, R"pmml(<PPCell predictorName="x" parameterName="p1"/>)pmml"}},
         260401,
         {"value", "PPCell"}},
        factorRow("string factor level not among the declared values",
                  R"pmml(<PPCell value="purple" predictorName="colour" parameterName="p2"/>)pmml",
                  260127, {"purple", "colour"}),
        factorRow("numeric factor level that is no number",
                  R"pmml(<PPCell value="high" predictorName="grade" parameterName="p3"/>)pmml",
                  260403, {}),
    });
}

// The numeric PP matrix, for the families that size it: a string factor's
// category code, a numeric factor's level, a covariate's exponent.
TEST(PPMatrixReaderTest, WritesNumbersIntoASizedNumericPPMatrix) {
    DirectParse direct(R"pmml(<PMML version="4.3"><DataDictionary>
        <DataField name="y" optype="continuous" dataType="double"/>
        <DataField name="x" optype="continuous" dataType="double"/>
        <DataField name="colour" optype="categorical" dataType="string">
          <Value value="red"/><Value value="green"/></DataField>
        <DataField name="grade" optype="ordinal" dataType="integer"/>
      </DataDictionary>
      <GeneralRegressionModel modelType="regression"><MiningSchema>
        <MiningField name="y" usageType="predicted"/><MiningField name="x"/>
        <MiningField name="colour"/><MiningField name="grade"/></MiningSchema>
        <ParameterList><Parameter name="pColour"/><Parameter name="pGrade"/><Parameter name="pX"/>
        </ParameterList>
        <FactorList><Predictor name="colour"/><Predictor name="grade"/></FactorList>
        <CovariateList><Predictor name="x"/></CovariateList>
        <PPMatrix>
          <PPCell value="green" predictorName="colour" parameterName="pColour"/>
          <PPCell value="3" predictorName="grade" parameterName="pGrade"/>
          <PPCell value="2" predictorName="x" parameterName="pX"/>
        </PPMatrix>
      </GeneralRegressionModel></PMML>)pmml",
                       MCQuillon_931::ReaderKind::LinearRegression);
    MCQuillon_931::GeneralRegressionParse& parse = direct.Get();
    MCQuillon_931::MiningSchemaReader(parse).Read(direct.ModelChild("MiningSchema"));
    MCQuillon_931::ReadParameterList(parse);
    MCQuillon_931::RegisterParameters(parse);
    MCQuillon_931::ReadPredictorLists(parse);
    ASSERT_TRUE(parse.model->Setup());
    const double none = NumericValue::GetSysmisValue();
    std::vector<std::vector<double>>& numbers = parse.model->GetNumericPPMatrix();
    numbers.assign(4, std::vector<double>(3, none)); // the three and "(Constant)"

    MCQuillon_931::ReadPPMatrix(parse);

    const int colour = parse.model->GetPredictorIndex("colour");
    const int grade = parse.model->GetPredictorIndex("grade");
    const int x = parse.model->GetPredictorIndex("x");
    const int green = parse.dictionary->GetVar("colour")->GetCategoryEncoder()->GetIndex("green");
    EXPECT_EQ(green, 1);
    EXPECT_EQ(numbers[parse.model->GetParameterIndex("pColour")][colour], green);
    EXPECT_EQ(numbers[parse.model->GetParameterIndex("pGrade")][grade], 3.0);
    EXPECT_EQ(numbers[parse.model->GetParameterIndex("pX")][x], 2.0);
    EXPECT_EQ(numbers[parse.model->GetParameterIndex("pX")][colour], none);
}
