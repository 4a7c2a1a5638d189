// GetScore of a general linear model with a three-level string factor (two
// indicators), four covariates, a factor-by-covariate interaction and a
// squared covariate, with a full covariance matrix, against a hand-written
// loop doing the same arithmetic on plain doubles: indicators and powers,
// prediction, se = sqrt(x' V x), 95% interval. A second pair does the same
// for ten covariates and an intercept, the size the other families'
// benchmarks use. The model reuses its result, so the per-case path
// allocates nothing.

#include "bench/ModelBenchSetup.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/StringValue.h"
#include "families/GLRModel.h"
#include "families/LRResult.h"
#include "families/TwoSidedT05.h"
#include "model/PCovMatrix.h"
#include "model/ParamTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using QuillonBench::CaseValue;
using QuillonBench::Numbered;

constexpr int kCovariates = 4;
constexpr double kDf = 50.0;
const std::vector<std::string> kLevels = {"red", "green", "blue"};

// The parameters: intercept, green, blue, x0..x3, green by x0, x1 squared.
constexpr int kParameters = 9;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr int kFirstCovariate = 3;
constexpr int kInteraction = 7;
constexpr int kSquare = 8;

double Beta(int p) {
    return 0.25 * (p + 1) - 1.0;
}
double Covariance(int r, int c) {
    return r == c ? 0.5 + 0.01 * r : 0.001 * (r + c + 1);
}

// The estimates p0 .. p(count-1) and their covariances, then the model
// finished.
void FinishWithEstimates(MCQuillon_931::GLRModel& model, int count) {
    for (int p = 0; p < count; ++p) {
        model.GetParamTable()->SetCell("GLRdummy", Numbered('p', p),
                                       MCQuillon_931::ParamTableCell(Beta(p), 1));
        for (int q = 0; q <= p; ++q) {
            model.CreatePCovMatrix()->SetCell(Numbered('p', p), Numbered('p', q),
                                              Covariance(p, q));
        }
    }
    model.FinishSetup();
}

std::unique_ptr<MCQuillon_931::GLRModel> BuildModel() {
    auto model = std::make_unique<MCQuillon_931::GLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddContinuousVar(*dictionary, "y");
    auto* colour = new ScoreDictVar("colour", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    auto* encoder = new CategoryEncoder();
    for (const std::string& level : kLevels) {
        colour->DeclareCategory(new StringValue(level), level);
        encoder->AddCategory(level);
    }
    colour->SetCategoryEncoder(encoder);
    dictionary->AddVar("colour", colour);
    for (int k = 0; k < kCovariates; ++k) {
        const std::string name = Numbered('x', k);
        QuillonBench::AddContinuousVar(*dictionary, name);
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    for (int p = 0; p < kParameters; ++p) {
        model->AddParameter(Numbered('p', p), Numbered('p', p));
    }
    model->AddPredictor("colour");
    model->SetVarRole("colour", ScoreModel::ROLE_FACTOR);
    QuillonBench::AddCovariatePredictors(*model, kCovariates);
    model->SetDF(kDf);
    model->Setup();
    std::vector<std::vector<double>>& pp = model->GetNumericPPMatrix();
    const int colourColumn = model->GetPredictorIndex("colour");
    const auto column = [&](int k) { return model->GetPredictorIndex(Numbered('x', k)); };
    pp[kGreen][colourColumn] = 1.0;
    pp[kBlue][colourColumn] = 2.0;
    for (int k = 0; k < kCovariates; ++k) {
        pp[kFirstCovariate + k][column(k)] = 1.0;
    }
    pp[kInteraction][colourColumn] = 1.0;
    pp[kInteraction][column(0)] = 1.0;
    pp[kSquare][column(1)] = 2.0;
    FinishWithEstimates(*model, kParameters);
    return model;
}

// Times GetScore of `record`, which must score, reusing one result.
void TimeGetScore(benchmark::State& state, MCQuillon_931::GLRModel& model,
                  const BaseCaseRecord& record) {
    ScoreResult* result = nullptr;
    if (!model.GetScore(&record, result, false).IsOK()) {
        state.SkipWithError("the benchmark case does not score");
    }
    for (auto _ : state) {
        MCScore::MCStatus status = model.GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::LRResult*>(result)->GetCITop());
    }
    delete result;
}

// The hand loops' arithmetic once the design row x is made, on plain
// doubles: the prediction, x'Vx over the full square and the interval.
template <std::size_t N>
inline void ScoreDesignRow(const std::array<double, N>& beta, const std::array<double, N>& x,
                           const std::array<double, N * N>& covariance) {
    double prediction = 0.0;
    for (std::size_t p = 0; p < N; ++p) {
        prediction += beta[p] * x[p];
    }
    double v = 0.0;
    for (std::size_t p = 0; p < N; ++p) {
        for (std::size_t q = 0; q < N; ++q) {
            v += covariance[p * N + q] * x[p] * x[q];
        }
    }
    const double se = std::sqrt(std::max(0.0, v));
    const double t = MCQuillon_931::TwoSidedT05(kDf);
    const double bottom = prediction - t * se;
    const double top = prediction + t * se;
    benchmark::DoNotOptimize(bottom);
    benchmark::DoNotOptimize(top);
}

void BM_GLRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::GLRModel> model = BuildModel();
    // Argument 0 switches the per-value validation off, which shows what
    // the missing-value and validity tests of the fields cost.
    model->SetScoreCaseValidationCheck(state.range(0) != 0);
    BaseCaseRecord record(*model->GetDictionary());
    record.SetString(record.GetIndex("colour"), "green");
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(record.GetIndex(Numbered('x', k)), CaseValue(k));
    }
    TimeGetScore(state, *model, record);
}
BENCHMARK(BM_GLRModelGetScore)->ArgName("validation")->Arg(1)->Arg(0);

void BM_HandLoop(benchmark::State& state) {
    std::array<double, kParameters> beta{};
    std::array<double, kParameters * kParameters> covariance{};
    std::array<double, kCovariates> values{};
    for (int p = 0; p < kParameters; ++p) {
        beta[p] = Beta(p);
        for (int q = 0; q < kParameters; ++q) {
            covariance[p * kParameters + q] = Covariance(std::max(p, q), std::min(p, q));
        }
    }
    for (int k = 0; k < kCovariates; ++k) {
        values[k] = CaseValue(k);
    }
    const std::string level = "green";
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        const double green = level == kLevels[1] ? 1.0 : 0.0;
        const double blue = level == kLevels[2] ? 1.0 : 0.0;
        std::array<double, kParameters> x{1.0, green, blue};
        for (int k = 0; k < kCovariates; ++k) {
            x[kFirstCovariate + k] = values[k];
        }
        x[kInteraction] = green * values[0];
        x[kSquare] = values[1] * values[1];
        ScoreDesignRow(beta, x, covariance);
    }
}
BENCHMARK(BM_HandLoop);

// Ten covariates x0 .. x9 and the intercept p10.
constexpr int kWideCovariates = 10;
constexpr int kWideParameters = kWideCovariates + 1;

std::unique_ptr<MCQuillon_931::GLRModel> BuildWideModel() {
    auto model = std::make_unique<MCQuillon_931::GLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddContinuousVar(*dictionary, "y");
    for (int k = 0; k < kWideCovariates; ++k) {
        QuillonBench::AddContinuousVar(*dictionary, Numbered('x', k));
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    for (int p = 0; p < kWideParameters; ++p) {
        model->AddParameter(Numbered('p', p), Numbered('p', p));
    }
    QuillonBench::AddCovariatePredictors(*model, kWideCovariates);
    model->SetDF(kDf);
    model->Setup();
    std::vector<std::vector<double>>& pp = model->GetNumericPPMatrix();
    for (int k = 0; k < kWideCovariates; ++k) {
        pp[k][model->GetPredictorIndex(Numbered('x', k))] = 1.0;
    }
    FinishWithEstimates(*model, kWideParameters);
    return model;
}

void BM_GLRModelGetScoreTenCovariates(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::GLRModel> model = BuildWideModel();
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kWideCovariates; ++k) {
        record.SetNumber(record.GetIndex(Numbered('x', k)), CaseValue(k));
    }
    TimeGetScore(state, *model, record);
}
BENCHMARK(BM_GLRModelGetScoreTenCovariates);

void BM_HandLoopTenCovariates(benchmark::State& state) {
    std::array<double, kWideParameters> beta{};
    std::array<double, kWideParameters> x{};
    std::array<double, kWideParameters * kWideParameters> covariance{};
    for (int p = 0; p < kWideParameters; ++p) {
        beta[p] = Beta(p);
        x[p] = p == kWideCovariates ? 1.0 : CaseValue(p);
        for (int q = 0; q < kWideParameters; ++q) {
            covariance[p * kWideParameters + q] = Covariance(std::max(p, q), std::min(p, q));
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        ScoreDesignRow(beta, x, covariance);
    }
}
BENCHMARK(BM_HandLoopTenCovariates);

} // namespace

BENCHMARK_MAIN();
