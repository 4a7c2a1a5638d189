// GetScore of a multinomial logistic regression with 3 target categories
// and 10 covariates, against a hand-written loop doing the same arithmetic
// on plain doubles: one linear predictor per category, the normalised
// exponentials, the largest category. The model reuses its result, so the
// per-case path updates the result's pairs and prediction in place.

#include "bench/ModelBenchSetup.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "families/MLRModel.h"
#include "families/MLRResult.h"
#include "model/ParamTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

using QuillonBench::CaseValue;
using QuillonBench::Numbered;

constexpr int kCovariates = 10;
constexpr int kParameters = kCovariates + 1;
constexpr int kCategories = 3;
const std::array<std::string, kCategories> kCategoryNames{"high", "low", "mid"};

// Category 0 is the reference: its betas stay 0.
double Beta(int c, int p) {
    return c == 0 ? 0.0 : 0.05 * (p + 1) * (c == 1 ? 1.0 : -0.5) + 0.01 * c;
}

std::string ParameterName(int p) {
    return p == kCovariates ? "(Constant)" : Numbered('b', p);
}
std::string CovariateName(int k) {
    return Numbered('x', k);
}

std::unique_ptr<MCQuillon_931::MLRModel> BuildModel() {
    auto model = std::make_unique<MCQuillon_931::MLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddCategoricalTarget(*dictionary, ScoreDictVar::ML_NOMINAL, kCategoryNames);
    for (int k = 0; k < kCovariates; ++k) {
        const std::string name = CovariateName(k);
        QuillonBench::AddContinuousVar(*dictionary, name);
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    for (int p = 0; p < kParameters; ++p) {
        model->AddParameter(ParameterName(p), ParameterName(p));
    }
    QuillonBench::AddCovariatePredictors(*model, kCovariates);
    model->Setup();
    for (int c = 1; c < kCategories; ++c) {
        for (int p = 0; p < kParameters; ++p) {
            model->GetParamTable()->SetCell(kCategoryNames[c], ParameterName(p),
                                            MCQuillon_931::ParamTableCell(Beta(c, p), 1));
        }
    }
    // Parameter k is covariate k to the power 1; the intercept has no cell.
    for (int k = 0; k < kCovariates; ++k) {
        model->GetNumericPPMatrix()[model->GetParameterIndex(ParameterName(k))]
                                   [model->GetPredictorIndex(CovariateName(k))] = 1.0;
    }
    model->FinishSetup();
    return model;
}

void BM_MLRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::MLRModel> model = BuildModel();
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
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::MLRResult*>(result)->GetConfidence());
    }
    delete result;
}
BENCHMARK(BM_MLRModelGetScore)->ArgName("validation")->Arg(1)->Arg(0);

void BM_HandLoop(benchmark::State& state) {
    std::array<double, kCategories * kParameters> beta{};
    std::array<double, kCovariates> x{};
    for (int c = 0; c < kCategories; ++c) {
        for (int p = 0; p < kParameters; ++p) {
            beta[c * kParameters + p] = Beta(c, p);
        }
    }
    for (int k = 0; k < kCovariates; ++k) {
        x[k] = CaseValue(k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        std::array<double, kCategories> lin{};
        int best = 0;
        for (int c = 0; c < kCategories; ++c) {
            const double* row = beta.data() + c * kParameters;
            double sum = row[kCovariates];
            for (int i = 0; i < kCovariates; ++i) {
                sum += row[i] * x[i];
            }
            lin[c] = sum;
            if (lin[c] > lin[best]) {
                best = c;
            }
        }
        std::array<double, kCategories> p{};
        double total = 0.0;
        for (int c = 0; c < kCategories; ++c) {
            p[c] = std::exp(lin[c]);
            total += p[c];
        }
        for (int c = 0; c < kCategories; ++c) {
            p[c] /= total;
        }
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_HandLoop);

} // namespace

BENCHMARK_MAIN();
