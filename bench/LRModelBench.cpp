// GetScore of a 10-covariate linear regression with a full covariance
// matrix, against a hand-written loop doing the same arithmetic on plain
// doubles: prediction, se = sqrt(x' V x) with the intercept, 95% interval.
// The model reuses its result, so the per-case path allocates nothing.

#include "bench/ModelBenchSetup.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "families/LRModel.h"
#include "families/LRResult.h"
#include "families/TwoSidedT05.h"
#include "model/PCovMatrix.h"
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
// One more than the covariates: the intercept sits at index 10, which the hand loop uses as the
// last row and column of its matrix.
constexpr int kParameters = kCovariates + 1;
constexpr double kDf = 50.0;

// Runs from -0.75 for b0 through 0 for b3 to 1.75 for the intercept.
double Beta(int p) {
    return 0.25 * (p + 1) - 1.0;
}
// Symmetric in r and c. The diagonal is at least 0.5 and a row's other ten entries are at most
// 0.02 each, so the matrix is positive definite.
double Covariance(int r, int c) {
    return r == c ? 0.5 + 0.01 * r : 0.001 * (r + c + 1);
}

std::string ParameterName(int p) {
    return p == kCovariates ? "(Constant)" : Numbered('b', p);
}
std::string CovariateName(int k) {
    return Numbered('x', k);
}

// Declares the variables, parameters and predictors, calls Setup, fills the tables by those names
// and closes with FinishSetup. The target is added first, so the covariates take record slots 1 to
// 10.
std::unique_ptr<MCQuillon_931::LRModel> BuildModel() {
    auto model = std::make_unique<MCQuillon_931::LRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddContinuousVar(*dictionary, "y");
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
    model->SetDF(kDf);
    model->Setup();
    for (int p = 0; p < kParameters; ++p) {
        model->GetParamTable()->SetCell("LRdummy", ParameterName(p),
                                        MCQuillon_931::ParamTableCell(Beta(p), 1));
        for (int q = 0; q <= p; ++q) {
            // Called again for each cell, so the build depends on repeated calls handing back the
            // same matrix.
            model->CreatePCovMatrix()->SetCell(ParameterName(p), ParameterName(q),
                                               Covariance(p, q));
        }
    }
    model->FinishSetup();
    return model;
}

void BM_LRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::LRModel> model = BuildModel();
    // Argument 0 switches the per-value validation off, which shows what
    // the missing-value and validity tests of the fields cost.
    model->SetScoreCaseValidationCheck(state.range(0) != 0);
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kCovariates; ++k) {
        // Slot 0 belongs to the target y and is left unset; scoring needs only the covariates.
        record.SetNumber(k + 1, CaseValue(k));
    }
    // Null before the first call, then passed back in on each pass and deleted once at the end.
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model->GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::LRResult*>(result)->GetCITop());
    }
    delete result;
}
BENCHMARK(BM_LRModelGetScore)->ArgName("validation")->Arg(1)->Arg(0);

void BM_HandLoop(benchmark::State& state) {
    std::array<double, kParameters> beta{};
    std::array<double, kParameters * kParameters> covariance{};
    // Holds no entry for the intercept, unlike beta, so the loops below add its terms separately.
    std::array<double, kCovariates> x{};
    for (int p = 0; p < kParameters; ++p) {
        beta[p] = Beta(p);
        for (int q = 0; q < kParameters; ++q) {
            // Fills both triangles from the lower one, so the matrix can be read in either index
            // order.
            covariance[p * kParameters + q] = Covariance(std::max(p, q), std::min(p, q));
        }
    }
    for (int k = 0; k < kCovariates; ++k) {
        x[k] = CaseValue(k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        // Starts from the intercept, 1.75; the ten products add 33.75, which gives a prediction of
        // 35.5.
        double prediction = beta[kCovariates];
        for (int i = 0; i < kCovariates; ++i) {
            prediction += beta[i] * x[i];
        }
        // The intercept's own variance, at index 10 * 11 + 10 = 120.
        double v = covariance[kCovariates * kParameters + kCovariates];
        for (int j = 0; j < kCovariates; ++j) {
            // Doubled because each intercept and covariate pair occurs twice in the full quadratic
            // form, while only row 10 is read here.
            v += 2.0 * covariance[kCovariates * kParameters + j] * x[j];
        }
        for (int i = 0; i < kCovariates; ++i) {
            for (int j = 0; j < kCovariates; ++j) {
                // No factor 2 here: i and j both run over all covariates, so each pair is already
                // met twice.
                v += covariance[i * kParameters + j] * x[i] * x[j];
            }
        }
        // Rounding could push a variance near 0 below it, and the square root would then be NaN.
        const double se = std::sqrt(std::max(0.0, v));
        // Looked up inside the timed loop, so each pass pays for it.
        const double t = MCQuillon_931::TwoSidedT05(kDf);
        const double bottom = prediction - t * se;
        const double top = prediction + t * se;
        benchmark::DoNotOptimize(bottom);
        benchmark::DoNotOptimize(top);
    }
}
BENCHMARK(BM_HandLoop);

} // namespace

BENCHMARK_MAIN();
