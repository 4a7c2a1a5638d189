#include "plugin/MiningSchemaReader.h"

#include "core_interface/dictionary/ScoreVarStats.h"
#include "core_interface/errors/QLException.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace reader_test;
using ::testing::ElementsAreArray;

namespace {

const std::string kSchemaEnd = "    </MiningSchema>";
const std::string kTransformations = R"(<TransformationDictionary>
    <DerivedField name="x2" optype="continuous" dataType="double"><FieldRef field="x"/></DerivedField>
  </TransformationDictionary>
  <GeneralRegressionModel )";

std::string Document(const Edits& edits) {
    return Edited(Fixture("reader_linear_regression.pmml"), edits);
}

// Adds mining fields (or extensions) at the end of the mining schema.
Edits WithFields(const std::string& fields, Edits more = {}) {
    more.insert(more.begin(), {kSchemaEnd, fields + "\n" + kSchemaEnd});
    return more;
}

struct RefusalRow {
    const char* name;
    Edits edits;
    long code;
    std::vector<std::string> parameters;
};

const RefusalRow kRefusalRows[] = {
    {"second target field",
     WithFields(R"(<MiningField name="z" usageType="target"/>)"),
     260204,
     {"z"}},
    {"input listed twice", WithFields(R"(<MiningField name="x"/>)"), 260126, {"x"}},
    {"target listed again as input",
     WithFields(R"(<MiningField name="y" usageType=""/>)"),
     260126,
     {"y"}},
    {"field in no dictionary",
     WithFields(R"(<MiningField name="w"/>)"),
     260125,
     {"w", "DataDictionary", "TransformationDictionary"}},
    {"outliers as extreme values without bounds at 4.3",
     WithFields(R"(<MiningField name="z" outliers="asExtremeValues"/>)"),
     260117,
     {"lowValue", "MiningField"}},
    {"outliers as extreme values without high value at 4.3",
     WithFields(R"(<MiningField name="z" outliers="asExtremeValues" lowValue="0"/>)"),
     260118,
     {"highValue", "MiningField"}},
    {"low value that is no number",
     WithFields(R"(<MiningField name="z" lowValue="low"/>)"),
     260403,
     {}},
    {"low value that is no number after a replacement and a high value",
     WithFields(
         R"(<MiningField name="z" missingValueReplacement="1" highValue="9" lowValue="-"/>)"),
     260403,
     {}},
    {"replacement that is no number",
     WithFields(R"(<MiningField name="z" missingValueReplacement="n/a"/>)"),
     260403,
     {}},
    {"no target field",
     {{"name=\"y\" usageType=\"predicted\"", "name=\"y\""}, {"targetVariableName=\"y\" ", ""}},
     260133,
     {}},
    {"targetVariableName other than the target field",
     {{"targetVariableName=\"y\"", "targetVariableName=\"x\""}},
     260202,
     {"x", "DataDictionary"}},
    {"targetVariableName while the mining schema has no target (clustering)",
     {{"name=\"y\" usageType=\"predicted\"", "name=\"y\""},
      {"functionName=\"regression\"", "functionName=\"clustering\""}},
     260202,
     {"y", "DataDictionary"}},
    {"categorical target without categories",
     {{"name=\"y\" usageType=\"predicted\"", "name=\"grade\" usageType=\"predicted\""},
      {"targetVariableName=\"y\"", "targetVariableName=\"grade\""}},
     260126,
     {"grade"}},
    {"target named without a mining schema is in no dictionary",
     {{"version=\"4.3\"", "version=\"3.0\""},
      {"targetVariableName=\"y\"", "targetVariableName=\"w\""},
      {"<MiningSchema>", "<!--"},
      {"</MiningSchema>", "-->"}},
     260125,
     {"w", "DataDictionary", "TransformationDictionary"}},
    {"unknown invalidValueTreatment",
     WithFields(R"(<MiningField name="z" invalidValueTreatment="asNull"/>)"),
     260413,
     {"asNull", "invalidValueTreatment", "MiningField"}},
    {"invalidValueTreatment asValue, which scoring does not apply",
     WithFields(R"(<MiningField name="colour" invalidValueTreatment="asValue"/>)"),
     260312,
     {"regression", "colour", "invalidValueTreatment asValue is not supported"}},
    {"derived-field extension without mining fields",
     WithFields(R"(<Extension extender="quillon" name="derivedFields"/>)",
                {{"<GeneralRegressionModel ", kTransformations}}),
     260115,
     {"MiningField", "derivedFields"}},
};

} // namespace

TEST(MiningSchemaReaderTest, RefusesFaultyMiningSchemasAndTargets) {
    for (const RefusalRow& row : kRefusalRows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(Document(row.edits));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        if (!row.parameters.empty()) {
            ExpectParameters(*outcome.refusal, row.parameters);
        }
    }
}

namespace {

struct FieldExpectation {
    std::string field;
    ScoreModel::VarRole role;
    std::optional<double> replacement;
    std::optional<double> low;
    std::optional<double> high;
    int outlierTreatment;
    bool hasEncoder;
};

struct FieldRow {
    const char* name;
    Edits edits;
    FieldExpectation expected;
};

const std::optional<double> kNone;

const FieldRow kFieldRows[] = {
    {"other usage type gets no role but its settings",
     WithFields(R"(<MiningField name="z" usageType="supplementary" missingValueReplacement="5"/>)"),
     {"z", ScoreModel::ROLE_NONE, 5.0, kNone, kNone, 0, false}},
    {"empty usage type is active",
     WithFields(R"(<MiningField name="z" usageType=""/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, kNone, kNone, 0, false}},
    {"absent usage type is active",
     WithFields(R"(<MiningField name="z"/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, kNone, kNone, 0, false}},
    {"replacement and bounds",
     WithFields(
         R"(<MiningField name="z" missingValueReplacement="2.5" lowValue="-1" highValue="8"/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, 2.5, -1.0, 8.0, 0, false}},
    {"high value alone",
     WithFields(R"(<MiningField name="z" highValue="8" lowValue=""/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, kNone, 8.0, 0, false}},
    {"outliers as missing values",
     WithFields(R"(<MiningField name="z" outliers="asMissingValues" lowValue="0" highValue="1"/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, 0.0, 1.0, 1, false}},
    {"outliers as extreme values with bounds",
     WithFields(R"(<MiningField name="z" outliers="asExtremeValues" lowValue="0" highValue="1"/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, 0.0, 1.0, 2, false}},
    {"outliers as extreme values without bounds at 4.2",
     WithFields(R"(<MiningField name="z" outliers="asExtremeValues"/>)",
                {{"version=\"4.3\"", "version=\"4.2\""}}),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, kNone, kNone, 2, false}},
    {"other outlier treatment changes nothing",
     WithFields(R"(<MiningField name="z" outliers="asIs" lowValue="0"/>)"),
     {"z", ScoreModel::ROLE_PREDICTOR, kNone, 0.0, kNone, 0, false}},
    {"categorical field gets its encoder only",
     WithFields(R"(<MiningField name="colour" missingValueReplacement="red"/>)"),
     {"colour", ScoreModel::ROLE_PREDICTOR, kNone, kNone, kNone, 0, true}},
    {"target by usage type target",
     {{"name=\"y\" usageType=\"predicted\"", "name=\"y\" usageType=\"target\""}},
     {"y", ScoreModel::ROLE_TARGET, kNone, kNone, kNone, 0, false}},
    {"target named without a mining schema",
     {{"version=\"4.3\"", "version=\"3.0\""},
      {"<MiningSchema>", "<!--"},
      {"</MiningSchema>", "-->"}},
     {"y", ScoreModel::ROLE_TARGET, kNone, kNone, kNone, 0, false}},
    {"derived-field extension ignored without transformations",
     WithFields(
         R"(<Extension extender="quillon" name="derivedFields"><MiningField name="w"/></Extension>)"),
     {"x", ScoreModel::ROLE_COVARIATE, kNone, kNone, kNone, 0, false}},
    {"other extensions skipped",
     WithFields(
         R"(<Extension extender="other" name="derivedFields"><MiningField name="w"/></Extension>)",
         {{"<GeneralRegressionModel ", kTransformations}}),
     {"x", ScoreModel::ROLE_COVARIATE, kNone, kNone, kNone, 0, false}},
    {"derived-field extension reads derived fields",
     WithFields(
         R"(<Extension extender="quillon" name="derivedFields"><MiningField name="x2" highValue="4"/></Extension>)",
         {{"<GeneralRegressionModel ", kTransformations}}),
     {"x2", ScoreModel::ROLE_PREDICTOR, kNone, kNone, 4.0, 0, false}},
};

const ScoreDictVar* FindField(const ScoreModel& model, const std::string& name) {
    if (const ScoreDictVar* variable = model.GetDictionary()->GetVar(name))
        return variable;
    if (model.GetTransformationDictionary() != nullptr)
        return model.GetTransformationDictionary()->GetVar(name);
    return nullptr;
}

void ExpectStatistic(const char* what, double actual, const std::optional<double>& expected) {
    if (expected.has_value()) {
        EXPECT_EQ(actual, *expected) << what;
    } else {
        EXPECT_TRUE(NumericValue::IsSystemMissingValue(actual)) << what << " " << actual;
    }
}

} // namespace

TEST(MiningSchemaReaderTest, GivesFieldsTheirRolesAndSettings) {
    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(Document(row.edits));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const FieldExpectation& expected = row.expected;
        const ScoreDictVar* variable = FindField(*outcome.model, expected.field);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(outcome.model->GetVarRole(variable), expected.role);
        EXPECT_EQ(variable->GetOutlierTreatment(), expected.outlierTreatment);
        EXPECT_EQ(variable->GetCategoryEncoder() != nullptr, expected.hasEncoder);
        const ScoreVarStats* stats = variable->GetVarStats();
        const bool expectsStats = expected.replacement || expected.low || expected.high;
        ASSERT_EQ(stats != nullptr, expectsStats);
        if (stats == nullptr)
            continue;
        if (expected.replacement.has_value()) {
            ASSERT_NE(stats->GetMissingReplacement(), nullptr);
            EXPECT_EQ(stats->GetMissingReplacement()->GetDouble(), *expected.replacement);
        } else {
            EXPECT_EQ(stats->GetMissingReplacement(), nullptr);
        }
        ExpectStatistic("low", stats->GetLowValue(), expected.low);
        ExpectStatistic("high", stats->GetHighValue(), expected.high);
    }
}

TEST(MiningSchemaReaderTest, ClusteringModelMayLackATarget) {
    const ParseOutcome outcome =
        Parse(Document({{"name=\"y\" usageType=\"predicted\"", "name=\"y\""},
                        {"functionName=\"regression\"", "functionName=\"clustering\""},
                        {"targetVariableName=\"y\" ", ""}}));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    EXPECT_EQ(outcome.model->GetTargetVar(), nullptr);
}

namespace {

using MCQuillon_931::ReaderKind;

struct TargetKindRow {
    const char* name;
    std::string target;
    ReaderKind kind;
    bool regressionFunction;
    std::optional<long> code;
    bool interceptByLabel;
};

// A mining schema whose target is the named field of a dictionary with
// continuous, three-category, two-category and undeclared-category fields.
std::string TargetDocument(const std::string& target) {
    return R"pmml(<PMML version="4.3"><DataDictionary>
      <DataField name="y" optype="continuous" dataType="double"/>
      <DataField name="colour" optype="categorical" dataType="string">
        <Value value="red"/><Value value="green"/><Value value="blue"/></DataField>
      <DataField name="flag" optype="categorical" dataType="string">
        <Value value="yes"/><Value value="no"/></DataField>
      <DataField name="grade" optype="ordinal" dataType="integer"/>
    </DataDictionary>
    <GeneralRegressionModel modelType="multinomialLogistic"><MiningSchema>
      <MiningField name=")pmml" +
           target +
           R"pmml(" usageType="predicted"/></MiningSchema></GeneralRegressionModel></PMML>)pmml";
}

} // namespace

TEST(MiningSchemaReaderTest, ChecksThatTheTargetFitsTheReaderKind) {
    const std::optional<long> fits;
    const TargetKindRow rows[] = {
        {"binary logistic with two categories", "flag", ReaderKind::BinaryLogistic, true, fits,
         true},
        {"binary logistic with three categories", "colour", ReaderKind::BinaryLogistic, true,
         260181, true},
        {"binary logistic with a continuous target", "y", ReaderKind::BinaryLogistic, true, 260181,
         false},
        {"generalized linear, continuous response", "y", ReaderKind::GeneralizedLinear, true, fits,
         false},
        {"generalized linear, continuous response from a categorical target", "flag",
         ReaderKind::GeneralizedLinear, true, 260184, true},
        {"generalized linear, two-category response", "flag", ReaderKind::GeneralizedLinear, false,
         fits, true},
        {"generalized linear, two-category response from three categories", "colour",
         ReaderKind::GeneralizedLinear, false, 260181, true},
        {"multinomial with declared categories", "colour", ReaderKind::Multinomial, true, fits,
         true},
        {"multinomial with undeclared categories", "grade", ReaderKind::Multinomial, true, 260126,
         false},
        {"Cox regression with undeclared categories", "grade", ReaderKind::CoxRegression, true,
         fits, false},
        {"complex samples Cox with undeclared categories", "grade", ReaderKind::ComplexSamplesCox,
         true, fits, false},
    };
    for (const TargetKindRow& row : rows) {
        SCOPED_TRACE(row.name);
        DirectParse direct(TargetDocument(row.target), row.kind);
        direct.Get().regressionFunction = row.regressionFunction;
        std::optional<long> code;
        try {
            MCQuillon_931::MiningSchemaReader(direct.Get()).Read(direct.ModelChild("MiningSchema"));
        } catch (const QLException& e) {
            code = e.GetErrorCode();
            EXPECT_EQ(e.GetParameters().back(), row.target);
        }
        EXPECT_EQ(code, row.code);
        if (!code.has_value()) {
            EXPECT_EQ(direct.Get().interceptByLabel, row.interceptByLabel);
        }
    }
}

TEST(MiningSchemaReaderTest, ReadsEachFieldsInvalidValueTreatment) {
    const struct {
        const char* attribute; // empty: none
        ScoreDictVar::InvalidValueTreatment treatment;
    } rows[] = {
        {"", ScoreDictVar::INVALID_RETURN_INVALID},
        {R"(invalidValueTreatment="returnInvalid")", ScoreDictVar::INVALID_RETURN_INVALID},
        {R"(invalidValueTreatment="asMissing")", ScoreDictVar::INVALID_AS_MISSING},
        {R"(invalidValueTreatment="asIs")", ScoreDictVar::INVALID_AS_IS},
    };
    for (const auto& row : rows) {
        for (const char* field : {"z", "colour"}) {
            SCOPED_TRACE(std::string(field) + " " + row.attribute);
            const ParseOutcome outcome = Parse(Document(WithFields(
                std::string("<MiningField name=\"") + field + "\" " + row.attribute + "/>")));
            ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
            const ScoreDictVar* variable = FindField(*outcome.model, field);
            ASSERT_NE(variable, nullptr);
            EXPECT_EQ(variable->GetInvalidValueTreatment(), row.treatment);
        }
    }
}

// y = 2x + 1, x replaced by 5 when missing: a cell that does not read as a
// number is invalid, and only asMissing hands it to the replacement.
TEST(MiningSchemaReaderTest, ATypoInACellIsNotTakenForAMissingValue) {
    const struct {
        const char* treatment;
        const char* cell;
        long code;
        double prediction;
    } rows[] = {
        {"", "3", 0, 7.0},
        {"", "3,5", 90032, 0.0},
        {"", "inf", 90032, 0.0},
        {R"(invalidValueTreatment="asMissing")", "3,5", 0, 11.0},
        {R"(invalidValueTreatment="asIs")", "3,5", 90032, 0.0},
        {R"(invalidValueTreatment="asIs")", "", 0, 11.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.treatment) + " '" + row.cell + "'");
        const ParseOutcome outcome =
            Parse(Document({{R"(<MiningField name="x" usageType="active"/>)",
                             std::string(R"(<MiningField name="x" usageType="active" )") +
                                 R"(missingValueReplacement="5" )" + row.treatment + "/>"}}));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        outcome.model->SetMissingValuePolicy(ScoreModel::MV_SUBSTITUTE);
        BaseCaseRecord record(*outcome.model->GetDictionary());
        if (*row.cell != '\0')
            record.SetText(record.GetIndex("x"), row.cell);
        ScoreResult* raw = nullptr;
        const MCScore::MCStatus status = outcome.model->GetScore(&record, raw, false);
        std::unique_ptr<ScoreResult> result(raw);
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.code);
        if (row.code != 0) {
            EXPECT_EQ(status.GetDiscreteDatum(), 0) << "the datum names x, predictor 0";
            continue;
        }
        EXPECT_EQ(result->GetPrediction()->GetDouble(), row.prediction);
    }
}
