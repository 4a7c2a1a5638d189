// GetScore of a Poisson model with a log link, 10 covariates, an offset
// variable and a full covariance matrix, against a hand-written loop doing
// the same arithmetic on plain doubles: eta, exp(eta), the quadratic form
// of the standard error and the two bounds of the interval. The model
// reuses its result.

#include "bench/ModelBenchSetup.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "families/GZLRModel.h"
#include "families/LRResult.h"
#include "math/MCDistFun.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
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
// The intercept takes the last index, 10, after covariates 0 to 9.
constexpr int kParameters = kCovariates + 1;
constexpr double kOffset = 0.25;

// Rises by 0.02 per index: Beta(0) is -0.08 and the intercept's Beta(10) is 0.12, so the linear
// predictor stays small enough to exponentiate.
double Beta(int p) {
    return 0.02 * (p + 1) - 0.1;
}
// Symmetric in i and j. The diagonal is at least 0.01 while the other entries of a row add up to
// about 0.002 at most, so the matrix is positive definite and the variance under the square root
// stays positive.
double Covariance(int i, int j) {
    return i == j ? 0.01 * (i + 1) : 0.001 / (1 + i + j);
}

// Parameter kCovariates is the intercept.
std::string ParameterName(int p) {
    return Numbered('b', p);
}

// Names must be declared before they are used as keys: the dictionary, parameters and predictors
// come before Setup, the table cells between Setup and FinishSetup.
std::unique_ptr<MCQuillon_931::GZLRModel> BuildModel() {
    using MCQuillon_931::GZLRModel;
    auto model = std::make_unique<GZLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddContinuousVar(*dictionary, "y");
    // Runs one step past the covariates to add the offset last. The order y, x0 to x9, off fixes
    // the record slots the benchmark fills: 0, 1 to 10, and 11.
    for (int k = 0; k <= kCovariates; ++k) {
        const std::string name = k == kCovariates ? "off" : Numbered('x', k);
        QuillonBench::AddContinuousVar(*dictionary, name);
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    model->SetDistType(GZLRModel::DistPoisson);
    model->SetLinkFunction(GZLRModel::LinkLog);
    for (int p = 0; p < kParameters; ++p)
        model->AddParameter(ParameterName(p), ParameterName(p));
    QuillonBench::AddCovariatePredictors(*model, kCovariates);
    model->SetVarRole("off", ScoreModel::ROLE_OFFSET);
    model->SetOffsetVar(dictionary->GetVar("off"));
    model->Setup();
    MCQuillon_931::PCovMatrix* pcov = model->CreatePCovMatrix();
    for (int p = 0; p < kParameters; ++p) {
        model->GetParamTable()->SetCell("GZLRdummy", ParameterName(p),
                                        MCQuillon_931::ParamTableCell(Beta(p), 1));
        // Only the lower triangle with its diagonal is given, 66 cells for 11 parameters.
        for (int q = 0; q <= p; ++q)
            pcov->SetCell(ParameterName(p), ParameterName(q), Covariance(p, q));
    }
    // Ties b0 to x0 and so on with exponent 1. b10 gets no cell, which makes it the intercept.
    for (int k = 0; k < kCovariates; ++k)
        model->GetPPCMatrix()->SetCell(ParameterName(k), Numbered('x', k), new NumericValue(1.0));
    model->FinishSetup();
    return model;
}

void BM_GZLRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::GZLRModel> model = BuildModel();
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kCovariates; ++k)
        record.SetNumber(k + 1, CaseValue(k));
    record.SetNumber(kCovariates + 1, kOffset);
    // Starts null and goes back into each GetScore call, so one delete after the loop is enough.
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model->GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::LRResult*>(result)->GetCITop());
    }
    delete result;
}
BENCHMARK(BM_GZLRModelGetScore);

void BM_HandLoop(benchmark::State& state) {
    std::array<double, kParameters> beta{};
    std::array<double, kParameters> x{};
    std::array<double, kParameters * kParameters> cov{};
    for (int p = 0; p < kParameters; ++p) {
        beta[p] = Beta(p);
        // A constant 1 for the intercept lets both loops below treat it like any other parameter.
        x[p] = p == kCovariates ? 1.0 : CaseValue(p);
        for (int q = 0; q < kParameters; ++q)
            cov[p * kParameters + q] = Covariance(std::max(p, q), std::min(p, q));
    }
    // About 1.96, computed before the timed loop, so the hand loop does not pay for the quantile.
    const double z = MCMath_931::MCDistFun::IdfNorm(0.975, 0.0, 1.0);
    for (auto _ : state) {
        // Lets the address of x escape, so the compiler must assume the values changed and cannot
        // compute the sums once ahead of the loop.
        benchmark::DoNotOptimize(x.data());
        // With these inputs eta is 0.25 + 1.725 + 0.12 = 2.095, so mu is about 8.13.
        double eta = kOffset;
        for (int p = 0; p < kParameters; ++p)
            eta += beta[p] * x[p];
        double s = 0.0;
        for (int p = 0; p < kParameters; ++p)
            for (int q = 0; q < kParameters; ++q)
                s += x[p] * cov[p * kParameters + q] * x[q];
        const double se = std::sqrt(s);
        const double mu = std::exp(eta);
        // The interval is built on the log scale and then exponentiated, so both bounds are
        // positive and lie unevenly around mu.
        const double lower = std::exp(eta - z * se);
        const double upper = std::exp(eta + z * se);
        benchmark::DoNotOptimize(mu);
        benchmark::DoNotOptimize(lower);
        benchmark::DoNotOptimize(upper);
    }
}
BENCHMARK(BM_HandLoop);

} // namespace

BENCHMARK_MAIN();
