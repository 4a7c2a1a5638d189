/*
 * Scores small Cox models built in memory and checks the cumulative hazard exp(eta) * H0(time),
 * the survival exp(-hazard) and the status codes. CoxFixture describes a model and its Build
 * assembles it; a Case holds the input values, which Score writes into a new record before calling
 * GetScore. The result object is kept between calls within a test, so a test that needs an empty
 * one has to call DropResult first. Where a refusal is expected, Traced also collects the log
 * lines written during scoring.
 */
#include "families/CoxRegModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/VarStats.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CoxRegResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();

// Fields, in record slot order: "status" (the target), "time", the stratum
// "g" (numeric or string), the factor "f" (categories a, b, c) and the
// covariate "x". Parameters "fa" and "fb" test f = a and f = b, "x" is x.
// The single default table runs from time 1 to the maximum time 5.
struct CoxFixture {
    // With the estimates left at 0, eta is 0 and the cumulative hazard equals the baseline hazard
    // read from the table.
    double betaFa = 0.0;
    double betaFb = 0.0;
    double betaX = 0.0;
    // Each table lists pairs of time and cumulative baseline hazard. With strata there is one
    // table per stratum value, and minTimes and maxTimes have an entry for each table in the same
    // order.
    std::vector<CoxRegModel::HazardTable> tables = {{{1.0, 0.1}, {2.0, 0.3}, {4.0, 0.6}}};
    std::vector<double> minTimes = {1.0};
    std::vector<double> maxTimes = {5.0};
    bool numericStratum = true;
    std::string stratumName = "";
    std::vector<std::string> strata = {};
    // One entry per parameter, in the order fa, fb, x. A list of another length is not used for
    // centring.
    std::vector<double> basePoint = {};
    // Rows and columns of the contrast matrix stand for these categories of
    // f; no matrix when empty.
    std::vector<std::string> contrastCategories = {};
    std::vector<std::vector<double>> contrast = {};
    std::string targetString = "1,";
    ScoreModel::MVPolicy policy = ScoreModel::MV_MISSING_PREDICTION;
    // The missing-value replacement of x, when it has one.
    std::optional<double> xReplacement = std::nullopt;
    ScoreDictVar::InvalidValueTreatment timeTreatment = ScoreDictVar::INVALID_RETURN_INVALID;

    // Builds the model in the order the calls depend on: dictionary, parameters and predictors,
    // then the tables, then Setup, and at last the cells and FinishSetup. The argument is the
    // answer that Setup must give. Building goes on after a refusal, so a refused model can be
    // scored as well. SetContrastMatrix is called only when categories are given, which leaves f
    // to be tested by plain indicators otherwise.
    std::unique_ptr<CoxRegModel> Build(bool expectSetup = true) const {
        auto model = std::make_unique<CoxRegModel>(ScoreModel::MT_COXREG);
        auto* dictionary = new BaseDictionary();
        // The order of the AddVar calls sets the slots that Score fills by number: 0 for status, 1
        // for time and 2 to 4 for g, f and x. A field added in between would shift them.
        dictionary->AddVar("status", new ScoreDictVar("status", ScoreDictVar::VAR_NUMERIC,
                                                      ScoreDictVar::ML_NOMINAL));
        auto* time =
            new ScoreDictVar("time", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
        time->SetInvalidValueTreatment(timeTreatment);
        dictionary->AddVar("time", time);
        dictionary->AddVar("g", new ScoreDictVar("g",
                                                 numericStratum ? ScoreDictVar::VAR_NUMERIC
                                                                : ScoreDictVar::VAR_STRING,
                                                 ScoreDictVar::ML_NOMINAL));
        auto* factor = new ScoreDictVar("f", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        for (const char* category : {"a", "b", "c"}) {
            factor->DeclareCategory(new StringValue(category), category);
        }
        dictionary->AddVar("f", factor);
        auto* x = new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
        // A replacement of kMissing still counts as given here, so a test can tell a
        // system-missing replacement from having none.
        if (xReplacement.has_value()) {
            auto* stats = new VarStats();
            const NumericValue replacement(*xReplacement);
            stats->SetMissingReplacement(&replacement);
            x->SetVarStats(stats);
        }
        dictionary->AddVar("x", x);
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("status");
        model->SetMissingValuePolicy(policy);
        for (const char* name : {"fa", "fb", "x"}) {
            model->AddParameter(name, name);
        }
        model->AddPredictor("f");
        model->SetVarRole("f", ScoreModel::ROLE_FACTOR);
        model->AddPredictor("x");
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->SetEndTimeVariableName("time");
        model->SetTargetString(targetString);
        model->SetCumHazardTable(tables, strata, stratumName);
        model->SetMinMaxTime(minTimes, maxTimes);
        model->SetBasePointTable(basePoint);
        if (!contrastCategories.empty()) {
            std::vector<ScoreValue*> categories;
            for (const std::string& category : contrastCategories) {
                categories.push_back(new StringValue(category));
            }
            EXPECT_TRUE(model->SetContrastMatrix("f", contrast, categories));
        }
        EXPECT_EQ(model->Setup(), expectSetup);
        const std::pair<const char*, double> betas[] = {
            {"fa", betaFa}, {"fb", betaFb}, {"x", betaX}};
        for (const auto& [parameter, beta] : betas) {
            EXPECT_TRUE(
                model->GetParamTable()->SetCell("CoxRegDummy", parameter, ParamTableCell(beta, 1)));
        }
        // No cell names category c, which makes it the reference level: both indicators are 0 and
        // f adds nothing to eta. The 1.0 for x is its exponent, so x enters as it is.
        PPCMatrix& pp = *model->GetPPCMatrix();
        pp.SetCell("fa", "f", new StringValue("a"));
        pp.SetCell("fb", "f", new StringValue("b"));
        pp.SetCell("x", "x", new NumericValue(1.0));
        // Comes after the estimates and pattern cells have been filled in, so that it works on the
        // complete tables.
        model->FinishSetup();
        return model;
    }
};

using CaseValue = std::variant<std::monostate, double, std::string>;

// The defaults give the plainest scored case. Time 3 lies between the table times 2 and 4, so H0
// is 0.3, and f = c with x = 0 makes eta 0. An empty CaseValue, as for g, leaves the slot unset
// and so stands for a missing value.
struct Case {
    double time = 3.0;
    CaseValue g = {};
    CaseValue f = std::string("c");
    CaseValue x = 0.0;
};

class CoxRegModelTest : public ::testing::Test {
protected:
    // Makes a new record for each call, so no value is left over from the case before, but passes
    // on the same result. GetScore creates a result when the pointer is null and fills the
    // existing one otherwise.
    MCScore::MCStatus Score(CoxRegModel& model, const Case& values) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary());
        record->SetNumber(0, 1.0);
        record->SetNumber(1, values.time);
        const CaseValue* slots[] = {&values.g, &values.f, &values.x};
        for (int i = 0; i < 3; ++i) {
            if (const auto* number = std::get_if<double>(slots[i])) {
                record->SetNumber(i + 2, *number);
            } else if (const auto* text = std::get_if<std::string>(slots[i])) {
                record->SetString(i + 2, *text);
            }
        }
        return model.GetScore(record.get(), result, false);
    }
    // Valid only once a GetScore call has created a result; before that, and after DropResult, the
    // pointer is null.
    CoxRegResult& Result() const { return *static_cast<CoxRegResult*>(result); }
    double Survival() const { return Result().GetPrediction()->GetDouble(); }
    double CumHazard() const { return Result().GetCumHazardValue(); }
    // The trace lines at level 1 written while f runs.
    template <typename F> std::vector<std::string> Traced(F f) {
        std::vector<std::string> lines;
        ScoringLog::GetInstance()->SetLevel(1);
        ScoringLog::GetInstance()->SetCallback(
            [&lines](int, const std::string& line) { lines.push_back(line); });
        f();
        // The log is shared by the whole process and the callback holds a reference to the local
        // list, so it has to be removed before this function returns.
        ScoringLog::GetInstance()->SetCallback({});
        ScoringLog::GetInstance()->SetLevel(0);
        return lines;
    }
    // Each row starts without a result, so that an untouched one stays empty.
    void DropResult() {
        delete result;
        result = nullptr;
    }
    void TearDown() override { delete result; }

    // Kept after scoring so that a test can change one field and score the same record again.
    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

TEST_F(CoxRegModelTest, BaselineHazardIsAStepFunctionOfTheTableTimes) {
    struct Row {
        double time;
        double h0; // kMissing: above the maximum time
    };
    // The hazard is that of the last entry at or before the case's time: 3.999 still takes 0.3
    // from time 2, while 4.0 takes 0.6. Before the first entry it is 0, and the maximum time 5
    // itself is still scored. With exp(eta) = e, time 3.999 gives a cumulative hazard of about
    // 0.815 and a survival of about 0.44.
    const Row rows[] = {
        {0.5, 0.0}, {1.0, 0.1}, {1.5, 0.1}, {2.0, 0.3},      {3.999, 0.3},
        {4.0, 0.6}, {4.5, 0.6}, {5.0, 0.6}, {5.5, kMissing},
    };
    // eta = 0.5 * x with x = 2: exp(eta) = e.
    CoxFixture fixture;
    fixture.betaX = 0.5;
    std::unique_ptr<CoxRegModel> model = fixture.Build();
    for (const Row& row : rows) {
        Case values;
        values.time = row.time;
        values.x = 2.0;
        const MCScore::MCStatus status = Score(*model, values);
        if (row.h0 == kMissing) {
            // No survival past the table's last time: not a scored case.
            EXPECT_EQ(status.GetErrorCode(), kNonFiniteResultStatus) << row.time;
            // The refused case still has a result with a prediction; both numbers in it are
            // system-missing.
            EXPECT_EQ(CumHazard(), kMissing) << row.time;
            EXPECT_EQ(Survival(), kMissing) << row.time;
            continue;
        }
        EXPECT_TRUE(status.IsOK()) << row.time;
        EXPECT_DOUBLE_EQ(CumHazard(), std::exp(1.0) * row.h0) << row.time;
        EXPECT_DOUBLE_EQ(Survival(), std::exp(-std::exp(1.0) * row.h0)) << row.time;
    }
}

TEST_F(CoxRegModelTest, AMissingHazardInTheTableFallsBackOnTheEntryBefore) {
    CoxFixture fixture;
    // For both times the last entry reached is the one at time 2, whose hazard is missing, so the
    // look-up steps back to the 0.1 of time 1.
    fixture.tables = {{{1.0, 0.1}, {2.0, kMissing}, {4.0, 0.6}}};
    std::unique_ptr<CoxRegModel> model = fixture.Build();
    for (double time : {2.0, 3.0}) {
        Case values;
        values.time = time;
        ASSERT_TRUE(Score(*model, values).IsOK());
        EXPECT_DOUBLE_EQ(CumHazard(), 0.1) << time;
        EXPECT_DOUBLE_EQ(Survival(), std::exp(-0.1)) << time;
    }
}

TEST_F(CoxRegModelTest, StratumValueSelectsItsTable) {
    struct Row {
        const char* name;
        bool numeric;
        std::vector<std::string> strata;
        CaseValue g;
        long status;
        double h0;
    };
    // A numeric stratum is compared as a number, so the text "2.0" matches the value 2, while a
    // string has to match exactly, case included. An absent value falls back on the first table,
    // but a value found in no stratum is refused with 90029. An empty list of stratum values
    // passes Setup even with two tables; the refusal comes when a case with a value for g is
    // scored.
    const Row rows[] = {
        {"number matches text of the same number", true, {"1", "2.0"}, 2.0, 0, 0.5},
        {"first table", true, {"1", "2.0"}, 1.0, 0, 0.3},
        {"number in no stratum", true, {"1", "2.0"}, 3.0, 90029, 0.0},
        {"text matches identical text", false, {"A", "B"}, std::string("B"), 0, 0.5},
        {"text differing in case", false, {"A", "B"}, std::string("b"), 90029, 0.0},
        {"absent value takes the first table", false, {"A", "B"}, std::monostate{}, 0, 0.3},
        {"no stratum values", false, {}, std::string("A"), 90029, 0.0},
    };
    for (const Row& row : rows) {
        CoxFixture fixture;
        fixture.numericStratum = row.numeric;
        fixture.stratumName = "g";
        fixture.strata = row.strata;
        // The two tables differ only in their hazard, so 0.3 or 0.5 tells which one was taken. The
        // default time 3 lies after their single entry and below the maximum 9.
        fixture.tables = {{{1.0, 0.3}}, {{1.0, 0.5}}};
        fixture.minTimes = {1.0, 1.0};
        fixture.maxTimes = {9.0, 9.0};
        std::unique_ptr<CoxRegModel> model = fixture.Build();
        Case values;
        values.g = row.g;
        DropResult();
        MCScore::MCStatus status;
        const std::vector<std::string> lines = Traced([&] { status = Score(*model, values); });
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.status) << row.name;
        if (row.status != 0) {
            EXPECT_EQ(Result().GetPrediction(), nullptr) << row.name;
            EXPECT_EQ(lines, std::vector<std::string>{"MCStatus error code is :90029"}) << row.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(CumHazard(), row.h0) << row.name;
    }
}

TEST_F(CoxRegModelTest, LinearPredictorIsCentredAtTheBasePoint) {
    struct Row {
        const char* name;
        double betaFa;
        std::vector<double> basePoint;
        Case values;
        double eta;
    };
    // Eta is the sum of beta * (value - base point). The first row gives 0.4 * (1 - 0.5) + 0.5 *
    // (2 - 1.5) = 0.45. At the reference level the indicator is 0, which leaves 0.4 * (0 - 0.5) =
    // -0.2. In the last row fa has the estimate 0 and drops out, but x must keep its own base
    // point 1.5; taking the first entry 0.5 instead would give 0.75 rather than 0.25.
    const Row rows[] = {
        {"centred", 0.4, {0.5, 0.0, 1.5}, {3.0, {}, std::string("a"), 2.0}, 0.4 * 0.5 + 0.5 * 0.5},
        {"centred at the reference level",
         0.4,
         {0.5, 0.0, 1.5},
         {3.0, {}, std::string("c"), 1.5},
         -0.4 * 0.5},
        {"wrong length: not centred",
         0.4,
         {0.5, 1.5},
         {3.0, {}, std::string("a"), 2.0},
         0.4 + 0.5 * 2.0},
        {"zero estimate drops its base point",
         0.0,
         {0.5, 0.0, 1.5},
         {3.0, {}, std::string("a"), 2.0},
         0.5 * 0.5},
    };
    for (const Row& row : rows) {
        CoxFixture fixture;
        fixture.betaFa = row.betaFa;
        fixture.betaX = 0.5;
        fixture.basePoint = row.basePoint;
        std::unique_ptr<CoxRegModel> model = fixture.Build();
        ASSERT_TRUE(Score(*model, row.values).IsOK()) << row.name;
        EXPECT_DOUBLE_EQ(CumHazard(), std::exp(row.eta) * 0.3) << row.name;
    }
}

TEST_F(CoxRegModelTest, FactorsEnterAsIndicatorsOrThroughTheirContrastMatrix) {
    struct Row {
        const char* name;
        std::vector<std::string> categories;
        std::vector<std::vector<double>> contrast;
        std::string f;
        long status;
        double eta;
    };
    // Deviation coding: c is -1 in both columns.
    const std::vector<std::vector<double>> deviation = {
        {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, -1.0, 0.0}};
    // With the matrix, c has -1 in both columns, so eta is -0.2 - 0.7 = -0.9. The last row has f =
    // a, which is found for fa in column 0, but fb needs a second column that is not there. One
    // failed look-up refuses the whole case, even when the other parameters can be computed. Such
    // a matrix passes Setup, as it has a row for each category.
    const Row rows[] = {
        {"indicator of b", {}, {}, "b", 0, 0.7},
        {"indicator of the reference level", {}, {}, "c", 0, 0.0},
        {"contrast row of b", {"a", "b", "c"}, deviation, "b", 0, 0.7},
        {"contrast row of c", {"a", "b", "c"}, deviation, "c", 0, -0.2 - 0.7},
        {"case category outside the list", {"a", "b"}, {{1.0, 0.0}, {0.0, 1.0}}, "c", 90017, 0.0},
        {"column beyond the row", {"a", "b", "c"}, {{1.0}, {0.0}, {-1.0}}, "a", 90017, 0.0},
    };
    for (const Row& row : rows) {
        CoxFixture fixture;
        fixture.betaFa = 0.2;
        fixture.betaFb = 0.7;
        fixture.contrastCategories = row.categories;
        fixture.contrast = row.contrast;
        std::unique_ptr<CoxRegModel> model = fixture.Build();
        Case values;
        values.f = row.f;
        DropResult();
        MCScore::MCStatus status;
        const std::vector<std::string> lines = Traced([&] { status = Score(*model, values); });
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.status) << row.name;
        if (row.status != 0) {
            EXPECT_EQ(Result().GetPrediction(), nullptr) << row.name;
            EXPECT_EQ(lines, std::vector<std::string>{"MCStatus error code is :90017"}) << row.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(CumHazard(), std::exp(row.eta) * 0.3) << row.name;
    }
}

TEST_F(CoxRegModelTest, MissingInputsReport90029) {
    CoxFixture fixture;
    fixture.betaX = 0.5;
    std::unique_ptr<CoxRegModel> model = fixture.Build();

    std::vector<std::string> lines;
    MCScore::MCStatus status;
    // A null record is refused before any field is read. Its trace line has a space before the
    // code that the other refusals lack, and the comparison is exact.
    lines = Traced([&] { status = model->GetScore(nullptr, result, false); });
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(lines, std::vector<std::string>{"MCStatus error code is : 90029"});

    Case missingTime;
    missingTime.time = kMissing;
    lines = Traced([&] { status = Score(*model, missingTime); });
    EXPECT_EQ(status.GetErrorCode(), 90029);
    // A missing time leaves a result without a prediction, so code that reads the result must
    // check the pointer first.
    EXPECT_EQ(Result().GetPrediction(), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"MCStatus error code is :90029"});

    Case missingCovariate;
    missingCovariate.x = std::monostate{};
    status = Score(*model, missingCovariate);
    EXPECT_EQ(status.GetErrorCode(), 90029);
    // The status also carries the index of the predictor that was missing. Unlike the missing time
    // above, this refusal leaves a prediction in the result, with the system-missing value.
    EXPECT_EQ(status.GetDiscreteDatum(), model->GetPredictorIndex("x"));
    EXPECT_EQ(Survival(), kMissing);
}

// A time that does not read as a number used to count as the lowest time,
// before every event: survival 1, reported as scored.
TEST_F(CoxRegModelTest, AnInvalidTimeFollowsItsFieldsTreatment) {
    const struct {
        const char* name;
        ScoreDictVar::InvalidValueTreatment treatment;
        const char* time;
        long status;
    } rows[] = {
        {"text", ScoreDictVar::INVALID_RETURN_INVALID, "soon", kInvalidValueStatus},
        {"minus infinity", ScoreDictVar::INVALID_RETURN_INVALID, "-inf", kInvalidValueStatus},
        {"text as missing", ScoreDictVar::INVALID_AS_MISSING, "soon", kMissingValueStatus},
        {"text as is cannot be used", ScoreDictVar::INVALID_AS_IS, "soon", kInvalidValueStatus},
        {"a time", ScoreDictVar::INVALID_RETURN_INVALID, "3", 0},
    };
    for (const auto& row : rows) {
        CoxFixture fixture;
        fixture.timeTreatment = row.treatment;
        std::unique_ptr<CoxRegModel> model = fixture.Build();
        Case values;
        // This first call only creates the record, with a usable time; the text then replaces slot
        // 1 and the record is scored again.
        Score(*model, values);
        record->SetText(1, row.time);
        const MCScore::MCStatus status = model->GetScore(record.get(), result, false);
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.status) << row.name;
    }
}

TEST_F(CoxRegModelTest, AMissingCovariateTakesItsReplacementUnlessThatIsMissing) {
    struct Row {
        const char* name;
        double replacement;
        long status;
    };
    // The replacement 2 gives eta = 0.5 * 2 = 1 and a cumulative hazard of e * 0.3, about 0.815.
    // Under the same policy a system-missing replacement leaves x missing, and the case is
    // refused.
    const Row rows[] = {
        {"replacement 2", 2.0, 0},
        {"system-missing replacement: no fallback", kMissing, 90029},
    };
    for (const Row& row : rows) {
        CoxFixture fixture;
        fixture.betaX = 0.5;
        fixture.policy = ScoreModel::MV_SUBSTITUTE;
        fixture.xReplacement = row.replacement;
        std::unique_ptr<CoxRegModel> model = fixture.Build();
        Case values;
        values.x = std::monostate{};
        DropResult();
        const MCScore::MCStatus status = Score(*model, values);
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.status) << row.name;
        if (row.status == 0) {
            EXPECT_DOUBLE_EQ(CumHazard(), std::exp(0.5 * 2.0) * 0.3) << row.name;
        }
    }
}

TEST_F(CoxRegModelTest, ANewResultGetsTheTargetStringAndAReusedOneKeepsItsOwn) {
    std::unique_ptr<CoxRegModel> model = CoxFixture{}.Build();
    ASSERT_TRUE(Score(*model, Case{}).IsOK());
    EXPECT_EQ(Result().GetDeadString(), "1,");
    ScoreValue* prediction = Result().GetPrediction();
    // A value that differs from the model's own "1," shows whether the second scoring writes the
    // string again.
    Result().SetDeadString("2,");
    Case later;
    later.time = 0.5;
    ASSERT_TRUE(Score(*model, later).IsOK());
    EXPECT_EQ(Result().GetDeadString(), "2,");
    // The prediction object is updated in place: the pointer is the same, but time 0.5 lies before
    // the first entry, so the survival moves from exp(-0.3) to exactly 1. A caller that holds the
    // pointer sees the new value.
    EXPECT_EQ(Result().GetPrediction(), prediction);
    EXPECT_EQ(Survival(), 1.0);
}

TEST_F(CoxRegModelTest, SetupRefusesModelsItCannotScore) {
    struct Row {
        const char* name;
        CoxFixture fixture;
    };
    // Each of these fixtures breaks one rule on list lengths: a maximum time for each table, a
    // value for each stratum's table once values are given, and a contrast row for each category.
    CoxFixture noMaximum;
    noMaximum.maxTimes = {};
    CoxFixture strataShort;
    strataShort.stratumName = "g";
    strataShort.strata = {"1"};
    strataShort.tables = {{{1.0, 0.1}}, {{1.0, 0.2}}};
    strataShort.minTimes = {1.0, 1.0};
    strataShort.maxTimes = {2.0, 2.0};
    CoxFixture contrastShort;
    contrastShort.contrastCategories = {"a", "b", "c"};
    contrastShort.contrast = {{1.0, 0.0}, {0.0, 1.0}};
    const Row rows[] = {
        {"a table without a maximum time", noMaximum},
        {"fewer stratum values than tables", strataShort},
        {"fewer contrast rows than categories", contrastShort},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The check is the expectation on Setup inside Build; the model it returns is dropped at
        // once.
        row.fixture.Build(false);
    }
    // A refused model is still scored safely.
    std::unique_ptr<CoxRegModel> model = noMaximum.Build(false);
    // The default case has the inputs this model needs, so the 90029 comes from the refused model
    // and not from a missing value.
    EXPECT_EQ(Score(*model, Case{}).GetErrorCode(), 90029);
}

TEST_F(CoxRegModelTest, ContrastMatrixForAnUnknownFactorIsRefused) {
    CoxRegModel model(ScoreModel::MT_CSCOXREG);
    model.AddPredictor("f");
    // The sanitizer run reports the categories if the refusal leaks them.
    EXPECT_FALSE(model.SetContrastMatrix("g", {{1.0}}, {new StringValue("a"), nullptr}));
    EXPECT_TRUE(model.SetContrastMatrix("f", {{1.0}}, {new StringValue("a")}));
    // A second matrix for the same factor replaces the first: the count below is 2 rows, not 3.
    EXPECT_TRUE(
        model.SetContrastMatrix("f", {{1.0}, {0.0}}, {new StringValue("a"), new StringValue("b")}));
    EXPECT_EQ(model.GetContrastMatrices().at(0).size(), 2u);
    EXPECT_EQ(model.GetModelType(), ScoreModel::MT_CSCOXREG);
}

TEST_F(CoxRegModelTest, DisplayShowsTimesBasePointAndTables) {
    CoxFixture fixture;
    fixture.stratumName = "g";
    fixture.strata = {"1"};
    fixture.basePoint = {0.5, 0.0, 1.5};
    std::unique_ptr<CoxRegModel> model = fixture.Build();
    std::ostringstream out;
    model->Display(out);
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. The lines between this prefix and the closing one are left open. No matrix was
    // set, so nothing follows the contrast heading, and the hazard table is listed under the value
    // of its stratum.
    EXPECT_EQ(text.rfind("Begin display of CoxRegModel\nContrast matrices:\n"
                         "endTimeVariable: time\nX-BasePoint: \n0.5\n0\n1.5\n"
                         "X-Stratum varName=g\nvalue=1\n  X-BaseCumHazardTable: \n"
                         "     time=1; cumHazard= 0.1\n     time=2; cumHazard= 0.3\n"
                         "     time=4; cumHazard= 0.6\n",
                         0),
              0u);
    EXPECT_NE(text.find("End display of CoxRegModel\n"), std::string::npos);
}

} // namespace
} // namespace MCQuillon_931
