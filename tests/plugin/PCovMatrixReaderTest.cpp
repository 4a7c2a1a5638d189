#include "plugin/PCovMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/TableCells.h"
#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "plugin/CovarianceMemo.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/MatrixReaderTestSupport.h"
#include "tests/plugin/XmlTestDocument.h"

#include <memory>

using namespace reader_test;

namespace {

const std::string kFirstCell = R"pmml(<PCovCell pRow="p1" pCol="p1" value="0.04"/>)pmml";

using MCQuillon_931::RegressionModel;

const RegressionModel& AsRegression(const std::unique_ptr<ScoreModel>& model) {
    return static_cast<const RegressionModel&>(*model);
}

TableCells CovarianceCellsOf(const XmlTestDocument& document) {
    return TableCells::Of(BaseTranslator::GetChildByTag(
        BaseTranslator::GetChildByTag(document.Get()->getDocumentElement(),
                                      "GeneralRegressionModel"),
        "PCovMatrix"));
}

} // namespace

// A document kept in memory is translated again for each further scorer;
// the second translation takes the cells the first one read, and gets
// exactly the same matrix.
TEST(PCovMatrixReaderTest, RepeatTranslationOfAKeptDocumentGivesTheSameCells) {
    for (const char* fixture : {"reader_linear_regression.pmml", "family_settings_general_linear.pmml"}) {
        SCOPED_TRACE(fixture);
        const XmlTestDocument document(Fixture(fixture), true);
        std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
        const std::unique_ptr<ScoreModel> first(translator->ParseFromTree(document.Get(), "UTF-8"));
        ASSERT_NE(first, nullptr);
        EXPECT_NE(CovarianceCellsOf(document).Memo(), nullptr);
        const std::unique_ptr<ScoreModel> second(
            translator->ParseFromTree(document.Get(), "UTF-8"));
        ASSERT_NE(second, nullptr);
        ASSERT_NE(AsRegression(second).GetPCovMatrix(), nullptr);
        const auto& cells = AsRegression(first).GetPCovMatrix()->GetMatrix();
        EXPECT_FALSE(cells.empty());
        EXPECT_EQ(AsRegression(second).GetPCovMatrix()->GetMatrix(), cells);
    }
}

// The kept cells are taken only when they were placed for the same reader
// kind and parameters; otherwise the table is read again.
TEST(PCovMatrixReaderTest, KeptCellsAreTakenOnlyForTheSameReading) {
    using MCQuillon_931::ReaderKind;
    const struct {
        const char* name;
        ReaderKind keptFor;
        double p1p1;
    } rows[] = {
        {"same kind and parameters: taken", ReaderKind::LinearRegression, 7.0},
        {"another reader kind: read again", ReaderKind::GeneralLinear, 0.04},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const XmlTestDocument document(Fixture("reader_linear_regression.pmml"), true);
        std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
        const std::unique_ptr<ScoreModel> first(translator->ParseFromTree(document.Get(), "UTF-8"));
        ASSERT_NE(first, nullptr);
        MCQuillon_931::PCovMatrix marked = *AsRegression(first).GetPCovMatrix();
        ASSERT_TRUE(marked.SetCell("p1", "p1", 7.0));
        CovarianceCellsOf(document).KeepMemo(
            MCQuillon_931::CovarianceMemoKey(row.keptFor, AsRegression(first)),
            marked.GetMatrix());
        const std::unique_ptr<ScoreModel> second(
            translator->ParseFromTree(document.Get(), "UTF-8"));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(AsRegression(second).GetPCovMatrix()->GetCell("p1", "p1"), row.p1p1);
        EXPECT_EQ(AsRegression(second).GetPCovMatrix()->GetCell("p1", "(Constant)"), 0.01);
    }
}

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
