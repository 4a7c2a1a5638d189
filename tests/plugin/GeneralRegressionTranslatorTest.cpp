#include "plugin/GeneralRegressionTranslator.h"
#include "tests/support/ConformanceSet.h"
#include "tests/support/CsvTable.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/errors/QLException.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/models/ScoreVersionInfo.h"
#include "core_interface/values/StringValue.h"
#include "families/LRModel.h"
#include "families/LRResult.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/ReaderTestSupport.h"
#include "tests/plugin/XmlTestDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include <cmath>
#include <memory>

using namespace reader_test;
using ::testing::ElementsAreArray;

namespace {

constexpr const char* kEntry = "Entry:MCQuillon_931::GeneralRegressionTranslator::ParseFromTree";
constexpr const char* kExit = "Exit:MCQuillon_931::GeneralRegressionTranslator::ParseFromTree";
// Two-sided 95% t quantile for 10 degrees of freedom.
constexpr double kT05With10Df = 2.22813885198627;

std::string LinearDocument(const Edits& edits = {}) {
    return Edited(Fixture("reader_linear_regression.pmml"), edits);
}

struct CaseScore {
    double prediction;
    double stdDev;
    double ciBottom;
    double ciTop;
};

// Scores one case whose named fields hold the given numbers.
CaseScore Score(ScoreModel& model, const std::vector<std::pair<std::string, double>>& values) {
    BaseCaseRecord record(*model.GetDictionary());
    for (const auto& [name, x] : values)
        record.SetNumber(record.GetIndex(name), x);
    ScoreResult* raw = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, raw, false);
    std::unique_ptr<ScoreResult> result(raw);
    EXPECT_TRUE(status.IsOK()) << status.GetErrorCode();
    const auto* lr = dynamic_cast<const MCQuillon_931::LRResult*>(result.get());
    if (lr == nullptr || lr->GetPrediction() == nullptr) {
        ADD_FAILURE() << "no linear regression result";
        return {};
    }
    return {lr->GetPrediction()->GetDouble(), lr->GetStdDev(), lr->GetCIBottom(), lr->GetCITop()};
}

} // namespace

TEST(GeneralRegressionTranslatorTest, EntryPointIsExportedWithCLinkage) {
    void* symbol = dlsym(RTLD_DEFAULT, "GiveMyTranslator");
    ASSERT_NE(symbol, nullptr);
    const auto entry = reinterpret_cast<GiveMyTranslatorFunction>(symbol);
    std::unique_ptr<ScoreTranslator> translator(entry());
    EXPECT_NE(dynamic_cast<MCQuillon_931::GeneralRegressionTranslator*>(translator.get()), nullptr);
}

TEST(GeneralRegressionTranslatorTest, ReadsLinearRegressionThatScoresCases) {
    ParseOutcome outcome = Parse(LinearDocument());
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    ScoreModel& model = *outcome.model;
    EXPECT_EQ(model.GetModelType(), ScoreModel::MT_LR);
    ASSERT_NE(model.GetVersionInfo(), nullptr);
    EXPECT_EQ(model.GetVersionInfo()->GetVersionString(), "4.3");
    ASSERT_NE(model.GetTargetVar(), nullptr);
    EXPECT_EQ(model.GetTargetVar()->GetName(), "y");
    const auto& linear = static_cast<MCQuillon_931::LRModel&>(model);
    EXPECT_EQ(linear.GetDF(), 10.0);
    EXPECT_EQ(linear.GetMiningFunction(), BaseModel::FUNC_REGRESSION);

    // prediction 1 + 2*3; variance 0.09 + 2*0.01*3 + 0.04*9
    const CaseScore score = Score(model, {{"x", 3.0}});
    EXPECT_DOUBLE_EQ(score.prediction, 7.0);
    EXPECT_DOUBLE_EQ(score.stdDev, std::sqrt(0.51));
    EXPECT_DOUBLE_EQ(score.ciBottom, 7.0 - kT05With10Df * std::sqrt(0.51));
    EXPECT_DOUBLE_EQ(score.ciTop, 7.0 + kT05With10Df * std::sqrt(0.51));
}

namespace {

// What scoring one case gave: enough to tell a changed model from the same.
struct CaseOutcome {
    long status = 0;
    std::string prediction;
    double confidence = 0.0;
    double stdDev = 0.0;

    bool operator==(const CaseOutcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const CaseOutcome& o) {
        return out << "status " << o.status << ", prediction " << o.prediction << ", confidence "
                   << o.confidence << ", stddev " << o.stdDev;
    }
};

CaseOutcome ScoreFirstRow(ScoreModel& model, const QuillonTest::CsvTable& cases) {
    BaseCaseRecord record(*model.GetDictionary());
    for (std::size_t c = 0; c < cases.header.size(); ++c)
        record.SetText(record.GetIndex(cases.header[c]), cases.rows.front()[c]);
    ScoreResult* raw = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, raw, false);
    std::unique_ptr<ScoreResult> result(raw);
    CaseOutcome outcome;
    outcome.status = status.IsOK() ? 0 : status.GetErrorCode();
    if (result != nullptr && result->GetPrediction() != nullptr) {
        outcome.prediction = result->GetPrediction()->GetString();
        outcome.confidence = result->GetConfidence();
    }
    if (const auto* lr = dynamic_cast<const MCQuillon_931::LRResult*>(result.get()))
        outcome.stdDev = lr->GetStdDev();
    return outcome;
}

} // namespace

// A second Setup() on a model the reader finished used to rebuild its
// tables empty: cases then scored 0 with standard error 0 and status OK.
TEST(GeneralRegressionTranslatorTest, ASecondSetupIsRefusedAndTheScoresStay) {
    const std::pair<const char*, const char*> table[] = {
        {"glr_model_r_lm.pmml", "glr_model_r_cases.csv"},
        {"mlr_model_fitted_multinom.pmml", "mlr_model_fitted_multinom_input.csv"},
        {"blr_model_fitted_glm.pmml", "blr_model_fitted_glm_input.csv"},
        {"gzlr_model_fitted_gamma_log.pmml", "gzlr_model_fitted_gamma_log_input.csv"},
        {"cox_model_fitted_coxph_plain.pmml", "cox_model_fitted_coxph_input.csv"},
    };
    for (const auto& [document, input] : table) {
        SCOPED_TRACE(document);
        ParseOutcome outcome = Parse(Fixture(std::string("../families/") + document));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const QuillonTest::CsvTable cases = QuillonTest::ReadCsvFile(QUILLON_SOURCE_DIR "/tests/families/" + std::string(input));
        const CaseOutcome before = ScoreFirstRow(*outcome.model, cases);
        ASSERT_EQ(before.status, 0);
        EXPECT_FALSE(outcome.model->Setup());
        EXPECT_EQ(ScoreFirstRow(*outcome.model, cases), before);
    }
}

namespace {

struct RefusalRow {
    const char* name;
    Edits edits;
    long code;
    std::vector<std::string> parameters;
};

const RefusalRow kRefusalRows[] = {
    {"isScorable false in capitals",
     {{"modelType=", "isScorable=\"FALSE\" modelType="}},
     260281,
     {"isScorable", "PMML"}},
    {"isScorable false with a capital first letter",
     {{"modelType=", "isScorable=\"False\" modelType="}},
     260281,
     {"isScorable", "PMML"}},
    {"unknown model type",
     {{"modelType=\"regression\"", "modelType=\"logisticRegression\""}},
     260153,
     {"logisticRegression", "modelType", "GeneralRegressionModel"}},
    {"no mining schema at 3.1",
     {{"version=\"4.3\"", "version=\"3.1\""},
      {"<MiningSchema>", "<!--"},
      {"</MiningSchema>", "-->"}},
     260115,
     {"MiningSchema", "PMML"}},
    {"Cox regression without endTimeVariable",
     {{"modelType=\"regression\"", "modelType=\"CoxRegression\""}},
     260401,
     {"endTimeVariable", "GeneralRegressionModel"}},
    {"karst-ml root goes to the karst-ml reader",
     {{"<PMML ", "<karst-ml "}, {"</PMML>", "</karst-ml>"}},
     260402,
     {"model", "karst-ml"}},
    {"no version", {{" version=\"4.3\"", ""}}, 260401, {"version", "PMML"}},
    {"version that is no number", {{"version=\"4.3\"", "version=\"abc\""}}, 260403, {}},
    {"version with a letter", {{"version=\"4.3\"", "version=\"4.x\""}}, 260403, {}},
    {"empty version", {{"version=\"4.3\"", "version=\"\""}}, 260403, {}},
    {"no targetVariableName before 3.1",
     {{"version=\"4.3\"", "version=\"3.0\""}, {"targetVariableName=\"y\" ", ""}},
     260401,
     {"targetVariableName", "GeneralRegressionModel"}},
    {"no model element",
     {{"<GeneralRegressionModel ", "<RegressionModel "},
      {"</GeneralRegressionModel>", "</RegressionModel>"}},
     260402,
     {"GeneralRegressionModel", "PMML"}},
    {"no data dictionary",
     {{"<DataDictionary ", "<DataDictionaryX "}, {"</DataDictionary>", "</DataDictionaryX>"}},
     260402,
     {"DataDictionary", "PMML"}},
    {"modelDF that is no number", {{"modelDF=\"10\"", "modelDF=\"ten\""}}, 260403, {}},
};

} // namespace

TEST(GeneralRegressionTranslatorTest, RefusesDocumentsWithTheirErrorCode) {
    for (const RefusalRow& row : kRefusalRows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(LinearDocument(row.edits));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.model, nullptr);
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        if (!row.parameters.empty()) {
            ExpectParameters(*outcome.refusal, row.parameters);
        }
    }
}

TEST(GeneralRegressionTranslatorTest, AcceptsVariantsOfTheFrameAttributes) {
    const std::pair<const char*, Edits> rows[] = {
        {"isScorable 0", {{"modelType=", "isScorable=\"0\" modelType="}}},
        {"isScorable no", {{"modelType=", "isScorable=\"no\" modelType="}}},
        {"isScorable empty", {{"modelType=", "isScorable=\"\" modelType="}}},
        {"isScorable true", {{"modelType=", "isScorable=\"true\" modelType="}}},
        {"no mining schema before 3.1",
         {{"version=\"4.3\"", "version=\"3.0\""},
          {"<MiningSchema>", "<!--"},
          {"</MiningSchema>", "-->"}}},
        {"no targetVariableName from 3.1 on", {{"targetVariableName=\"y\" ", ""}}},
        {"three-part version of R's pmml package", {{"version=\"4.3\"", "version=\"4.4.1\""}}},
    };
    for (const auto& [name, edits] : rows) {
        SCOPED_TRACE(name);
        const ParseOutcome outcome = Parse(LinearDocument(edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        ASSERT_NE(outcome.model, nullptr);
        EXPECT_EQ(outcome.model->GetTargetVar()->GetName(), "y");
        EXPECT_DOUBLE_EQ(Score(*outcome.model, {{"x", 3.0}}).prediction, 7.0);
    }
}

TEST(GeneralRegressionTranslatorTest, KeepsTheVersionTextInTheVersionRecord) {
    const ParseOutcome outcome = Parse(LinearDocument({{"version=\"4.3\"", "version=\"4.4.1\""}}));
    ASSERT_NE(outcome.model, nullptr);
    EXPECT_EQ(outcome.model->GetVersionInfo()->GetVersionString(), "4.4.1");
}

TEST(GeneralRegressionTranslatorTest, TracesEntryModelTypeAndExit) {
    const std::string modelType8 = "The Model Type is 8.";
    const std::pair<const char*, Edits> rows[] = {
        {"read document", {}},
        {"version line when targetVariableName is missing",
         {{"version=\"4.3\"", "version=\"4.0\""}, {"targetVariableName=\"y\" ", ""}}},
        {"unknown model type", {{"modelType=\"regression\"", "modelType=\"tree\""}}},
        {"karst-ml document", {{"<PMML ", "<karst-ml "}, {"</PMML>", "</karst-ml>"}}},
        {"generalizedLinear without algorithm is kind 8",
         {{"modelType=\"regression\"", "modelType=\"generalizedLinear\""}}},
        {"generalLinear without algorithm is kind 2",
         {{"modelType=\"regression\"", "modelType=\"generalLinear\""}}},
    };
    const std::vector<std::vector<std::string>> expected = {
        {kEntry, "The Model Type is 3.", kExit},
        {kEntry, "PMML version is :4.0", "The Model Type is 3.", kExit},
        {kEntry},
        {kEntry, "Enter:MCQuillon_931::RegressionTranslator::ParseFromTree"},
        {kEntry, "The Model Type is 8.", kExit},
        {kEntry, "The Model Type is 2.", kExit},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].first);
        TraceCapture trace;
        Parse(LinearDocument(rows[i].second));
        EXPECT_THAT(trace.Lines(), ElementsAreArray(expected[i]));
    }
}

namespace {

struct DesignRow {
    const char* name;
    std::string document;
    bool designFromPPMatrix;
    std::vector<std::pair<std::string, double>> values;
    double prediction;
};

} // namespace

// A linear regression without "(Constant)" takes its design from the PPMatrix;
// one that names it keeps parameter i on predictor i and the intercept last.
TEST(GeneralRegressionTranslatorTest, ChoosesTheLinearDesignByConstantParameter) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const DesignRow rows[] = {
        {"PMML standard example with the intercept first",
         ConformanceDocument("dmg-regression/model.pmml"),
         true,
         {{"age", 25.0}, {"work", 4.0}},
         2.283},
        {"(Constant) named", LinearDocument(), false, {{"x", 3.0}}, 7.0},
        {"intercept under another name, with PPMatrix",
         LinearDocument({{"\"(Constant)\" label", "\"p0\" label"},
                         {"\"(Constant)\" beta", "\"p0\" beta"},
                         {"<PCovMatrix>", "<!--"},
                         {"</PCovMatrix>", "-->"}}),
         true,
         {{"x", 3.0}},
         7.0},
        {"intercept under another name, no PPMatrix",
         LinearDocument({{"\"(Constant)\" label", "\"p0\" label"},
                         {"\"(Constant)\" beta", "\"p0\" beta"},
                         {"<PCovMatrix>", "<!--"},
                         {"</PCovMatrix>", "-->"},
                         {"<PPMatrix>", "<!--"},
                         {"</PPMatrix>", "-->"}}),
         false,
         {{"x", 3.0}},
         7.0},
    };
    for (const DesignRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(row.document);
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const auto& linear = static_cast<const MCQuillon_931::LRModel&>(*outcome.model);
        EXPECT_EQ(linear.GetDesignFromPPMatrix(), row.designFromPPMatrix);
        EXPECT_NEAR(Score(*outcome.model, row.values).prediction, row.prediction, 1e-12);
    }
}

TEST(GeneralRegressionTranslatorTest, TranslatorReadsDocumentsOneAfterAnother) {
    const Edits noMiningSchema = {{"<MiningSchema>", "<!--"}, {"</MiningSchema>", "-->"}};
    Edits version30 = noMiningSchema;
    version30.push_back({"version=\"4.3\"", "version=\"3.0\""});
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    const ParseOutcome first = Parse(LinearDocument(version30), *translator);
    const ParseOutcome second = Parse(LinearDocument(noMiningSchema), *translator);
    const ParseOutcome third = Parse(LinearDocument(), *translator);
    EXPECT_NE(first.model, nullptr);
    ASSERT_TRUE(second.refusal.has_value());
    EXPECT_EQ(second.refusal->code, 260115);
    ASSERT_NE(third.model, nullptr);
    EXPECT_EQ(third.model->GetVersionInfo()->GetVersionString(), "4.3");
}

// Published documents: the families this plug-in builds read them, the
// others are refused by name, and faulty documents with the error of their
// first fault.
TEST(GeneralRegressionTranslatorTest, ReadsOrRefusesEveryPublishedDocument) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    constexpr long kRead = 0;
    const std::pair<const char*, long> rows[] = {
        {"dmg-regression/model.pmml", kRead},
        {"dmg-contrast-multinomial/model.pmml", kRead},
        {"dmg-generalizedlinear/model.pmml", kRead},
        {"dmg-generallinear/model.pmml", kRead},
        {"dmg-multinomial/model.pmml", kRead},
        {"dmg-ordinal/model.pmml", kRead},
        {"jpmml-contrast-multinomial/model.pmml", kRead},
        {"knime-audit-logreg/model.pmml", kRead},
        {"knime-auto-linreg/model.pmml", kRead},
        {"knime28-iris-logreg/model.pmml", kRead},
        {"rattle-cox-lung/model.pmml", kRead},
        {"rattle-xformauto-gaussian/model.pmml", kRead},
        {"rpmml-glm-logit-pmml441/model.pmml", kRead},
        {"rpmml-glmnet-lasso/model.pmml", kRead},
        {"refused/dmg_general_cox.xml", 260180},
        {"refused/jpmml_ContrastMatrixTest.pmml", 260401},
        {"refused/knime_ModelEnsembleAuto.pmml", 260402},
        {"refused/knime_RegressionEnsembleAuto.pmml", 260402},
        {"refused/pbl_CVDPoRT_male.xml", 260401},
        {"refused/pbl_DemPoRT-PUMF_male.xml", 260401},
        {"refused/pbl_RESPECT.xml", 260401},
    };
    for (const auto& [path, code] : rows) {
        SCOPED_TRACE(path);
        const ParseOutcome outcome = Parse(ConformanceDocument(path));
        EXPECT_EQ(outcome.refusal.has_value() ? outcome.refusal->code : kRead, code)
            << (outcome.refusal ? outcome.refusal->message : "read");
    }
}

TEST(GeneralRegressionTranslatorTest, RefusesADocumentWithoutRootElement) {
    XmlTestDocument initialised("<PMML/>");
    xercesc::DOMImplementation* dom =
        xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
    std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> empty(
        dom->createDocument(), [](xercesc::DOMDocument* d) { d->release(); });
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    for (xercesc::DOMDocument* document :
         {empty.get(), static_cast<xercesc::DOMDocument*>(nullptr)}) {
        try {
            std::unique_ptr<ScoreModel> model(translator->ParseFromTree(document, "UTF-8"));
            ADD_FAILURE() << "read a document without root element";
        } catch (const QLException& e) {
            EXPECT_EQ(e.GetErrorCode(), 260115);
            EXPECT_EQ(e.GetParameters(), (std::vector<std::string>{"PMML", "the document"}));
        }
    }
}

TEST(GeneralRegressionTranslatorTest, ReadsMultinomialModelsOfBothKinds) {
    struct Row {
        const char* name;
        Edits edits;
    } rows[] = {
        {"multinomial", {}},
        {"multinomial from a generalized linear algorithm",
         {{"modelType=", "algorithmName=\"glm\" modelType="}}},
    };
    // Linear predictors of low, mid, high for x = 2 and colour blue:
    // 0, 0.5 + 2, -1 + 2.
    const double lin[] = {0.0, 2.5, 1.0};
    const double sum = std::exp(lin[0]) + std::exp(lin[1]) + std::exp(lin[2]);
    for (const Row& row : rows) {
        ParseOutcome outcome = Parse(Edited(Fixture("reader_multinomial.pmml"), row.edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << row.name << ": " << outcome.refusal->message;
        ScoreModel& model = *outcome.model;
        EXPECT_EQ(model.GetModelType(), ScoreModel::MT_MLR) << row.name;
        BaseCaseRecord record(*model.GetDictionary());
        record.SetNumber(record.GetIndex("x"), 2.0);
        record.SetString(record.GetIndex("colour"), "blue");
        ScoreResult* raw = nullptr;
        ASSERT_TRUE(model.GetScore(&record, raw, false).IsOK()) << row.name;
        std::unique_ptr<ScoreResult> result(raw);
        const auto& categorical = static_cast<const ScoreClsResult&>(*result);
        EXPECT_EQ(categorical.GetPrediction()->GetString(), "mid") << row.name;
        std::vector<std::pair<std::string, double>> pairs;
        for (const auto& [value, percent] : categorical.GetAllValuePercent())
            pairs.emplace_back(value->GetString(), percent);
        ASSERT_EQ(pairs.size(), 3u) << row.name;
        EXPECT_EQ(pairs[0].first, "high") << row.name;
        EXPECT_DOUBLE_EQ(pairs[0].second, std::exp(lin[2]) / sum) << row.name;
        EXPECT_EQ(pairs[1].first, "low") << row.name;
        EXPECT_DOUBLE_EQ(pairs[1].second, std::exp(lin[0]) / sum) << row.name;
        EXPECT_EQ(pairs[2].first, "mid") << row.name;
        EXPECT_DOUBLE_EQ(pairs[2].second, std::exp(lin[1]) / sum) << row.name;
    }
}

TEST(GeneralRegressionTranslatorTest, MultinomialModelsReadDerivedPredictorsFromTheirRecord) {
    // A constant derived covariate k = 3 that no case record holds; mid
    // weighs it by 1, so mid's linear predictor is 0.5 + x + 3.
    const Edits edits = {
        {"</MiningSchema>", "</MiningSchema><LocalTransformations><DerivedField name=\"k\" "
                            "optype=\"continuous\" dataType=\"double\"><Constant>3</Constant>"
                            "</DerivedField></LocalTransformations>"},
        {"<Predictor name=\"x\"/>", "<Predictor name=\"x\"/><Predictor name=\"k\"/>"},
        {"</ParameterList>", "<Parameter name=\"p3\" label=\"k\"/></ParameterList>"},
        {"</PPMatrix>",
         "<PPCell value=\"1\" predictorName=\"k\" parameterName=\"p3\"/></PPMatrix>"},
        {"</ParamMatrix>",
         "<PCell targetCategory=\"mid\" parameterName=\"p3\" beta=\"1\" df=\"1\"/></ParamMatrix>"},
    };
    ParseOutcome outcome = Parse(Edited(Fixture("reader_multinomial.pmml"), edits));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    ScoreModel& model = *outcome.model;
    for (bool indexed : {true, false}) {
        BaseCaseRecord record(*model.GetDictionary(), indexed);
        record.SetNumber(record.GetIndex("x"), -4.0);
        record.SetString(record.GetIndex("colour"), "red");
        ScoreResult* raw = nullptr;
        ASSERT_TRUE(model.GetScore(&record, raw, false).IsOK()) << "indexed " << indexed;
        std::unique_ptr<ScoreResult> result(raw);
        const auto& categorical = static_cast<const ScoreClsResult&>(*result);
        // low 0, mid -0.5, high -1.
        const double sum = 1.0 + std::exp(-0.5) + std::exp(-1.0);
        const StringValue mid("mid");
        EXPECT_EQ(categorical.GetPrediction()->GetString(), "low") << "indexed " << indexed;
        EXPECT_DOUBLE_EQ(categorical.GetPercent(&mid), std::exp(-0.5) / sum)
            << "indexed " << indexed;
    }
}

// With the document's lines known, refusals name the line of the element at
// fault (the fixture's x is mined on line 18, its first PCell is
// on line 31).
TEST(GeneralRegressionTranslatorTest, RefusalsNameTheLineOfTheElementAtFault) {
    const struct {
        const char* name;
        Edits edits;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"foreign element in the ParamMatrix",
         {{"<PCell parameterName=\"p1\"", "<PCov parameterName=\"p1\""}},
         260153,
         {"PCov (line 31)", "PCell", "ParamMatrix"}},
        {"PCell of an unknown parameter",
         {{"<PCell parameterName=\"p1\"", "<PCell parameterName=\"p9\""}},
         260258,
         {"LRdummy", "targetCategory", "p9", "parameterName", "PCell (line 31)"}},
        {"outliers without bounds",
         {{"<MiningField name=\"x\" usageType=\"active\"/>",
           "<MiningField name=\"x\" usageType=\"active\" outliers=\"asExtremeValues\"/>"}},
         260117,
         {"lowValue", "MiningField (line 18)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
        const ParseOutcome outcome = Parse(LinearDocument(row.edits), *translator, true);
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, row.code);
        EXPECT_EQ(outcome.refusal->parameters, row.parameters) << outcome.refusal->message;
    }
}
