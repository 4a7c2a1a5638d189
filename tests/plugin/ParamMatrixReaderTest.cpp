#include "plugin/ParamMatrixReader.h"

#include "core_interface/errors/QLException.h"
#include "model/ParamTable.h"
#include "model/RegressionModel.h"
#include "tests/plugin/MatrixReaderTestSupport.h"

using namespace reader_test;

namespace {

const std::string kFirstCell = R"pmml(<PCell parameterName="p1" beta="2" df="1"/>)pmml";

} // namespace

TEST(ParamMatrixReaderTest, StoresEstimatesUnderTheDummyCategory) {
    const struct {
        const char* name;
        Edits edits;
        double beta;
        int df;
    } rows[] = {
        {"beta and df", {}, 2.0, 1},
        {"no df", {{kFirstCell, R"pmml(<PCell parameterName="p1" beta="-0.25"/>)pmml"}}, -0.25, 0},
        {"empty df",
         {{kFirstCell, R"pmml(<PCell parameterName="p1" beta="3e2" df=""/>)pmml"}},
         300.0,
         0},
        {"Extension elements between cells",
         {{kFirstCell,
           R"pmml(<Extension name="note"/><PCell parameterName="p1" beta="2" df="4"/><Extension/>)pmml"}},
         2.0,
         4},
        {"target category ignored by linear regression",
         {{kFirstCell,
           R"pmml(<PCell targetCategory="any" parameterName="p1" beta="5" df="1"/>)pmml"}},
         5.0,
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome =
            Parse(Edited(Fixture("reader_linear_regression.pmml"), row.edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
        const MCQuillon_931::ParamTableCell* cell = model.GetParamTable()->GetCell("LRdummy", "p1");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetBeta(), row.beta);
        EXPECT_EQ(cell->GetDf(), row.df);
        EXPECT_EQ(model.GetParamTable()->GetCell("LRdummy", "(Constant)")->GetBeta(), 1.0);
    }
}

TEST(ParamMatrixReaderTest, RefusesFaultyCells) {
    ExpectRefusals({
        {"foreign element",
         {{kFirstCell, R"pmml(<PCovCell pRow="p1" pCol="p1" value="1"/>)pmml"}},
         260153,
         {"PCovCell", "PCell", "ParamMatrix"}},
        {"parameter not in the parameter list",
         {{kFirstCell, R"pmml(<PCell parameterName="p9" beta="2"/>)pmml"}},
         260258,
         {"LRdummy", "targetCategory", "p9", "parameterName", "PCell"}},
        {"no beta",
         {{kFirstCell, R"pmml(<PCell parameterName="p1"/>)pmml"}},
         260401,
         {"beta", "PCell"}},
        {"no parameter name",
         {{kFirstCell, R"pmml(<PCell beta="1"/>)pmml"}},
         260401,
         {"parameterName", "PCell"}},
        {"beta that is no number",
         {{kFirstCell, R"pmml(<PCell parameterName="p1" beta="two"/>)pmml"}},
         260403,
         {}},
        {"df that is no integer",
         {{kFirstCell, R"pmml(<PCell parameterName="p1" beta="2" df="1.5"/>)pmml"}},
         260404,
         {}},
    });
}

namespace {

using MCQuillon_931::ReaderKind;

// A target "level" whose categories are LRdummy and b (LRdummy being the one
// row of the linear regression's table that the cells can be stored in),
// parameters t and a, and the given PCells.
std::string CategoryDocument(const std::string& cells) {
    return R"pmml(<PMML version="4.3"><DataDictionary>
      <DataField name="level" optype="ordinal" dataType="string">
        <Value value="LRdummy"/><Value value="b"/></DataField>
    </DataDictionary>
    <GeneralRegressionModel modelType="ordinalMultinomial"><ParamMatrix>)pmml" +
           cells + "</ParamMatrix></GeneralRegressionModel></PMML>";
}

const std::string kLastCategoryUnnamed =
    R"pmml(<PCell targetCategory="LRdummy" parameterName="t" beta="1"/><PCell parameterName="a" beta="5"/>)pmml";
const std::string kUnknownCategory =
    R"pmml(<PCell targetCategory="purple" parameterName="a" beta="5"/>)pmml";

struct CategoryRow {
    const char* name;
    std::string cells;
    ReaderKind kind;
    bool regressionFunction;
    std::optional<long> code;
};

} // namespace

// Which cells name their target category: an ordinal model reads it from its
// first n - 1 cells only, the families without categories never.
TEST(ParamMatrixReaderTest, ReadsTargetCategoriesByReaderKind) {
    const std::optional<long> stored;
    const CategoryRow rows[] = {
        {"ordinal: cells after the last threshold take its category", kLastCategoryUnnamed,
         ReaderKind::Ordinal, true, stored},
        {"ordinal generalized linear likewise", kLastCategoryUnnamed,
         ReaderKind::OrdinalGeneralized, true, stored},
        {"multinomial: every cell names its category", kLastCategoryUnnamed,
         ReaderKind::Multinomial, true, 260401},
        {"multinomial: a category the target lacks", kUnknownCategory, ReaderKind::Multinomial,
         true, 260127},
        {"linear regression stores under its dummy category", kUnknownCategory,
         ReaderKind::LinearRegression, true, stored},
        {"generalized linear continuous response likewise", kUnknownCategory,
         ReaderKind::GeneralizedLinear, true, stored},
        {"generalized linear two-category response reads categories", kUnknownCategory,
         ReaderKind::GeneralizedLinear, false, 260127},
    };
    for (const CategoryRow& row : rows) {
        SCOPED_TRACE(row.name);
        DirectParse direct(CategoryDocument(row.cells), row.kind);
        MCQuillon_931::GeneralRegressionParse& parse = direct.Get();
        parse.regressionFunction = row.regressionFunction;
        parse.target = parse.dictionary->GetVar("level");
        parse.model->SetTargetVar(parse.target);
        parse.model->AddParameter("t", "");
        parse.model->AddParameter("a", "");
        ASSERT_TRUE(parse.model->Setup());
        std::optional<long> code;
        try {
            MCQuillon_931::ReadParamMatrix(parse);
        } catch (const QLException& e) {
            code = e.GetErrorCode();
            if (code == 260127) {
                EXPECT_EQ(e.GetParameters(), (std::vector<std::string>{"purple", "level"}));
            }
        }
        EXPECT_EQ(code, row.code);
        if (!code.has_value()) {
            EXPECT_EQ(parse.model->GetParamTable()->GetCell("LRdummy", "a")->GetBeta(), 5.0);
        }
    }
}
