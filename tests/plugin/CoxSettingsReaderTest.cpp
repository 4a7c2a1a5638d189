/*
 * Checks how the Cox settings of a PMML model are read, by applying small text edits to one
 * fixture and parsing the result. Accepted documents are compared through the model's getters or
 * by scoring one fixed case, and refused ones by error code and parameters. The tests first assert
 * whether there was a refusal, since the model may only be used when there was none. Scoring hands
 * back a result that the test deletes itself.
 */
#include "plugin/CoxSettingsReader.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "families/CoxRegModel.h"
#include "families/CoxRegResult.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace reader_test;
using MCQuillon_931::CoxRegModel;
using MCQuillon_931::CoxRegResult;

namespace {

// Its negative is the expected minimum time of a hazard table without cells.
const double kSysmis = NumericValue::GetSysmisValue();

// Also serves as the search text of edits, so its spacing and line breaks have to match the
// fixture exactly. Stratum A holds time 5 twice, with hazards 0.4 and 0.9, to show that the first
// one is kept.
const std::string kElementTables = R"(<BaseCumHazardTables>
      <BaselineStratum value="A" maxTime="10">
        <BaselineCell time="2" cumHazard="0.1"/>
        <BaselineCell time="5" cumHazard="0.4"/>
        <BaselineCell time="5" cumHazard="0.9"/>
      </BaselineStratum>
      <BaselineStratum value="B" maxTime="20">
        <BaselineCell time="3" cumHazard="0.2"/>
      </BaselineStratum>
    </BaseCumHazardTables>)";

// The leading extension of the model element, before the MiningSchema.
Edits LeadingExtension(const std::string& extension) {
    // The replacement repeats the text it searched for, so the extension is inserted in front and
    // the schema stays.
    return {{"<MiningSchema>", extension + "\n    <MiningSchema>"}};
}

// Only the first stratum carries varName, yet the name applies to the whole set. The times and
// hazards differ from those of the element tables, so a test can tell which source was read.
const std::string kExtensionTables = R"(<Extension name="X-BaseCumHazardTables">
      <X-Stratum varName="g" value="A">
        <X-BaseCumHazardTable><X-BaselineCell time="1" cumHazard="0.3"/></X-BaseCumHazardTable>
        <X-BaseMaxTime value="8"/>
      </X-Stratum>
      <X-Stratum value="B">
        <X-BaseCumHazardTable><X-BaselineCell time="4" cumHazard="0.6"/></X-BaseCumHazardTable>
        <X-BaseMaxTime value="9"/>
      </X-Stratum>
    </Extension>)";

// Takes the first list by value, so shared constants passed to it stay unchanged. Its edits come
// before those of the second list.
Edits Combined(Edits first, const Edits& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Has to stay below kElementTables: constants in one source file are initialised in order, and
// this one copies that string.
const Edits kWithoutElementTables = {{kElementTables, ""}};

// The tables, minimum times and maximum times run parallel to the strata. Without strata the list
// of categories is empty, but there is still one entry in each of the other three.
struct Expected {
    std::string stratumVariable;
    std::vector<std::string> strata;
    std::vector<CoxRegModel::HazardTable> tables;
    std::vector<double> minTimes;
    std::vector<double> maxTimes;
    // Keyed by stratum value, or by "No_StratumVariable_" when there are no strata.
    std::map<std::string, double> maxTimeMap;
};

struct FormRow {
    const char* name;
    Edits edits;
    Expected expected;
};

// A case of stratum A at time 3 with x = 1.
MCScore::MCStatus ScoreCase(ScoreModel& model, ScoreResult*& result, const char* f = "a") {
    // Fields are set by position in the model's dictionary, so reordering the fixture's fields
    // would break this case. Position 2 is left unset.
    BaseCaseRecord record(*model.GetDictionary());
    record.SetNumber(0, 1.0);
    record.SetNumber(1, 3.0);
    record.SetString(3, "A");
    record.SetString(4, f);
    record.SetNumber(5, 1.0);
    // The result comes back through the reference parameter, and the calling test has to delete
    // it.
    return model.GetScore(&record, result, false);
}

// Starts from the unedited fixture on every call, so edits from one row can't leak into the next.
// An empty list parses the fixture as it stands.
ParseOutcome ParseCox(const Edits& edits) {
    return Parse(Edited(Fixture("cox_settings.pmml"), edits));
}

// The cast is unchecked and the model is dereferenced, so call this only after asserting that
// there was no refusal. Keep the outcome in a variable while the reference is in use.
const CoxRegModel& Cox(const ParseOutcome& outcome) {
    return static_cast<const CoxRegModel&>(*outcome.model);
}

} // namespace

TEST(CoxSettingsReaderTest, ReadsHazardTablesInEveryForm) {
    // The minimum time is that of the first cell, while the maximum comes from its own attribute
    // or element: stratum A has cells at 2 and 5 but a maximum of 10. A varName on the first
    // stratum wins over baselineStrataVariable, giving f instead of g. An unstratified table keeps
    // the variable name g although it has no categories, and a table without cells still counts as
    // one empty table.
    const FormRow rows[] = {
        {"strata of the element; a repeated time keeps its first hazard",
         {},
         {"g",
          {"A", "B"},
          {{{2.0, 0.1}, {5.0, 0.4}}, {{3.0, 0.2}}},
          {2.0, 3.0},
          {10.0, 20.0},
          {{"A", 10.0}, {"B", 20.0}}}},
        {"stratum variable named by the first stratum",
         {{"<BaselineStratum value=\"A\"", "<BaselineStratum varName=\"f\" value=\"A\""}},
         {"f",
          {"A", "B"},
          {{{2.0, 0.1}, {5.0, 0.4}}, {{3.0, 0.2}}},
          {2.0, 3.0},
          {10.0, 20.0},
          {{"A", 10.0}, {"B", 20.0}}}},
        {"unstratified element with baselineStrataVariable",
         {{kElementTables, R"(<BaseCumHazardTables maxTime="7">
      <BaselineCell time="1" cumHazard="0.3"/>
    </BaseCumHazardTables>)"}},
         {"g", {}, {{{1.0, 0.3}}}, {1.0}, {7.0}, {{"No_StratumVariable_", 7.0}}}},
        {"unstratified element without cells or stratum variable",
         {{kElementTables, R"(<BaseCumHazardTables maxTime="7"/>)"},
          {" baselineStrataVariable=\"g\"", ""}},
         {"", {}, {{}}, {-kSysmis}, {7.0}, {{"No_StratumVariable_", 7.0}}}},
        {"strata of the extension",
         Combined(kWithoutElementTables, LeadingExtension(kExtensionTables)),
         {"g",
          {"A", "B"},
          {{{1.0, 0.3}}, {{4.0, 0.6}}},
          {1.0, 4.0},
          {8.0, 9.0},
          {{"A", 8.0}, {"B", 9.0}}}},
        {"unstratified extension",
         Combined(Combined(kWithoutElementTables, {{" baselineStrataVariable=\"g\"", ""}}),
                  LeadingExtension(R"(<Extension name="X-BaseCumHazardTables">
      <X-BaseCumHazardTable><X-BaselineCell time="2" cumHazard="0.5"/></X-BaseCumHazardTable>
      <X-BaseMaxTime value="6"/>
    </Extension>)")),
         {"", {}, {{{2.0, 0.5}}}, {2.0}, {6.0}, {{"No_StratumVariable_", 6.0}}}},
    };
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = ParseCox(row.edits);
        // Ends the whole test rather than just this row, because the lines below need a model.
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const CoxRegModel& model = Cox(outcome);
        EXPECT_EQ(model.GetStratumVariableName(), row.expected.stratumVariable);
        EXPECT_EQ(model.GetStratumCategs(), row.expected.strata);
        EXPECT_EQ(model.GetCumHazardTables(), row.expected.tables);
        EXPECT_EQ(model.GetMinTimes(), row.expected.minTimes);
        EXPECT_EQ(model.GetMaxTimes(), row.expected.maxTimes);
        EXPECT_EQ(model.GetStratumCatValMaxMap(), row.expected.maxTimeMap);
    }
}

TEST(CoxSettingsReaderTest, ReadsTimeVariablesStatusValuesAndBasePoint) {
    const ParseOutcome outcome = ParseCox({});
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const CoxRegModel& model = Cox(outcome);
    EXPECT_EQ(model.GetModelType(), ScoreModel::MT_COXREG);
    EXPECT_EQ(model.GetEndTimeVariableName(), "time");
    EXPECT_EQ(model.GetVarRole("time"), ScoreModel::ROLE_TIME);
    EXPECT_EQ(model.GetVarRole("g"), ScoreModel::ROLE_STRATUM);
    // One reference point for each parameter, in parameter order: 1.5 for p0 and 0.25 for p1.
    EXPECT_EQ(model.GetBasePointTable(), (std::vector<double>{1.5, 0.25}));

    // Version 3.2 names its variables only through extensions.
    const ParseOutcome legacy =
        ParseCox(Combined({{"version=\"4.3\"", "version=\"3.2\""},
                           {" endTimeVariable=\"time\"", ""},
                           {" referencePoint=\"1.5\"", ""},
                           {" referencePoint=\"0.25\"", ""}},
                          LeadingExtension(R"(<Extension name="endTimeVariable" value="time"/>
    <Extension name="startTimeVariable" value="start"/>
    <Extension name="subjectIDVariable" value="x"/>
    <Extension name="referencePoint">
      <X-BasePoint parameterName="p0" value="2"/>
      <X-BasePoint parameterName="p1" value="0.5"/>
    </Extension>)")));
    // The attributes were removed by the edits above, so the names and points checked below have
    // to come from the extensions.
    ASSERT_FALSE(legacy.refusal.has_value()) << legacy.refusal->message;
    const CoxRegModel& old = Cox(legacy);
    EXPECT_EQ(old.GetEndTimeVariableName(), "time");
    EXPECT_EQ(old.GetStartTimeVariableName(), "start");
    EXPECT_EQ(old.GetVarRole("start"), ScoreModel::ROLE_TIME);
    EXPECT_EQ(old.GetSubjectVariableName(), "x");
    // Differs from the 1.5 and 0.25 of the unedited fixture, which shows that the X-BasePoint
    // values were used.
    EXPECT_EQ(old.GetBasePointTable(), (std::vector<double>{2.0, 0.5}));
}

// The status values are observed through a scored result, so each row has to parse and score
// before its string can be compared.
TEST(CoxSettingsReaderTest, StatusValuesGoToTheCoxModelOfKindTenOnly) {
    struct Row {
        const char* name;
        Edits edits;
        ScoreModel::ModelType type;
        std::string deadString;
    };
    // The expected string puts a comma after each value, the last one included. Changing the model
    // to the complex samples form, or renaming the status stratum, leaves it empty without causing
    // a refusal.
    const Row rows[] = {
        {"coxph", {}, ScoreModel::MT_COXREG, "1,2,"},
        {"complex samples",
         {{"modelType=\"CoxRegression\" algorithmName=\"coxph\"",
           "modelType=\"generalLinear\" algorithmName=\"complexSamplesCox\""}},
         ScoreModel::MT_CSCOXREG,
         ""},
        {"a first stratum of another name",
         {{"<X-Stratum name=\"status\">", "<X-Stratum name=\"event\">"}},
         ScoreModel::MT_COXREG,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParseOutcome outcome = ParseCox(row.edits);
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        EXPECT_EQ(outcome.model->GetModelType(), row.type);
        // Starts as null so that the assertion below catches a scoring call that produced nothing,
        // before the cast uses the pointer.
        ScoreResult* result = nullptr;
        // The returned status is not examined, as this test only needs a result to read the string
        // from.
        ScoreCase(*outcome.model, result);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(static_cast<CoxRegResult*>(result)->GetDeadString(), row.deadString);
        delete result;
    }
}

TEST(CoxSettingsReaderTest, ReadModelScoresCentredAtTheReferencePoints) {
    ParseOutcome outcome = ParseCox({});
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    ScoreResult* result = nullptr;
    const MCScore::MCStatus status = ScoreCase(*outcome.model, result);
    // Has to hold before the result is cast and read.
    ASSERT_TRUE(status.IsOK());
    // eta = 0.5 * (1 - 1.5) - 0.25 * (1 - 0.25); stratum A at time 3: 0.1.
    const double cumHazard = std::exp(0.5 * (1.0 - 1.5) - 0.25 * (1.0 - 0.25)) * 0.1;
    const auto& cox = *static_cast<CoxRegResult*>(result);
    // Here x = 1 and f = a, whose indicator is 1, so eta = -0.25 - 0.1875 = -0.4375. Time 3 lies
    // between the cells at 2 and 5, so the hazard of the earlier cell applies, giving about 0.6456
    // * 0.1 = 0.0646.
    EXPECT_DOUBLE_EQ(cox.GetCumHazardValue(), cumHazard);
    // The prediction is the survival probability, exp(-0.0646), or about 0.937.
    EXPECT_DOUBLE_EQ(cox.GetPrediction()->GetDouble(), std::exp(-cumHazard));
    delete result;
}

// Each row breaks one thing in a document that otherwise parses, and expects the exact code with
// the names or counts that the message is built from.
TEST(CoxSettingsReaderTest, RefusesIncompleteOrUnpairedSettings) {
    struct Row {
        const char* name;
        Edits edits;
        long code;
        std::vector<std::string> parameters;
    };
    // Reference points are all or nothing: one point for two parameters is refused, with 1 and 2
    // among the parameters. Hazard data under another extension name gives the same refusal as no
    // data at all. An extension stratum with two tables contributes none, so the counts disagree
    // as 1 against 2. Giving tables in both places isn't resolved by preferring one; they add up,
    // and 4 stands against 2.
    const Row rows[] = {
        {"version 3.2 without an end time variable",
         {{"version=\"4.3\"", "version=\"3.2\""}, {" endTimeVariable=\"time\"", ""}},
         260120,
         {"endTimeVariable", "GeneralRegressionModel"}},
        {"no hazard table",
         kWithoutElementTables,
         260121,
         {"X-BaseCumHazardTables", "Extension", "GeneralRegressionModel"}},
        {"hazard data only in an extension of another name",
         Combined(kWithoutElementTables, LeadingExtension(R"(<Extension name="X-Other">
      <X-BaseCumHazardTable><X-BaselineCell time="2" cumHazard="0.5"/></X-BaseCumHazardTable>
    </Extension>)")),
         260121,
         {"X-BaseCumHazardTables", "Extension", "GeneralRegressionModel"}},
        {"stratum variable in no dictionary",
         {{"baselineStrataVariable=\"g\"", "baselineStrataVariable=\"h\""}},
         260125,
         {"h", "DataDictionary", "TransformationDictionary"}},
        {"end time extension in no dictionary",
         Combined({{"version=\"4.3\"", "version=\"3.2\""}, {" endTimeVariable=\"time\"", ""}},
                  LeadingExtension(R"(<Extension name="endTimeVariable" value="when"/>)")),
         260125,
         {"when", "DataDictionary", "TransformationDictionary"}},
        {"reference points for all but one parameter",
         {{" referencePoint=\"0.25\"", ""}},
         260251,
         {"1", "X-BasePoint", "referencePoint", "2", "Parameter", "ParameterList"}},
        {"reference point of an unknown parameter",
         Combined({{" referencePoint=\"0.25\"", ""}},
                  LeadingExtension(R"(<Extension name="referencePoint">
      <X-BasePoint parameterName="p9" value="2"/>
    </Extension>)")),
         260305,
         {"p9", "referencePoint", "ParameterList"}},
        {"an extension stratum with two tables has none",
         Combined(kWithoutElementTables,
                  LeadingExtension(R"(<Extension name="X-BaseCumHazardTables">
      <X-Stratum varName="g" value="A">
        <X-BaseCumHazardTable><X-BaselineCell time="1" cumHazard="0.3"/></X-BaseCumHazardTable>
        <X-BaseCumHazardTable><X-BaselineCell time="2" cumHazard="0.4"/></X-BaseCumHazardTable>
        <X-BaseMaxTime value="8"/>
      </X-Stratum>
      <X-Stratum value="B">
        <X-BaseCumHazardTable><X-BaselineCell time="4" cumHazard="0.6"/></X-BaseCumHazardTable>
        <X-BaseMaxTime value="9"/>
      </X-Stratum>
    </Extension>)")),
         260306,
         {"1", "2", "1", "2"}},
        {"tables of the extension and of the element together",
         LeadingExtension(kExtensionTables),
         260306,
         {"4", "2", "2", "2"}},
        {"stratum without maxTime",
         {{"<BaselineStratum value=\"B\" maxTime=\"20\">", "<BaselineStratum value=\"B\">"}},
         260401,
         {"maxTime"}},
        {"cell without cumHazard",
         {{"<BaselineCell time=\"3\" cumHazard=\"0.2\"/>", "<BaselineCell time=\"3\"/>"}},
         260401,
         {"cumHazard"}},
        {"stratum without value",
         {{"<BaselineStratum value=\"B\"", "<BaselineStratum"}},
         260401,
         {"value"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = ParseCox(row.edits);
        // Checked first because the lines below read the refusal, which would be invalid on an
        // empty optional.
        ASSERT_TRUE(outcome.refusal.has_value());
        // A refused document must not leave a partly filled model behind.
        EXPECT_EQ(outcome.model, nullptr);
        // The message is printed on a mismatch, since a code alone says little about which check
        // refused the document.
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        ExpectParameters(*outcome.refusal, row.parameters);
    }
}

// Checks both the stored matrix and its effect on a score, because a matrix could be read
// correctly and still be ignored in scoring.
TEST(CoxSettingsReaderTest, FactorsTakeContrastMatricesInTheCoxForms) {
    struct Row {
        const char* name;
        std::string predictor;
    };
    // Three spellings of one matrix, with a row for each category in the order a, b. They share
    // one expected value, so the spelling must make no difference.
    const Row rows[] = {
        {"Matrix over the factor's categories", R"(<Predictor name="f">
        <Matrix nbRows="2" nbCols="2">
          <Array type="real" n="2">1 0</Array>
          <Array type="real" n="2">-1 2</Array>
        </Matrix>
      </Predictor>)"},
        {"contrastMatrix Extension", R"(<Predictor name="f">
        <Extension name="contrastMatrix">
          <X-Basis nrow="2" ncol="2">
            <Row value="a">1 0</Row>
            <Row value="b">-1 2</Row>
          </X-Basis>
        </Extension>
      </Predictor>)"},
        {"contrastMatrixType with Categories", R"(<Predictor name="f" contrastMatrixType="custom">
        <Categories><Category value="a"/><Category value="b"/></Categories>
        <Matrix nbRows="2" nbCols="2">
          <Array type="real" n="2">1 0</Array>
          <Array type="real" n="2">-1 2</Array>
        </Matrix>
      </Predictor>)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Swaps the empty predictor element for the row's version, leaving the rest of the fixture
        // unchanged.
        ParseOutcome outcome = ParseCox({{"<Predictor name=\"f\"/>", row.predictor}});
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const CoxRegModel& model = Cox(outcome);
        const int f = model.GetPredictorIndex("f");
        // Matrices are stored by predictor index, so the size is checked before the subscript
        // below; reading past the end would be undefined.
        ASSERT_LT(f, static_cast<int>(model.GetContrastMatrices().size()));
        EXPECT_EQ(model.GetContrastMatrices()[f],
                  (std::vector<std::vector<double>>{{1.0, 0.0}, {-1.0, 2.0}}));
        // Case f = b, parameter level a: entry (b, a) = -1 replaces the
        // 0/1 indicator.
        ScoreResult* result = nullptr;
        // Category b is used because a would prove nothing: its entry (a, a) is 1, the same as the
        // plain indicator.
        ASSERT_TRUE(ScoreCase(*outcome.model, result, "b").IsOK());
        // With the matrix eta = -0.25 + 0.3125 = 0.0625, so the hazard is about 0.1064. The plain
        // indicator for b would be 0, giving eta = -0.1875 and about 0.0829, so the two can't be
        // confused.
        const double cumHazard = std::exp(0.5 * (1.0 - 1.5) - 0.25 * (-1.0 - 0.25)) * 0.1;
        EXPECT_DOUBLE_EQ(static_cast<CoxRegResult*>(result)->GetCumHazardValue(), cumHazard);
        delete result;
    }
}
