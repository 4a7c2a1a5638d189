// The per-case steps: guard, result object, reading, numbers, validation
// with the missing-value policies and substitutions, missing predictions,
// and the design values from the PPCMatrix and from the predictor lists.

#include "ProbeModel.h"
#include "core_interface/dictionary/VarStats.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "model/PPCMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace MCQuillon_931::testing {
namespace {

const double kMissing = NumericValue::GetSysmisValue();
constexpr long kMissingStatus = 90029;

enum class Stats { NONE, REPLACEMENT_5, FALLBACK_7, REPLACEMENT_MISSING };

VarStats* MakeStats(Stats kind) {
    auto* stats = new VarStats();
    if (kind == Stats::FALLBACK_7) {
        stats->SetFallbackValue(7.0);
    } else {
        const NumericValue replacement(kind == Stats::REPLACEMENT_5 ? 5.0 : kMissing);
        stats->SetMissingReplacement(&replacement);
    }
    return stats;
}

// A result of another family's type.
class OtherResult : public ScoreResult {
public:
    void SetPrediction(ScoreValue* value) override { prediction_.reset(value); }
    ScoreValue* GetPrediction() const override { return prediction_.get(); }
    const ScoreDictVar* GetTarget() const override { return nullptr; }
    void SetConfidence(double) override {}
    double GetConfidence() const override { return 0.0; }
    ResultType GetScoreResultType() const override { return RT_MLR; }

private:
    std::unique_ptr<ScoreValue> prediction_;
};

// Two covariates: x, under test (declared missing value -1, valid range
// [0, 10]), and z, always 0 in the record, whose replacement value keeps
// substitution switched on in FinishSetup().
class CaseEvaluationTest : public ::testing::Test {
protected:
    void Build(Stats xStats, ScoreModel::MVPolicy policy) {
        model = std::make_unique<ProbeModel>();
        auto* dictionary = new BaseDictionary();
        auto* x = Field("x");
        x->SetInvalidValueTreatment(xTreatment);
        x->AddMissingValue(new NumericValue(-1.0));
        x->AddInterval({ScoreDictVar::CLOSED_CLOSED, 0.0, 10.0});
        if (xStats != Stats::NONE) {
            x->SetVarStats(MakeStats(xStats));
        }
        dictionary->AddVar("x", x);
        auto* z = Field("z");
        z->SetVarStats(MakeStats(Stats::REPLACEMENT_5));
        dictionary->AddVar("z", z);
        dictionary->AddVar("y", Field("y"));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        for (const char* name : {"x", "z"}) {
            model->SetVarRole(name, ScoreModel::ROLE_COVARIATE);
            model->AddPredictor(name);
        }
        model->Setup();
        model->FinishSetup();
        model->SetMissingValuePolicy(policy);
        record = std::make_unique<BaseCaseRecord>(*model->GetDictionary());
        record->SetNumber(1, 0.0);
    }

    void SetX(std::optional<double> x) {
        if (x) {
            record->SetNumber(0, *x);
        } else {
            record->SetAbsent(0);
        }
    }

    ScoreDictVar::InvalidValueTreatment xTreatment = ScoreDictVar::INVALID_AS_MISSING;
    std::unique_ptr<ProbeModel> model;
    std::unique_ptr<BaseCaseRecord> record;
};

TEST_F(CaseEvaluationTest, MissingValuePoliciesAndSubstitutions) {
    using SV = SubstitutionVariant;
    constexpr double kUntouched = 99.0;
    struct Row {
        const char* name;
        ScoreModel::MVPolicy policy;
        SV substitution;
        Stats stats;
        std::optional<double> x;
        bool validation;
        bool policyTwoReports;
        long code;
        double prediction;
    } rows[] = {
        {"present value", ScoreModel::MV_SUBSTITUTE, SV::STATS_WITH_FALLBACK, Stats::NONE, 3.0,
         true, true, 0, 3.0},
        {"replacement", ScoreModel::MV_SUBSTITUTE, SV::STATS_WITH_FALLBACK, Stats::REPLACEMENT_5,
         std::nullopt, true, true, 0, 5.0},
        {"fallback", ScoreModel::MV_SUBSTITUTE, SV::STATS_WITH_FALLBACK, Stats::FALLBACK_7,
         std::nullopt, true, true, 0, 7.0},
        {"no fallback without it", ScoreModel::MV_SUBSTITUTE, SV::REPLACEMENT_ONLY,
         Stats::FALLBACK_7, std::nullopt, true, true, kMissingStatus, kMissing},
        {"missing replacement taken as is", ScoreModel::MV_SUBSTITUTE, SV::REPLACEMENT_ONLY,
         Stats::REPLACEMENT_MISSING, std::nullopt, true, true, 0, kMissing},
        {"missing replacement refused", ScoreModel::MV_SUBSTITUTE, SV::REPLACEMENT_UNLESS_MISSING,
         Stats::REPLACEMENT_MISSING, std::nullopt, true, true, kMissingStatus, kMissing},
        {"replacement unless missing", ScoreModel::MV_SUBSTITUTE, SV::REPLACEMENT_UNLESS_MISSING,
         Stats::REPLACEMENT_5, std::nullopt, true, true, 0, 5.0},
        {"nothing to substitute", ScoreModel::MV_SUBSTITUTE, SV::STATS_WITH_FALLBACK, Stats::NONE,
         std::nullopt, true, true, kMissingStatus, kMissing},
        {"missing prediction", ScoreModel::MV_MISSING_PREDICTION, SV::STATS_WITH_FALLBACK,
         Stats::REPLACEMENT_5, std::nullopt, true, true, kMissingStatus, kMissing},
        {"status only", ScoreModel::MV_STATUS_ONLY, SV::STATS_WITH_FALLBACK, Stats::REPLACEMENT_5,
         std::nullopt, true, true, kMissingStatus, kUntouched},
        {"status only not reported", ScoreModel::MV_STATUS_ONLY, SV::STATS_WITH_FALLBACK,
         Stats::NONE, std::nullopt, true, false, 0, 0.0},
        {"ignored", ScoreModel::MV_IGNORE, SV::STATS_WITH_FALLBACK, Stats::NONE, std::nullopt, true,
         true, 0, 0.0},
        {"declared missing", ScoreModel::MV_MISSING_PREDICTION, SV::STATS_WITH_FALLBACK,
         Stats::NONE, -1.0, true, true, kMissingStatus, kMissing},
        {"invalid as missing", ScoreModel::MV_MISSING_PREDICTION, SV::STATS_WITH_FALLBACK,
         Stats::NONE, 20.0, true, true, kMissingStatus, kMissing},
        {"invalid as missing substituted", ScoreModel::MV_SUBSTITUTE, SV::STATS_WITH_FALLBACK,
         Stats::REPLACEMENT_5, 20.0, true, true, 0, 5.0},
        {"invalid without validation", ScoreModel::MV_MISSING_PREDICTION, SV::STATS_WITH_FALLBACK,
         Stats::NONE, 20.0, false, true, 0, 20.0},
        {"absent without validation", ScoreModel::MV_MISSING_PREDICTION, SV::STATS_WITH_FALLBACK,
         Stats::NONE, std::nullopt, false, true, 0, 0.0},
    };
    for (const Row& row : rows) {
        Build(row.stats, row.policy);
        model->steps.substitution = row.substitution;
        model->steps.policyTwoReports = row.policyTwoReports;
        model->SetScoreCaseValidationCheck(row.validation);
        SetX(row.x);
        ScoreResult* result = new LRResult(model->GetTargetVar());
        result->SetPrediction(new NumericValue(kUntouched));
        const MCScore::MCStatus status = model->GetScore(record.get(), result, false);
        EXPECT_EQ(status.GetErrorCode(), row.code) << row.name;
        EXPECT_FALSE(status.HasDiscreteDatum()) << row.name;
        ASSERT_NE(result->GetPrediction(), nullptr) << row.name;
        EXPECT_EQ(result->GetPrediction()->GetDouble(), row.prediction) << row.name;
        delete result;
    }
}

// x = 20 lies outside x's valid range, an infinity is no number at all. The
// case fails with the field's index, its value goes to the missing-value
// policy, or it is used as it stands where it is a usable number.
TEST_F(CaseEvaluationTest, InvalidValuesFollowTheFieldsTreatment) {
    constexpr long kInvalidStatus = 90032;
    const double kInf = HUGE_VAL;
    struct Row {
        const char* name;
        ScoreDictVar::InvalidValueTreatment treatment;
        double x;
        bool validation;
        long code;
        double prediction;
    } rows[] = {
        {"returnInvalid", ScoreDictVar::INVALID_RETURN_INVALID, 20.0, true, kInvalidStatus,
         kMissing},
        {"returnInvalid of an infinity", ScoreDictVar::INVALID_RETURN_INVALID, kInf, true,
         kInvalidStatus, kMissing},
        {"returnInvalid without validation", ScoreDictVar::INVALID_RETURN_INVALID, 20.0, false, 0,
         20.0},
        {"asMissing substitutes", ScoreDictVar::INVALID_AS_MISSING, 20.0, true, 0, 5.0},
        {"asIs uses the number", ScoreDictVar::INVALID_AS_IS, 20.0, true, 0, 20.0},
        {"asIs cannot use an infinity", ScoreDictVar::INVALID_AS_IS, -kInf, true, kInvalidStatus,
         kMissing},
        {"a valid value whatever the treatment", ScoreDictVar::INVALID_RETURN_INVALID, 3.0, true, 0,
         3.0},
    };
    for (const Row& row : rows) {
        xTreatment = row.treatment;
        Build(Stats::REPLACEMENT_5, ScoreModel::MV_SUBSTITUTE);
        model->SetScoreCaseValidationCheck(row.validation);
        SetX(row.x);
        ScoreResult* result = nullptr;
        const MCScore::MCStatus status = model->GetScore(record.get(), result, false);
        EXPECT_EQ(status.GetErrorCode(), row.code) << row.name;
        if (row.code == kInvalidStatus) {
            EXPECT_TRUE(status.HasDiscreteDatum()) << row.name;
            EXPECT_EQ(status.GetDiscreteDatum(), 0) << row.name << ": the datum names x";
        }
        ASSERT_NE(result, nullptr) << row.name;
        EXPECT_EQ(result->GetPrediction()->GetDouble(), row.prediction) << row.name;
        delete result;
    }
}

TEST_F(CaseEvaluationTest, ASubstituteIsWrittenIntoTheRecordsValue) {
    Build(Stats::REPLACEMENT_5, ScoreModel::MV_SUBSTITUTE);
    SetX(-1.0);
    ScoreResult* result = nullptr;
    EXPECT_TRUE(model->GetScore(record.get(), result, false).IsOK());
    EXPECT_EQ(record->GetValue(0)->GetDouble(), 5.0);
    delete result;
}

TEST_F(CaseEvaluationTest, ALaterSubstitutionDoesNotClearAnEarlierStatus) {
    Build(Stats::NONE, ScoreModel::MV_SUBSTITUTE);
    SetX(std::nullopt);
    record->SetAbsent(1);
    ScoreResult* result = nullptr;
    EXPECT_EQ(model->GetScore(record.get(), result, false).GetErrorCode(), kMissingStatus);
    EXPECT_EQ(record->GetValue(1), nullptr);
    delete result;
}

TEST_F(CaseEvaluationTest, TheStatusDatumNamesTheLastMissingPredictor) {
    Build(Stats::NONE, ScoreModel::MV_MISSING_PREDICTION);
    SetX(std::nullopt);
    record->SetAbsent(1);
    ScoreResult* result = nullptr;
    EXPECT_FALSE(model->GetScore(record.get(), result, false).HasDiscreteDatum());
    model->steps.statusDatum = true;
    const MCScore::MCStatus status = model->GetScore(record.get(), result, false);
    EXPECT_EQ(status.GetErrorCode(), kMissingStatus);
    EXPECT_TRUE(status.HasDiscreteDatum());
    EXPECT_EQ(status.GetDiscreteDatum(), 1);
    delete result;
}

TEST_F(CaseEvaluationTest, ANullRecordLeavesTheResultAlone) {
    Build(Stats::NONE, ScoreModel::MV_SUBSTITUTE);
    std::vector<std::string> lines;
    ScoringLog::GetInstance()->SetLevel(1);
    ScoringLog::GetInstance()->SetCallback(
        [&lines](int, const std::string& line) { lines.push_back(line); });
    struct Row {
        GuardVariant guard;
        std::vector<std::string> lines;
    } rows[] = {{GuardVariant::SILENT, {}},
                {GuardVariant::LOGGED, {"MCStatus error code is :90029"}},
                {GuardVariant::LOGGED_SPACED, {"MCStatus error code is : 90029"}}};
    for (const Row& row : rows) {
        lines.clear();
        model->steps.guard = row.guard;
        auto* kept = new LRResult(nullptr);
        kept->SetPrediction(new NumericValue(4.0));
        ScoreResult* result = kept;
        EXPECT_EQ(model->GetScore(nullptr, result, false).GetErrorCode(), kMissingStatus);
        EXPECT_EQ(result, kept);
        EXPECT_EQ(result->GetPrediction()->GetDouble(), 4.0);
        EXPECT_EQ(lines, row.lines);
        delete result;
    }
    ScoringLog::GetInstance()->SetCallback({});
    ScoringLog::GetInstance()->SetLevel(0);
}

TEST_F(CaseEvaluationTest, AResultOfTheFamilysTypeIsReusedAnyOtherReplaced) {
    Build(Stats::NONE, ScoreModel::MV_SUBSTITUTE);
    SetX(2.0);
    ScoreResult* result = nullptr;
    model->GetScore(record.get(), result, false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetScoreResultType(), ScoreResult::RT_LR);
    EXPECT_EQ(result->GetTarget(), model->GetTargetVar());
    ScoreResult* first = result;
    ScoreValue* firstPrediction = result->GetPrediction();
    SetX(3.0);
    model->GetScore(record.get(), result, false);
    EXPECT_EQ(result, first);
    EXPECT_EQ(result->GetPrediction(), firstPrediction);
    EXPECT_EQ(firstPrediction->GetDouble(), 3.0);
    delete result;

    result = new OtherResult();
    model->GetScore(record.get(), result, false);
    EXPECT_EQ(result->GetScoreResultType(), ScoreResult::RT_LR);
    EXPECT_EQ(result->GetPrediction()->GetDouble(), 3.0);
    delete result;
}

TEST_F(CaseEvaluationTest, MissingPredictionsByVariant) {
    enum class Held { NEW, NUMBER, TEXT, NOTHING };
    struct Row {
        const char* name;
        MissingPrediction variant;
        bool alwaysNew;
        ScoreDictVar::VarType target;
        Held held;
        ScoreValue::ValueType type;
        std::string text;
        bool sameObject;
    } rows[] = {
        {"numeric, new result", MissingPrediction::NUMERIC, false, ScoreDictVar::VAR_STRING,
         Held::NEW, ScoreValue::VAL_NUMERIC, NumericValue::Format(kMissing), false},
        {"numeric, reused", MissingPrediction::NUMERIC, false, ScoreDictVar::VAR_NUMERIC,
         Held::NUMBER, ScoreValue::VAL_NUMERIC, NumericValue::Format(kMissing), true},
        {"numeric, always new", MissingPrediction::NUMERIC, true, ScoreDictVar::VAR_NUMERIC,
         Held::NUMBER, ScoreValue::VAL_NUMERIC, NumericValue::Format(kMissing), false},
        {"numeric, reused without prediction", MissingPrediction::NUMERIC, false,
         ScoreDictVar::VAR_NUMERIC, Held::NOTHING, ScoreValue::VAL_NUMERIC,
         NumericValue::Format(kMissing), false},
        {"by kind, new, text target", MissingPrediction::BY_TARGET_KIND, false,
         ScoreDictVar::VAR_STRING, Held::NEW, ScoreValue::VAL_STRING, "", false},
        {"by kind, new, numeric target", MissingPrediction::BY_TARGET_KIND, false,
         ScoreDictVar::VAR_NUMERIC, Held::NEW, ScoreValue::VAL_NUMERIC,
         NumericValue::Format(kMissing), false},
        {"by kind, reused text", MissingPrediction::BY_TARGET_KIND, false, ScoreDictVar::VAR_STRING,
         Held::TEXT, ScoreValue::VAL_STRING, "NULL", true},
        {"by kind, reused number", MissingPrediction::BY_TARGET_KIND, false,
         ScoreDictVar::VAR_STRING, Held::NUMBER, ScoreValue::VAL_NUMERIC,
         NumericValue::Format(kMissing), true},
        {"by kind, reused without prediction", MissingPrediction::BY_TARGET_KIND, false,
         ScoreDictVar::VAR_STRING, Held::NOTHING, ScoreValue::VAL_STRING, "", false},
    };
    for (const Row& row : rows) {
        Build(Stats::NONE, ScoreModel::MV_MISSING_PREDICTION);
        auto* target = Field("t", row.target);
        model->GetDictionary()->AddVar("t", target);
        model->SetTargetVar("t");
        model->steps.missingPrediction = row.variant;
        model->steps.missingPredictionAlwaysNew = row.alwaysNew;
        SetX(std::nullopt);
        ScoreResult* result = nullptr;
        ScoreValue* held = nullptr;
        if (row.held != Held::NEW) {
            result = new LRResult(target);
            if (row.held == Held::NUMBER) {
                held = new NumericValue(1.0);
            } else if (row.held == Held::TEXT) {
                held = new StringValue("a");
            }
            if (held != nullptr) {
                result->SetPrediction(held);
            }
        }
        EXPECT_EQ(model->GetScore(record.get(), result, false).GetErrorCode(), kMissingStatus)
            << row.name;
        const ScoreValue* prediction = result->GetPrediction();
        ASSERT_NE(prediction, nullptr) << row.name;
        EXPECT_EQ(prediction->GetType(), row.type) << row.name;
        EXPECT_EQ(prediction->GetString(), row.text) << row.name;
        EXPECT_EQ(prediction == held, row.sameObject) << row.name;
        delete result;
    }
}

// A derived predictor d, a copy of the field x, read from the record when
// it carries derived values, else computed: through the derived record
// (by variable) or through its transformation (by position).
TEST(DerivedPredictorTest, ComesFromTheRecordOrIsComputed) {
    struct Row {
        const char* name;
        ReadVariant read;
        bool deriveRecord;
        bool derivedInRecord;
        double prediction;
        long code;
    } rows[] = {
        {"derived record", ReadVariant::BY_VARIABLE, true, false, 4.0, 0},
        {"transformation", ReadVariant::BY_POSITION, false, false, 4.0, 0},
        {"carried by variable", ReadVariant::BY_VARIABLE, true, true, 7.0, 0},
        {"carried by position", ReadVariant::BY_POSITION, false, true, 7.0, 0},
        {"no derived record", ReadVariant::BY_VARIABLE, false, false, kMissing, kMissingStatus},
    };
    for (const Row& row : rows) {
        ProbeModel model;
        model.SetScoreDictionary(NumericDictionary({"x"}));
        auto* transformations = new TransformationDictionary();
        auto* d = new TransformVar("d", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
        d->SetExpression(
            std::make_unique<FieldRefExpression>(model.GetDictionary()->GetVar("x"), nullptr));
        transformations->AddVar("d", d);
        transformations->SetUpDerivedCaseRecord();
        model.SetTransformationScoreDictionary(transformations);
        model.SetVarRole("d", ScoreModel::ROLE_COVARIATE);
        model.AddPredictor("d");
        model.SetNeedDerivedPredictor(true);
        model.Setup();
        model.FinishSetup();
        model.steps.read = row.read;
        model.steps.deriveRecord = row.deriveRecord;

        BaseCaseRecord record(std::vector<std::string>{"x", "d"});
        record.SetNumber(0, 4.0);
        if (row.derivedInRecord) {
            record.SetNumber(1, 7.0);
        }
        ScoreResult* result = nullptr;
        EXPECT_EQ(model.GetScore(&record, result, row.derivedInRecord).GetErrorCode(), row.code)
            << row.name;
        EXPECT_EQ(result->GetPrediction()->GetDouble(), row.prediction) << row.name;
        EXPECT_EQ(model.CasePositions(), (std::vector<int>{row.derivedInRecord ? 1 : -1}))
            << row.name;
        EXPECT_EQ(model.DerivedPositions(), (std::vector<int>{row.derivedInRecord ? 1 : 0}))
            << row.name;
        delete result;
    }
}

// Numbers at reading: a string factor becomes its category code, the
// substitutes prepared by FinishSetup() fill missing values.
class NumbersAtReadingTest : public ::testing::Test {
protected:
    void Build(bool allowMissingFactors, ScoreDictVar::InvalidValueTreatment treatment) {
        model = std::make_unique<ProbeModel>();
        auto* dictionary = new BaseDictionary();
        auto* colour = Field("colour", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        colour->SetInvalidValueTreatment(treatment);
        colour->SetCategoryEncoder(new CategoryEncoder());
        for (const char* level : {"red", "blue"}) {
            colour->DeclareCategory(new StringValue(level), "");
            colour->GetCategoryEncoder()->AddCategory(level);
        }
        dictionary->AddVar("colour", colour);
        auto* x = Field("x");
        x->SetVarStats(MakeStats(Stats::REPLACEMENT_5));
        dictionary->AddVar("x", x);
        model->SetScoreDictionary(dictionary);
        model->SetVarRole("colour", ScoreModel::ROLE_FACTOR);
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->AddPredictor("colour");
        model->AddPredictor("x");
        model->SetAllowMissingFactors(allowMissingFactors);
        model->Setup();
        model->FinishSetup();
        model->steps.numbers = NumberVariant::AT_READING;
        model->steps.read = ReadVariant::BY_POSITION;
        model->steps.substitution = SubstitutionVariant::SET_UP;
        record = std::make_unique<BaseCaseRecord>(*model->GetDictionary());
    }

    std::unique_ptr<ProbeModel> model;
    std::unique_ptr<BaseCaseRecord> record;
};

TEST_F(NumbersAtReadingTest, ValuesBecomeNumbersOrSubstitutes) {
    const double inf = NumericValue::GetInfinity();
    constexpr auto kInvalid = ScoreDictVar::INVALID_RETURN_INVALID;
    constexpr auto kAsMissing = ScoreDictVar::INVALID_AS_MISSING;
    constexpr auto kAsIs = ScoreDictVar::INVALID_AS_IS;
    struct Row {
        const char* name;
        bool allowMissingFactors;
        ScoreDictVar::InvalidValueTreatment treatment;
        std::optional<std::string> colour;
        std::optional<double> x;
        long code;
        std::vector<double> values;
    } rows[] = {
        {"codes and numbers", false, kInvalid, "blue", 2.5, 0, {1.0, 2.5}},
        {"covariate substituted", false, kInvalid, "red", std::nullopt, 0, {0.0, 5.0}},
        {"unknown level fails the case at once", false, kInvalid, "green", 1.0, 90032, {-1.0, 0.0}},
        {"unknown level as missing", false, kAsMissing, "green", 1.0, kMissingStatus, {-1.0, 1.0}},
        {"unknown level as is matches no level", false, kAsIs, "green", 1.0, 0, {-1.0, 1.0}},
        {"absent factor", false, kInvalid, std::nullopt, 1.0, kMissingStatus, {0.0, 1.0}},
        {"absent factor allowed", true, kInvalid, std::nullopt, 1.0, 0, {inf, 1.0}},
        {"unknown level allowed as missing", true, kAsMissing, "green", 1.0, 0, {inf, 1.0}},
    };
    for (const Row& row : rows) {
        Build(row.allowMissingFactors, row.treatment);
        if (row.colour) {
            record->SetString(0, *row.colour);
        }
        if (row.x) {
            record->SetNumber(1, *row.x);
        }
        ScoreResult* result = nullptr;
        EXPECT_EQ(model->GetScore(record.get(), result, false).GetErrorCode(), row.code)
            << row.name;
        EXPECT_EQ(model->PredictorValues(), row.values) << row.name;
        // Substitutes prepared at set-up stay out of the record.
        if (!row.x) {
            EXPECT_EQ(record->GetValue(1), nullptr) << row.name;
        }
        delete result;
    }
}

// Design values of step 8a (PPCMatrix cells, value objects) for a covariate
// x and a string factor f.
TEST(DesignValueTest, FromPPCMatrixCells) {
    ProbeModel model;
    auto* dictionary = new BaseDictionary();
    dictionary->AddVar("x", Field("x"));
    dictionary->AddVar("f", Field("f", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL));
    model.SetScoreDictionary(dictionary);
    model.SetVarRole("x", ScoreModel::ROLE_COVARIATE);
    model.SetVarRole("f", ScoreModel::ROLE_FACTOR);
    model.AddPredictor("x");
    model.AddPredictor("f");
    for (const char* name : {"p0", "p1", "p2", "p3", "p4"}) {
        model.AddParameter(name, "");
    }
    model.Setup();
    PPCMatrix& cells = *model.GetPPCMatrix();
    cells.SetCell("p1", "x", new NumericValue(2.0));
    cells.SetCell("p2", "f", new StringValue("red"));
    cells.SetCell("p3", "x", new NumericValue(0.0));
    cells.SetCell("p4", "x", new NumericValue(1.0));
    cells.SetCell("p4", "f", new StringValue("red"));
    model.FinishSetup();

    struct Row {
        int parameter;
        double x;
        const char* f;
        int count;
        double design;
    } rows[] = {
        {0, 3.0, "red", -1, 1.0}, {1, 3.0, "red", -1, 9.0}, {1, 0.0, "red", -1, 0.0},
        {1, 1.0, "red", -1, 1.0}, {2, 3.0, "red", -1, 1.0}, {2, 3.0, "blue", -1, 0.0},
        {3, 3.0, "red", -1, 1.0}, {3, 0.0, "red", -1, 0.0}, {4, 3.0, "blue", -1, 0.0},
        {4, 2.0, "red", -1, 2.0}, {4, 2.0, "blue", 1, 2.0}, {1, -2.0, "red", -1, 4.0},
    };
    for (const Row& row : rows) {
        NumericValue x(row.x);
        StringValue f(row.f);
        model.SetCaseValue(0, &x);
        model.SetCaseValue(1, &f);
        EXPECT_EQ(model.CellDesign(row.parameter, row.count), row.design)
            << "p" << row.parameter << " x=" << row.x << " f=" << row.f;
    }
    // A factor without a value matches no level.
    model.SetCaseValue(1, nullptr);
    EXPECT_EQ(model.CellDesign(2), 0.0);
}

// Design values of step 8b (numeric PP matrix, predictor values) for a
// covariate x and a numeric factor f.
TEST(DesignValueTest, FromPredictorLists) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"x", "f"}));
    model.SetVarRole("x", ScoreModel::ROLE_COVARIATE);
    model.SetVarRole("f", ScoreModel::ROLE_FACTOR);
    model.AddPredictor("x");
    model.AddPredictor("f");
    for (const char* name : {"p0", "p1", "p2", "p3", "p4"}) {
        model.AddParameter(name, "");
    }
    model.Setup();
    model.GetNumericPPMatrix() = {
        {kMissing, kMissing}, {2.0, kMissing}, {0.0, kMissing}, {kMissing, 2.0}, {2.5, kMissing}};
    model.FinishSetup();

    const DesignRule exact{};
    const DesignRule tolerant{true, false};
    const DesignRule whole{false, true};
    struct Row {
        int parameter;
        double x, f;
        DesignRule rule;
        double design;
    } rows[] = {
        {0, 3.0, 0.0, exact, 1.0},
        {1, 3.0, 0.0, exact, 9.0},
        {1, 0.0, 0.0, exact, 0.0},
        {1, 1.0, 0.0, exact, 1.0},
        {2, 3.0, 0.0, exact, 1.0},
        {2, 0.0, 0.0, exact, 0.0},
        {3, 0.0, 2.0, exact, 1.0},
        {3, 0.0, 3.0, exact, 0.0},
        {3, 0.0, 2.0 + 1e-12, exact, 0.0},
        {3, 0.0, 2.0 + 1e-12, tolerant, 1.0},
        {1, 1e-13, 0.0, exact, 1e-26},
        {1, 1e-13, 0.0, tolerant, 0.0},
        {4, 2.0, 0.0, exact, std::pow(2.0, 2.5)},
        {4, 2.0, 0.0, whole, 8.0},
        {4, -2.0, 0.0, whole, -8.0},
    };
    for (const Row& row : rows) {
        model.SetPredictorValue(0, row.x);
        model.SetPredictorValue(1, row.f);
        EXPECT_EQ(model.ListDesign(row.parameter, row.rule), row.design)
            << "p" << row.parameter << " x=" << row.x << " f=" << row.f;
    }
}

TEST(DesignValueTest, AHugeWholePowerNeitherStallsNorOverflowsToNaN) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"x"}));
    model.SetVarRole("x", ScoreModel::ROLE_COVARIATE);
    model.AddPredictor("x");
    model.AddParameter("p", "");
    model.Setup();
    model.GetNumericPPMatrix() = {{1e300}};
    model.FinishSetup();
    const DesignRule whole{false, true};
    struct Row {
        double x, design;
    } rows[] = {{2.0, HUGE_VAL}, {0.5, 0.0}, {-1.0, 1.0}};
    for (const Row& row : rows) {
        model.SetPredictorValue(0, row.x);
        EXPECT_EQ(model.ListDesign(0, whole), row.design) << "x=" << row.x;
    }
}

} // namespace
} // namespace MCQuillon_931::testing
