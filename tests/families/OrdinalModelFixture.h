#pragma once
// A small ordinal model of either family built through the model API as the
// reader builds it: target y with the given ordered categories, covariate x
// (parameter p1), string factor g with levels a and b (parameter p2, the
// indicator of b), an optional offset (value, or variable o); p0 holds the
// thresholds. Cases are scored from optional values of x, g and o.

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/CategoryEncoder.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CumulativeLink.h"
#include "families/MLRResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MCQuillon_931::ordinal_test {

struct OrdinalCase {
    std::optional<double> x;
    std::optional<std::string> g;
    std::optional<double> o = std::nullopt;
};

template <class Model> struct OrdinalFixture {
    std::vector<std::string> categories;
    std::vector<double> thresholds;
    double xSlope = 0.0;
    double bSlope = 0.0;
    CumulLinkFunction link = CUMUL_LOGIT;
    std::optional<double> offsetValue = std::nullopt;
    bool offsetVariable = false;

    std::unique_ptr<Model> Build() const {
        auto model = std::make_unique<Model>();
        auto* dictionary = new BaseDictionary();
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_ORDINAL);
        for (const std::string& category : categories)
            target->DeclareCategory(new StringValue(category), category);
        dictionary->AddVar("y", target);
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        auto* g = new ScoreDictVar("g", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        auto* encoder = new CategoryEncoder();
        for (const char* level : {"a", "b"}) {
            g->DeclareCategory(new StringValue(level), level);
            encoder->AddCategory(level);
        }
        g->SetCategoryEncoder(encoder);
        dictionary->AddVar("g", g);
        dictionary->AddVar(
            "o", new ScoreDictVar("o", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(ScoreModel::MV_MISSING_PREDICTION);
        model->SetLinkFunction(link);
        for (const char* parameter : {"p0", "p1", "p2"})
            model->AddParameter(parameter, parameter);
        model->AddPredictor("x");
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->AddPredictor("g");
        model->SetVarRole("g", ScoreModel::ROLE_FACTOR);
        if (offsetValue) {
            EXPECT_TRUE(model->SetOffsetValue(*offsetValue));
        }
        if (offsetVariable) {
            model->SetVarRole("o", ScoreModel::ROLE_OFFSET);
            EXPECT_TRUE(model->SetOffsetVar(dictionary->GetVar("o")));
        }
        EXPECT_TRUE(model->Setup());
        ParamTable& table = *model->GetParamTable();
        for (std::size_t c = 0; c < thresholds.size(); ++c)
            EXPECT_TRUE(table.SetCell(categories[c], "p0", ParamTableCell(thresholds[c], 1)));
        const std::string& slopeRow = categories[categories.size() < 2 ? 0 : categories.size() - 2];
        EXPECT_TRUE(table.SetCell(slopeRow, "p1", ParamTableCell(xSlope, 1)));
        EXPECT_TRUE(table.SetCell(slopeRow, "p2", ParamTableCell(bSlope, 1)));
        EXPECT_TRUE(model->GetPPCMatrix()->SetCell("p1", "x", new NumericValue(1.0)));
        EXPECT_TRUE(model->GetPPCMatrix()->SetCell("p2", "g", new StringValue("b")));
        model->FinishSetup();
        return model;
    }
};

// Scores cases with one model, keeping the result object between them.
class OrdinalScorer {
public:
    ~OrdinalScorer() { delete result_; }

    MCScore::MCStatus Score(ScoreModel& model, const OrdinalCase& values, bool indexed = true) {
        record_ = std::make_unique<BaseCaseRecord>(*model.GetDictionary(), indexed);
        if (values.x)
            record_->SetNumber(record_->GetIndex("x"), *values.x);
        if (values.g)
            record_->SetString(record_->GetIndex("g"), *values.g);
        if (values.o)
            record_->SetNumber(record_->GetIndex("o"), *values.o);
        return model.GetScore(record_.get(), result_, false);
    }
    const MLRResult& Result() const { return *static_cast<const MLRResult*>(result_); }
    ScoreResult*& RawResult() { return result_; }
    std::string Predicted() const { return Result().GetPrediction()->GetString(); }
    double Probability(const std::string& category) const {
        const StringValue value(category);
        return Result().GetPercent(&value);
    }
    // The probabilities in the order of the categories given.
    std::vector<double> Probabilities(const std::vector<std::string>& categories) const {
        std::vector<double> probabilities;
        for (const std::string& category : categories)
            probabilities.push_back(Probability(category));
        return probabilities;
    }

private:
    std::unique_ptr<BaseCaseRecord> record_;
    ScoreResult* result_ = nullptr;
};

} // namespace MCQuillon_931::ordinal_test
