#include "plugin/ContrastMatrixReader.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "families/BLRModel.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace reader_test;

namespace {

const std::string kColourCategories = R"(<Categories>
          <Category value="red"/>
          <Category value="green"/>
          <Category value="blue"/>
        </Categories>)";
const std::string kSizeBasis = R"(<X-Basis nrow="2" ncol="1">
          <Row value="small">0.5</Row>
          <Row value="large">-0.5</Row>
        </X-Basis>)";

std::string Document(const Edits& edits = {}) {
    return Edited(Fixture("contrast_matrix_binary.pmml"), edits);
}

double Logistic(double lin) {
    return 1.0 / (1.0 + std::exp(-lin));
}

struct Case {
    std::string colour;
    std::string size;
    double x;
};

// The scored probabilities by category text, the prediction and the status.
struct Scored {
    long status;
    std::string predicted;
    double yes = 0.0;
    double no = 0.0;
};

Scored ScoreCase(ScoreModel& model, const Case& values) {
    BaseCaseRecord record(*model.GetDictionary());
    record.SetString(record.GetIndex("colour"), values.colour);
    record.SetString(record.GetIndex("size"), values.size);
    record.SetNumber(record.GetIndex("x"), values.x);
    ScoreResult* raw = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, raw, false);
    std::unique_ptr<ScoreResult> result(raw);
    Scored scored{status.GetErrorCode(), ""};
    const auto& categorical = static_cast<const ScoreClsResult&>(*result);
    if (categorical.GetPrediction() != nullptr)
        scored.predicted = categorical.GetPrediction()->GetString();
    for (const auto& [value, percent] : categorical.GetAllValuePercent())
        (value->GetString() == "yes" ? scored.yes : scored.no) = percent;
    return scored;
}

} // namespace

TEST(ContrastMatrixReaderTest, EveryFormCodesItsFactor) {
    // colour: rows red, green, blue over the columns of red and green; size:
    // small 0.5, large -0.5. lin = 0.25 + 1.5 c_red - 0.5 c_green + 2 s + 0.75 x.
    const struct Row {
        const char* name;
        Edits edits;
    } rows[] = {
        {"Categories and Matrix; X-Basis", {}},
        {"Matrix over the factor's own categories",
         {{R"(<Predictor name="size">
        )" + kSizeBasis,
           R"(<Predictor name="size" contrastMatrixType="simple">
        <Matrix nbRows="2" nbCols="1"><Array n="1">0.5</Array><Array>-0.5</Array></Matrix>)"}}},
        {"contrastMatrix Extension holding an X-BASIS",
         {{kSizeBasis, R"(<Extension name="contrastMatrix"><X-BASIS nrow="2" ncol="1">
          <Row value="small">0.5</Row><Row value="large">-0.5</Row></X-BASIS></Extension>)"}}},
        {"Array rows without n",
         {{R"(<Array type="real" n="2">0 1</Array>)", "<Array>0 1</Array>"}}},
    };
    const struct {
        Case values;
        double lin;
    } cases[] = {
        {{"red", "small", 0.0}, 0.25 + 1.5 + 1.0},
        {{"green", "large", 2.0}, 0.25 - 0.5 - 1.0 + 1.5},
        {{"blue", "small", 1.0}, 0.25 - 1.5 + 0.5 + 1.0 + 0.75},
    };
    for (const Row& row : rows) {
        ParseOutcome outcome = Parse(Document(row.edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << row.name << ": " << outcome.refusal->message;
        ASSERT_EQ(outcome.model->GetModelType(), ScoreModel::MT_BLR) << row.name;
        for (const auto& [values, lin] : cases) {
            const Scored scored = ScoreCase(*outcome.model, values);
            ASSERT_EQ(scored.status, 0) << row.name << " " << values.colour;
            EXPECT_NEAR(scored.yes, Logistic(lin), 1e-15) << row.name << " " << values.colour;
            EXPECT_NEAR(scored.no, Logistic(-lin), 1e-15) << row.name << " " << values.colour;
        }
    }
}

TEST(ContrastMatrixReaderTest, RefusesFaultyMatrices) {
    const struct Row {
        const char* name;
        Edits edits;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"type on a Predictor without children",
         {{R"(<Predictor name="size">
        )" + kSizeBasis +
               R"(
      </Predictor>)",
           R"(<Predictor name="size" contrastMatrixType="simple"/>)"}},
         260115,
         {"X-Basis", "Predictor"}},
        {"no Matrix right after Categories",
         {{kColourCategories, kColourCategories + "<Extension/>"}},
         260115,
         {"Matrix", "Predictor"}},
        {"type without Categories and without Matrix",
         {{R"(<Predictor name="size">
        )" + kSizeBasis,
           R"(<Predictor name="size" contrastMatrixType="simple"><Extension/>)"}},
         260115,
         {"Matrix", "X-Basis"}},
        {"Categories child that is no Category",
         {{R"(<Category value="blue"/>)", R"(<Level value="blue"/>)"}},
         260178,
         {"Level", "Category", "Categories"}},
        {"category the factor refuses",
         {{kSizeBasis, R"(<X-Basis nrow="2" ncol="1">
          <Row value="small">0.5</Row><Row value="huge">-0.5</Row></X-Basis>)"}},
         260127,
         {"huge", "size"}},
        {"row count other than the factor's categories",
         {{R"(<Matrix nbRows="3" nbCols="2">)", R"(<Matrix nbRows="2" nbCols="2">)"}},
         260249,
         {"2", "nbRows", "3", "colour"}},
        {"three Categories and nbRows 3 for a factor of four",
         {{R"(<DataField name="colour" optype="categorical" dataType="string"/>)",
           R"(<DataField name="colour" optype="categorical" dataType="string">
             <Value value="red"/><Value value="green"/><Value value="blue"/><Value value="pink"/>
           </DataField>)"}},
         260249,
         {"3", "nbRows", "4", "colour"}},
        {"X-Basis row count other than the factor's categories",
         {{R"(<X-Basis nrow="2")", R"(<X-Basis nrow="3")"}},
         260249,
         {"3", "nrow", "2", "size"}},
        {"row count other than the listed categories",
         {{R"(<Category value="blue"/>)", R"(<Category value="blue"/><Category value="red"/>)"}},
         260246,
         {"3", "nbRows", "4", "Category", "Categories"}},
        {"Array n other than nbCols",
         {{R"(<Array type="real" n="2">0 1</Array>)", R"(<Array type="real" n="3">0 1 2</Array>)"}},
         260214,
         {"3", "n", "Matrix", "2", "nbCols", "Matrix"}},
        {"more rows than nbRows",
         {{R"(<Array type="real" n="2">-1 -1</Array>)",
           R"(<Array type="real" n="2">-1 -1</Array><Array n="2">5 5</Array>)"}},
         260292,
         {"3", "colour"}},
        {"more X-Basis rows than nrow",
         {{R"(<Row value="large">-0.5</Row>)",
           R"(<Row value="large">-0.5</Row><Row value="small">1</Row>)"}},
         260292,
         {"2", "size"}},
        {"more Matrix rows than the factor's categories",
         {{R"(<Predictor name="size">
        )" + kSizeBasis,
           R"(<Predictor name="size" contrastMatrixType="simple">
        <Matrix nbRows="2" nbCols="1"><Array>1</Array><Array>2</Array><Array>3</Array></Matrix>)"}},
         260292,
         {"2", "size"}},
        {"column count beyond the row count",
         {{R"(<Matrix nbRows="3" nbCols="2">)", R"(<Matrix nbRows="3" nbCols="4">)"}},
         260153,
         {"4", "nbCols", "Matrix"}},
        {"negative column count",
         {{R"(<X-Basis nrow="2" ncol="1">)", R"(<X-Basis nrow="2" ncol="-1">)"}},
         260153,
         {"-1", "ncol", "X-Basis"}},
        {"X-Basis under a multinomial factor",
         {{"algorithmName=\"binaryLogistic\" ", ""}},
         260302,
         {"X-Basis", "multinomialLogistic"}},
        {"factor without a contrast matrix in a binary logistic model",
         {{kSizeBasis, ""}},
         260304,
         {}},
        {"string factor whose categories nobody declares",
         {{kColourCategories, ""},
          {R"(<Matrix nbRows="3" nbCols="2">
          <Array type="real" n="2">1 0</Array>
          <Array type="real" n="2">0 1</Array>
          <Array type="real" n="2">-1 -1</Array>
        </Matrix>)",
           ""},
          {R"(<Predictor name="colour" contrastMatrixType="deviation">)",
           R"(<Predictor name="colour">)"}},
         260126,
         {"colour"}},
        {"PPCell of a category the document does not declare",
         {{R"(<PPCell value="green")", R"(<PPCell value="white")"}},
         260127,
         {"white", "colour"}},
        {"PCells referring to two target categories",
         {{R"(<PCell targetCategory="yes" parameterName="p3")",
           R"(<PCell targetCategory="no" parameterName="p3")"}},
         260127,
         {"no", "y"}},
    };
    for (const Row& row : rows) {
        ParseOutcome outcome = Parse(Document(row.edits));
        ASSERT_TRUE(outcome.refusal.has_value()) << row.name;
        EXPECT_EQ(outcome.refusal->code, row.code) << row.name << ": " << outcome.refusal->message;
        ExpectParameters(*outcome.refusal, row.parameters);
    }
}

TEST(ContrastMatrixReaderTest, EstimatesReferToTheirPCellCategory) {
    // Every PCell names "no": the linear predictor is that of "no".
    const Edits toNo(5, {R"(targetCategory="yes")", R"(targetCategory="no")"});
    ParseOutcome outcome = Parse(Document(toNo));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const Scored scored = ScoreCase(*outcome.model, {"red", "small", 0.0});
    ASSERT_EQ(scored.status, 0);
    EXPECT_NEAR(scored.no, Logistic(2.75), 1e-15);
    EXPECT_EQ(scored.predicted, "no");
    const auto& model = static_cast<const MCQuillon_931::BLRModel&>(*outcome.model);
    ASSERT_NE(model.GetRefCategory(), nullptr);
    EXPECT_EQ(model.GetRefCategory()->GetString(), "no");
}

// A multinomial model scores a factor by its contrast matrix when it has
// one and by indicators when it has none; the document's own example of a
// contrast-coded multinomial model is scored as its publisher scores it.
TEST(ContrastMatrixReaderTest, MultinomialModelsApplyContrastMatricesToo) {
    const std::string multinomial = Document({{"algorithmName=\"binaryLogistic\" ", ""}});
    const std::string sizeMatrix = R"(<Predictor name="size" contrastMatrixType="simple">
        <Matrix nbRows="2" nbCols="1"><Array>0.5</Array><Array>-0.5</Array></Matrix>)";
    const struct Row {
        const char* name;
        std::string document;
        double lin; // of "yes" for red, large, x = 1
    } rows[] = {
        {"contrast-coded size",
         Edited(multinomial, {{R"(<Predictor name="size">
        )" + kSizeBasis,
                               sizeMatrix}}),
         0.25 + 1.5 - 1.0 + 0.75},
        {"indicator-coded size", Edited(multinomial, {{kSizeBasis, ""}}), 0.25 + 1.5 + 0.75},
    };
    for (const Row& row : rows) {
        ParseOutcome outcome = Parse(row.document);
        ASSERT_FALSE(outcome.refusal.has_value()) << row.name << ": " << outcome.refusal->message;
        ASSERT_EQ(outcome.model->GetModelType(), ScoreModel::MT_MLR) << row.name;
        const Scored scored = ScoreCase(*outcome.model, {"red", "large", 1.0});
        ASSERT_EQ(scored.status, 0) << row.name;
        EXPECT_NEAR(scored.yes, Logistic(row.lin), 1e-15) << row.name;
    }
}

// A general linear model reads and checks a factor's contrast matrix and
// then scores the factor by indicators, as it does without one.
TEST(ContrastMatrixReaderTest, GeneralLinearModelChecksAndDropsContrastMatrices) {
    const std::string plain = Fixture("family_settings_general_linear.pmml");
    const std::string factor = R"(<Predictor name="colour"/>)";
    const auto withFactor = [&](const std::string& predictor) {
        return Edited(plain, {{factor, predictor}});
    };
    const std::string matrix = R"(<Predictor name="colour" contrastMatrixType="simple">
        <Matrix nbRows="2" nbCols="1"><Array>0.5</Array><Array>-0.5</Array></Matrix></Predictor>)";

    const auto predictionFor = [](const std::string& document) {
        ParseOutcome outcome = Parse(document);
        EXPECT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        BaseCaseRecord record(*outcome.model->GetDictionary());
        record.SetString(record.GetIndex("colour"), "green");
        record.SetNumber(record.GetIndex("x"), 3.0);
        ScoreResult* raw = nullptr;
        EXPECT_TRUE(outcome.model->GetScore(&record, raw, false).IsOK());
        std::unique_ptr<ScoreResult> result(raw);
        return result->GetPrediction()->GetDouble();
    };
    EXPECT_EQ(predictionFor(withFactor(matrix)), predictionFor(plain));

    const struct Row {
        const char* name;
        std::string predictor;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"row count checked",
         R"(<Predictor name="colour" contrastMatrixType="simple">
        <Matrix nbRows="3" nbCols="1"><Array>0.5</Array></Matrix></Predictor>)",
         260249,
         {"3", "nbRows", "2", "colour"}},
        {"type without children",
         R"(<Predictor name="colour" contrastMatrixType="simple"/>)",
         260115,
         {"X-Basis", "Predictor"}},
        {"X-Basis outside a binary logistic model",
         R"(<Predictor name="colour"><X-Basis nrow="2" ncol="1"/></Predictor>)",
         260302,
         {"X-Basis", "generalLinear"}},
    };
    // A string factor whose categories nobody declares could only be missing.
    const ParseOutcome undeclared = Parse(Edited(plain, {{R"(<Value value="red"/>
      <Value value="green"/>)",
                                                          ""}}));
    ASSERT_TRUE(undeclared.refusal.has_value());
    EXPECT_EQ(undeclared.refusal->code, 260126);
    ExpectParameters(*undeclared.refusal, {"colour"});

    for (const Row& row : rows) {
        ParseOutcome outcome = Parse(withFactor(row.predictor));
        ASSERT_TRUE(outcome.refusal.has_value()) << row.name;
        EXPECT_EQ(outcome.refusal->code, row.code) << row.name << ": " << outcome.refusal->message;
        ExpectParameters(*outcome.refusal, row.parameters);
    }
}

// With the document's lines known, refusals name the line of the element at
// fault (the fixture's colour Matrix is on line 37, the size Predictor on
// line 43).
TEST(ContrastMatrixReaderTest, RefusalsNameTheLineOfTheElementAtFault) {
    const struct Row {
        const char* name;
        Edits edits;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"Array n other than nbCols",
         {{R"(<Array type="real" n="2">0 1</Array>)", R"(<Array type="real" n="3">0 1 2</Array>)"}},
         260214,
         {"3", "n", "Matrix", "2", "nbCols", "Matrix (line 37)"}},
        {"column count beyond the row count",
         {{R"(<Matrix nbRows="3" nbCols="2">)", R"(<Matrix nbRows="3" nbCols="4">)"}},
         260153,
         {"4", "nbCols", "Matrix (line 37)"}},
        {"type on a Predictor without children",
         {{R"(<Predictor name="size">
        )" + kSizeBasis +
               R"(
      </Predictor>)",
           R"(<Predictor name="size" contrastMatrixType="simple"/>)"}},
         260115,
         {"X-Basis", "Predictor (line 43)"}},
    };
    for (const Row& row : rows) {
        std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
        const ParseOutcome outcome = Parse(Document(row.edits), *translator, true);
        ASSERT_TRUE(outcome.refusal.has_value()) << row.name;
        EXPECT_EQ(outcome.refusal->code, row.code) << row.name;
        EXPECT_EQ(outcome.refusal->parameters, row.parameters) << outcome.refusal->message;
    }
}
