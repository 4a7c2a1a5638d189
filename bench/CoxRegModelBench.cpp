// GetScore of a Cox model with 10 centred covariates and 5 numeric strata,
// each with a 500-entry baseline hazard table: the per-case cost of the
// design values, the stratum match and the hazard look-up. The model
// reuses its result, so the per-case path allocates nothing.

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "families/CoxRegModel.h"
#include "families/CoxRegResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCovariates = 10;
constexpr int kStrata = 5;
constexpr int kTableTimes = 500;

std::string Numbered(char prefix, int k) {
    std::string name(1, prefix);
    name.append(std::to_string(k));
    return name;
}

std::unique_ptr<MCQuillon_931::CoxRegModel> BuildModel() {
    using MCQuillon_931::CoxRegModel;
    auto model = std::make_unique<CoxRegModel>(ScoreModel::MT_COXREG);
    auto* dictionary = new BaseDictionary();
    for (const char* name : {"time", "g"}) {
        dictionary->AddVar(
            name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    }
    for (int k = 0; k < kCovariates; ++k) {
        const std::string name = Numbered('x', k);
        dictionary->AddVar(
            name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        model->AddParameter(Numbered('b', k), name);
        model->AddPredictor(name);
        model->SetVarRole(name, ScoreModel::ROLE_COVARIATE);
    }
    model->SetScoreDictionary(dictionary);
    model->SetEndTimeVariableName("time");
    std::vector<CoxRegModel::HazardTable> tables(kStrata);
    std::vector<std::string> strata;
    for (int s = 0; s < kStrata; ++s) {
        for (int t = 0; t < kTableTimes; ++t) {
            tables[s].emplace(t + 1.0, 0.001 * (t + 1) * (s + 1));
        }
        strata.push_back(std::to_string(s + 1));
    }
    model->SetCumHazardTable(tables, strata, "g");
    model->SetMinMaxTime(std::vector<double>(kStrata, 1.0),
                         std::vector<double>(kStrata, kTableTimes + 10.0));
    model->SetBasePointTable(std::vector<double>(kCovariates, 0.5));
    model->Setup();
    for (int k = 0; k < kCovariates; ++k) {
        model->GetParamTable()->SetCell("CoxRegDummy", Numbered('b', k),
                                        MCQuillon_931::ParamTableCell(0.05 * (k + 1), 1));
        model->GetPPCMatrix()->SetCell(Numbered('b', k), Numbered('x', k), new NumericValue(1.0));
    }
    model->FinishSetup();
    return model;
}

void BM_CoxRegGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::CoxRegModel> model = BuildModel();
    BaseCaseRecord record(*model->GetDictionary());
    record.SetNumber(0, 250.5);
    record.SetNumber(1, 4.0);
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(k + 2, 0.1 * k);
    }
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model->GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(result);
    }
    delete result;
}
BENCHMARK(BM_CoxRegGetScore);

} // namespace
