// The fused path of the common case (a reused result, every value a plain
// number) must score exactly as the general steps do (a new result each
// case), for every family that has one, including after a case the fused
// path leaves to the general steps and after the PPMatrix cells change.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CLRModel.h"
#include "families/CoxRegModel.h"
#include "families/CoxRegResult.h"
#include "families/MLRModel.h"
#include "families/OGZLRModel.h"
#include "families/ORModel.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MCQuillon_931 {
namespace {

// Declared out of key order, so that a category's index is not its
// position in the result.
const std::vector<std::string> kCategories = {"low", "mid", "high"};

// Record slots: the target "y", "time", the stratum "g", then x0 and x1.
BaseDictionary* MakeDictionary(bool categoricalTarget) {
    auto* dictionary = new BaseDictionary();
    auto* target = categoricalTarget
                       ? new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_ORDINAL)
                       : new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
    if (categoricalTarget) {
        for (const std::string& category : kCategories) {
            target->DeclareCategory(new StringValue(category), category);
        }
    }
    dictionary->AddVar("y", target);
    for (const char* name : {"time", "g", "x0", "x1"}) {
        dictionary->AddVar(
            name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    }
    return dictionary;
}

void AddCovariates(RegressionModel& model) {
    for (const char* name : {"x0", "x1"}) {
        model.AddPredictor(name);
        model.SetVarRole(name, ScoreModel::ROLE_COVARIATE);
    }
}

// Parameters "p0" = x0, "p1" = x1 squared, "p2" = x0 * x1 (as PPCMatrix
// cells), from first on; or, linear, each a single covariate to the power
// 1: "p0" = x0, "p1" = x1, "p2" = x0, the plans' flat common case.
void SetCovariateCells(RegressionModel& model, const std::string& prefix, bool linear) {
    PPCMatrix& cells = *model.GetPPCMatrix();
    cells.SetCell(prefix + "0", "x0", new NumericValue(1.0));
    cells.SetCell(prefix + "1", "x1", new NumericValue(linear ? 1.0 : 2.0));
    cells.SetCell(prefix + "2", "x0", new NumericValue(1.0));
    if (!linear) {
        cells.SetCell(prefix + "2", "x1", new NumericValue(1.0));
    }
}

std::unique_ptr<RegressionModel> BuildConditional(bool linear = false) {
    auto model = std::make_unique<CLRModel>();
    model->SetScoreDictionary(MakeDictionary(true));
    model->SetTargetVar("y");
    for (const char* name : {"p0", "p1", "p2"}) {
        model->AddParameter(name, name);
    }
    AddCovariates(*model);
    model->Setup();
    const double betas[] = {0.4, -0.3, 0.2};
    for (int p = 0; p < 3; ++p) {
        model->GetParamTable()->SetCell(kCategories[0], "p" + std::to_string(p),
                                        ParamTableCell(betas[p], 1));
    }
    SetCovariateCells(*model, "p", linear);
    model->FinishSetup();
    return model;
}

std::unique_ptr<RegressionModel> BuildMultinomial(bool linear = false) {
    auto model = std::make_unique<MLRModel>();
    model->SetScoreDictionary(MakeDictionary(true));
    model->SetTargetVar("y");
    for (const char* name : {"p0", "p1", "p2", "(Constant)"}) {
        model->AddParameter(name, name);
    }
    AddCovariates(*model);
    model->Setup();
    for (int c = 1; c < 3; ++c) {
        for (int p = 0; p < 4; ++p) {
            const std::string name = p == 3 ? "(Constant)" : "p" + std::to_string(p);
            model->GetParamTable()->SetCell(kCategories[c], name,
                                            ParamTableCell(0.1 * (p + 1) * (c == 1 ? 1 : -2), 1));
        }
    }
    std::vector<std::vector<double>>& pp = model->GetNumericPPMatrix();
    const int x0 = model->GetPredictorIndex("x0");
    const int x1 = model->GetPredictorIndex("x1");
    pp[model->GetParameterIndex("p0")][x0] = 1.0;
    pp[model->GetParameterIndex("p1")][x1] = linear ? 1.0 : 2.0;
    pp[model->GetParameterIndex("p2")][x0] = 1.0;
    if (!linear) {
        pp[model->GetParameterIndex("p2")][x1] = 1.0;
    }
    model->FinishSetup();
    return model;
}

// Parameter "t" holds the thresholds; "s0" to "s2" are the slopes.
template <class Ordinal> std::unique_ptr<RegressionModel> BuildOrdinal(bool linear = false) {
    auto model = std::make_unique<Ordinal>();
    model->SetOffsetValue(0.25);
    model->SetScoreDictionary(MakeDictionary(true));
    model->SetTargetVar("y");
    for (const char* name : {"t", "s0", "s1", "s2"}) {
        model->AddParameter(name, name);
    }
    AddCovariates(*model);
    model->Setup();
    model->GetParamTable()->SetCell(kCategories[0], "t", ParamTableCell(-0.5, 1));
    model->GetParamTable()->SetCell(kCategories[1], "t", ParamTableCell(0.7, 1));
    const double slopes[] = {0.3, -0.2, 0.15};
    for (int p = 0; p < 3; ++p) {
        model->GetParamTable()->SetCell(kCategories[1], "s" + std::to_string(p),
                                        ParamTableCell(slopes[p], 1));
    }
    SetCovariateCells(*model, "s", linear);
    model->FinishSetup();
    return model;
}

// Two strata, "1" and "2" (or one table and no stratum values); centred at
// a base point, or not centred; the first beta given or infinite.
std::unique_ptr<RegressionModel> BuildCox(bool stratumValues = true, bool basePoint = true,
                                          bool linear = false, double firstBeta = 0.4) {
    auto model = std::make_unique<CoxRegModel>(ScoreModel::MT_COXREG);
    model->SetScoreDictionary(MakeDictionary(false));
    for (const char* name : {"p0", "p1", "p2"}) {
        model->AddParameter(name, name);
    }
    AddCovariates(*model);
    model->SetEndTimeVariableName("time");
    if (stratumValues) {
        model->SetCumHazardTable({{{1.0, 0.1}, {2.0, 0.3}, {4.0, 0.6}}, {{1.0, 0.2}, {3.0, 0.5}}},
                                 {"1", "2"}, "g");
        model->SetMinMaxTime({1.0, 1.0}, {5.0, 5.0});
    } else {
        model->SetCumHazardTable({{{1.0, 0.1}, {2.0, 0.3}}}, {}, "g");
        model->SetMinMaxTime({1.0}, {5.0});
    }
    if (basePoint) {
        model->SetBasePointTable({0.5, 0.25, 0.1});
    }
    model->Setup();
    const double betas[] = {firstBeta, -0.3, 0.2};
    for (int p = 0; p < 3; ++p) {
        model->GetParamTable()->SetCell("CoxRegDummy", "p" + std::to_string(p),
                                        ParamTableCell(betas[p], 1));
    }
    SetCovariateCells(*model, "p", linear);
    model->FinishSetup();
    return model;
}

struct Case {
    std::optional<double> x0;
    std::optional<double> x1;
    double time = 2.5;
    double stratum = 1.0;
};

// Zeros, ones and negatives pass every branch of the design; an absent
// value and a stratum without a table send the case to the general steps.
const std::vector<Case> kCases = {
    {1.5, -2.0},         {0.0, 3.0}, {1.0, 1.0, 1.0, 2.0}, {-0.5, 0.25, 4.5},
    {2.0, std::nullopt}, {3.0, 0.5}, {0.5, 2.0, 2.0, 3.0}, {-1.25, 0.75, 0.5, 2.0},
};

void Fill(BaseCaseRecord& record, const Case& c) {
    record.SetNumber(1, c.time);
    record.SetNumber(2, c.stratum);
    for (const auto& [slot, x] : {std::pair{3, c.x0}, std::pair{4, c.x1}}) {
        if (x) {
            record.SetNumber(slot, *x);
        } else {
            record.SetAbsent(slot);
        }
    }
}

struct Scored {
    long status = 0;
    std::string prediction;
    std::vector<double> percents;
    double cumHazard = 0.0;
};

Scored Score(RegressionModel& model, const BaseCaseRecord& record, ScoreResult*& result) {
    Scored scored;
    scored.status = model.GetScore(&record, result, false).GetErrorCode();
    if (scored.status != 0) {
        return scored;
    }
    const ScoreValue* prediction = result->GetPrediction();
    scored.prediction = prediction->GetType() == ScoreValue::VAL_STRING
                            ? prediction->GetString()
                            : NumericValue::Format(prediction->GetDouble());
    if (const auto* categorical = dynamic_cast<const ScoreClsResult*>(result)) {
        for (const auto& pair : categorical->GetAllValuePercent()) {
            scored.percents.push_back(pair.second);
        }
    }
    if (const auto* cox = dynamic_cast<const CoxRegResult*>(result)) {
        scored.cumHazard = cox->GetCumHazardValue();
    }
    return scored;
}

void ExpectSame(const Scored& fused, const Scored& general, const std::string& where) {
    EXPECT_EQ(fused.status, general.status) << where;
    EXPECT_EQ(fused.prediction, general.prediction) << where;
    EXPECT_EQ(fused.percents, general.percents) << where;
    EXPECT_EQ(fused.cumHazard, general.cumHazard) << where;
}

struct Family {
    const char* name;
    std::function<std::unique_ptr<RegressionModel>()> build;
};

const std::vector<Family> kFamilies = {
    {"conditional logistic", [] { return BuildConditional(); }},
    {"multinomial", [] { return BuildMultinomial(); }},
    {"ordinal", [] { return BuildOrdinal<ORModel>(); }},
    {"ordinal generalized", [] { return BuildOrdinal<OGZLRModel>(); }},
    {"Cox", [] { return BuildCox(); }},
    {"Cox without base point", [] { return BuildCox(true, false); }},
    {"linear conditional logistic", [] { return BuildConditional(true); }},
    {"linear multinomial", [] { return BuildMultinomial(true); }},
    {"linear ordinal", [] { return BuildOrdinal<ORModel>(true); }},
    {"linear ordinal generalized", [] { return BuildOrdinal<OGZLRModel>(true); }},
    {"linear Cox", [] { return BuildCox(true, true, true); }},
    {"linear Cox without base point", [] { return BuildCox(true, false, true); }},
};

// Scores every case with one reused result and with a new one per case.
void ExpectFusedEqualsGeneral(RegressionModel& model, const std::string& name) {
    BaseCaseRecord record(*model.GetDictionary());
    ScoreResult* reused = nullptr;
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        Fill(record, kCases[i]);
        ScoreResult* fresh = nullptr;
        const Scored general = Score(model, record, fresh);
        const Scored fused = Score(model, record, reused);
        ExpectSame(fused, general, name + ", case " + std::to_string(i));
        delete fresh;
    }
    delete reused;
}

TEST(FusedCaseTest, ScoresEveryCaseAsTheGeneralSteps) {
    for (const Family& family : kFamilies) {
        std::unique_ptr<RegressionModel> model = family.build();
        ExpectFusedEqualsGeneral(*model, family.name);
    }
    // A term of x0 = 0 is skipped, not made 0 times an infinite beta.
    std::unique_ptr<RegressionModel> cox = BuildCox(true, false, true, NumericValue::GetInfinity());
    ExpectFusedEqualsGeneral(*cox, "linear Cox with an infinite beta");
}

// What the plans keep of the fields (kind, declared values, position) must
// follow a field changed after the first cases: each edit below makes case
// 0's x0 = 1.5 missing or invalid.
TEST(FusedCaseTest, FollowsFieldsChangedAfterScoring) {
    struct Edit {
        const char* name;
        std::function<void(ScoreDictVar&)> apply;
    };
    const std::vector<Edit> edits = {
        {"missing value", [](ScoreDictVar& var) { var.AddMissingValue(new NumericValue(1.5)); }},
        {"invalid value", [](ScoreDictVar& var) { var.AddInvalidValue(new NumericValue(1.5)); }},
        {"interval",
         [](ScoreDictVar& var) {
             var.AddInterval({ScoreDictVar::CLOSED_CLOSED, 2.0, 3.0});
         }},
    };
    for (const Family& family : kFamilies) {
        for (const Edit& edit : edits) {
            const std::string where = std::string(family.name) + ", " + edit.name;
            std::unique_ptr<RegressionModel> model = family.build();
            BaseCaseRecord record(*model->GetDictionary());
            ScoreResult* reused = nullptr;
            Fill(record, kCases[0]);
            const Scored before = Score(*model, record, reused);
            Score(*model, record, reused);
            edit.apply(*model->GetDictionary()->GetVar("x0"));
            ScoreResult* fresh = nullptr;
            const Scored general = Score(*model, record, fresh);
            const Scored fused = Score(*model, record, reused);
            EXPECT_NE(general.status, before.status) << where;
            ExpectSame(fused, general, where);
            delete fresh;
            delete reused;
        }
    }
}

TEST(FusedCaseTest, AbsentValuesAndUnknownStrataStillFailTheCase) {
    for (const Family& family : kFamilies) {
        std::unique_ptr<RegressionModel> model = family.build();
        BaseCaseRecord record(*model->GetDictionary());
        ScoreResult* result = nullptr;
        Fill(record, kCases[0]);
        ASSERT_EQ(model->GetScore(&record, result, false).GetErrorCode(), 0) << family.name;
        Fill(record, kCases[4]);
        EXPECT_EQ(model->GetScore(&record, result, false).GetErrorCode(), kMissingValueStatus)
            << family.name;
        delete result;
    }
    // A stratified model without stratum values matches no stratum.
    std::unique_ptr<RegressionModel> cox = BuildCox(false);
    BaseCaseRecord record(*cox->GetDictionary());
    ScoreResult* result = new CoxRegResult(nullptr);
    Fill(record, kCases[0]);
    for (int reuse = 0; reuse < 2; ++reuse) {
        EXPECT_EQ(cox->GetScore(&record, result, false).GetErrorCode(), kMissingValueStatus);
    }
    delete result;
}

// A plan compiled for the first cases must follow a cell set anew and a
// cell's exponent changed in place.
TEST(FusedCaseTest, FollowsCellsChangedAfterScoring) {
    for (const Family& family : kFamilies) {
        std::unique_ptr<RegressionModel> model = family.build();
        if (dynamic_cast<MLRModel*>(model.get()) != nullptr) {
            continue; // its design comes from the numeric PP matrix, fixed by FinishSetup
        }
        BaseCaseRecord record(*model->GetDictionary());
        ScoreResult* reused = nullptr;
        Fill(record, kCases[0]);
        Score(*model, record, reused);
        Score(*model, record, reused);
        const std::string first = dynamic_cast<CumulativeLinkModel*>(model.get()) ? "s" : "p";
        model->GetPPCMatrix()->SetCell(first + "0", "x0", new NumericValue(3.0));
        ExpectFusedEqualsGeneral(*model, std::string(family.name) + ", cell set anew");
        static_cast<NumericValue*>(model->GetPPCMatrix()->GetCell(first + "1", "x1"))
            ->SetDoubleValue(0.5);
        ExpectFusedEqualsGeneral(*model, std::string(family.name) + ", exponent changed");
        delete reused;
    }
}

} // namespace
} // namespace MCQuillon_931
