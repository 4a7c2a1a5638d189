// GetScore of a conditional logistic regression with 10 covariates, against
// a hand-written loop doing the same work on the same record: the
// covariates read and tested, one linear predictor and its logistic
// function with the overflow guard. The model reuses its result, so the
// per-case path updates the prediction in place.

#include "bench/ModelBenchSetup.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "families/CLRModel.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

using QuillonBench::CaseValue;
using QuillonBench::Numbered;

constexpr int kCovariates = 10;

double Beta(int p) {
    return 0.05 * (p + 1) - 0.2;
}

std::unique_ptr<MCQuillon_931::CLRModel> BuildModel() {
    auto model = std::make_unique<MCQuillon_931::CLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddCategoricalTarget(*dictionary, ScoreDictVar::ML_NOMINAL,
                                       std::array<const char*, 2>{"case", "control"});
    for (int k = 0; k < kCovariates; ++k) {
        const std::string name = Numbered('x', k);
        QuillonBench::AddContinuousVar(*dictionary, name);
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    for (int k = 0; k < kCovariates; ++k) {
        model->AddParameter(Numbered('b', k), Numbered('b', k));
        model->AddPredictor(Numbered('x', k));
        model->SetVarRole(Numbered('x', k), ScoreModel::ROLE_COVARIATE);
    }
    model->Setup();
    for (int k = 0; k < kCovariates; ++k) {
        model->GetParamTable()->SetCell("case", Numbered('b', k),
                                        MCQuillon_931::ParamTableCell(Beta(k), 1));
        model->GetPPCMatrix()->SetCell(Numbered('b', k), Numbered('x', k), new NumericValue(1.0));
    }
    model->FinishSetup();
    return model;
}

void BM_CLRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::CLRModel> model = BuildModel();
    // Argument 0 switches the per-value validation off, which shows what
    // the missing-value and validity tests of the fields cost.
    model->SetScoreCaseValidationCheck(state.range(0) != 0);
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(k + 1, CaseValue(k));
    }
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model->GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(result->GetPrediction()->GetDouble());
    }
    delete result;
}
BENCHMARK(BM_CLRModelGetScore)->ArgName("validation")->Arg(1)->Arg(0);

// The same case by hand, with the steps GetScore may not skip either: the
// covariates read from the case record and tested present, the linear
// predictor, the logistic function with its overflow guard (shift by the
// larger linear predictor above ln 2 * 1024, 0 below its negative), and the
// prediction stored in a number and tested finite.
void BM_HandLoop(benchmark::State& state) {
    constexpr double kLimit = 709.782712893384;
    std::unique_ptr<MCQuillon_931::CLRModel> model = BuildModel();
    BaseCaseRecord record(*model->GetDictionary());
    std::array<double, kCovariates> beta{};
    for (int k = 0; k < kCovariates; ++k) {
        beta[k] = Beta(k);
        record.SetNumber(k + 1, CaseValue(k));
    }
    std::array<double, kCovariates> x{};
    NumericValue prediction;
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        bool sound = QuillonBench::ReadPresentNumbers(record, 1, kCovariates, x.data());
        double lin = 0.0;
        for (int k = 0; k < kCovariates; ++k) {
            lin += beta[k] * x[k];
        }
        const double largest = std::max(lin, 0.0);
        const double shift = largest > kLimit ? largest : 0.0;
        const double e0 = lin - shift < -kLimit ? 0.0 : std::exp(lin - shift);
        const double e1 = shift == 0.0 ? 1.0 : -shift < -kLimit ? 0.0 : std::exp(-shift);
        prediction.SetDoubleValue(e0 / (e0 + e1));
        sound = sound && std::isfinite(prediction.GetDoubleValue());
        benchmark::DoNotOptimize(sound);
        benchmark::DoNotOptimize(prediction);
    }
}
BENCHMARK(BM_HandLoop);

// The arithmetic alone on plain doubles, without the record's reading and
// tests, the family's guards or the result's checks: the lower bound that
// no per-case path reaches, kept to show how far GetScore is from it.
void BM_BareArithmetic(benchmark::State& state) {
    std::array<double, kCovariates> beta{};
    std::array<double, kCovariates> x{};
    for (int k = 0; k < kCovariates; ++k) {
        beta[k] = Beta(k);
        x[k] = CaseValue(k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        double lin = 0.0;
        for (int k = 0; k < kCovariates; ++k) {
            lin += beta[k] * x[k];
        }
        const double e = std::exp(lin);
        benchmark::DoNotOptimize(e / (e + 1.0));
    }
}
BENCHMARK(BM_BareArithmetic);

} // namespace

BENCHMARK_MAIN();
