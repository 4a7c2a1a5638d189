// GetScore of a multinomial logistic regression with 10 covariates and 3
// target categories (and 30 and 300, to show how the cost grows with the
// category count), against a hand-written loop doing the same work on the
// same record: the covariates read and tested, one linear predictor per
// category, the normalised exponentials with their overflow guard, the
// largest category and the test of the probabilities. The model reuses its
// result, so the per-case path updates the result's pairs and prediction in
// place.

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
#include <vector>
#include <algorithm>

namespace {

using QuillonBench::CaseValue;
using QuillonBench::Numbered;

constexpr int kCovariates = 10;
constexpr int kParameters = kCovariates + 1;
const std::vector<std::string> kThreeCategories{"high", "low", "mid"};

// c000, c001, ...: their byte order is their number order.
std::vector<std::string> NumberedCategories(int count) {
    std::vector<std::string> names;
    for (int c = 0; c < count; ++c) {
        std::string digits = std::to_string(c);
        names.push_back("c" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') +
                        digits);
    }
    return names;
}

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

std::unique_ptr<MCQuillon_931::MLRModel> BuildModel(const std::vector<std::string>& categories) {
    auto model = std::make_unique<MCQuillon_931::MLRModel>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddCategoricalTarget(*dictionary, ScoreDictVar::ML_NOMINAL, categories);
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
    for (std::size_t c = 1; c < categories.size(); ++c) {
        for (int p = 0; p < kParameters; ++p) {
            model->GetParamTable()->SetCell(categories[c], ParameterName(p),
                                            MCQuillon_931::ParamTableCell(
                                                Beta(static_cast<int>(c), p), 1));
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

void ScoreRepeatedly(benchmark::State& state, MCQuillon_931::MLRModel& model) {
    BaseCaseRecord record(*model.GetDictionary());
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(k + 1, CaseValue(k));
    }
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model.GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::MLRResult*>(result)->GetConfidence());
    }
    delete result;
}

void BM_MLRModelGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::MLRModel> model = BuildModel(kThreeCategories);
    // Argument 0 switches the per-value validation off, which shows what
    // the missing-value and validity tests of the fields cost.
    model->SetScoreCaseValidationCheck(state.range(0) != 0);
    ScoreRepeatedly(state, *model);
}
BENCHMARK(BM_MLRModelGetScore)->ArgName("validation")->Arg(1)->Arg(0);

void BM_MLRModelGetScoreCategories(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::MLRModel> model =
        BuildModel(NumberedCategories(static_cast<int>(state.range(0))));
    ScoreRepeatedly(state, *model);
}
BENCHMARK(BM_MLRModelGetScoreCategories)->ArgName("categories")->Arg(3)->Arg(30)->Arg(300);

// The same case by hand, with the steps GetScore may not skip either: the
// covariates read from the case record and tested present, the linear
// predictors, the exponentials with their overflow guard (shift by the
// largest linear predictor above ln 2 * 1024, 0 below its negative), the
// largest category, and the probabilities tested (each in [0, 1], their
// sum 1) as the result's are.
void BM_HandLoop(benchmark::State& state) {
    constexpr double kLimit = MCQuillon_931::MLRModel::kOverflowLimit;
    constexpr double kTolerance = 1e-9;
    const int categories = static_cast<int>(state.range(0));
    std::unique_ptr<MCQuillon_931::MLRModel> model = BuildModel(kThreeCategories);
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(k + 1, CaseValue(k));
    }
    std::vector<double> beta(static_cast<std::size_t>(categories) * kParameters);
    std::array<double, kCovariates> x{};
    for (int c = 0; c < categories; ++c) {
        for (int p = 0; p < kParameters; ++p) {
            beta[c * kParameters + p] = Beta(c, p);
        }
    }
    std::vector<double> lin(static_cast<std::size_t>(categories));
    std::vector<double> p(static_cast<std::size_t>(categories));
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        bool sound = QuillonBench::ReadPresentNumbers(record, 1, kCovariates, x.data());
        int best = 0;
        for (int c = 0; c < categories; ++c) {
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
        const double shift = lin[best] > kLimit ? lin[best] : 0.0;
        double total = 0.0;
        for (int c = 0; c < categories; ++c) {
            p[c] = lin[c] - shift < -kLimit ? 0.0 : std::exp(lin[c] - shift);
            total += p[c];
        }
        double check = 0.0;
        for (int c = 0; c < categories; ++c) {
            p[c] /= total;
            sound = sound && std::isfinite(p[c]) && p[c] >= -kTolerance && p[c] <= 1.0 + kTolerance;
            check += p[c];
        }
        sound = sound && std::fabs(check - 1.0) <= kTolerance;
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(sound);
    }
}
BENCHMARK(BM_HandLoop)->ArgName("categories")->Arg(3)->Arg(30)->Arg(300);

// The arithmetic alone on plain doubles, without the record's reading and
// tests, the family's guards or the result's checks: the lower bound that
// no per-case path reaches, kept to show how far GetScore is from it.
void BM_BareArithmetic(benchmark::State& state) {
    const int categories = static_cast<int>(state.range(0));
    std::vector<double> beta(static_cast<std::size_t>(categories) * kParameters);
    std::array<double, kCovariates> x{};
    for (int c = 0; c < categories; ++c) {
        for (int p = 0; p < kParameters; ++p) {
            beta[c * kParameters + p] = Beta(c, p);
        }
    }
    for (int k = 0; k < kCovariates; ++k) {
        x[k] = CaseValue(k);
    }
    std::vector<double> lin(static_cast<std::size_t>(categories));
    std::vector<double> p(static_cast<std::size_t>(categories));
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        int best = 0;
        for (int c = 0; c < categories; ++c) {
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
        double total = 0.0;
        for (int c = 0; c < categories; ++c) {
            p[c] = std::exp(lin[c]);
            total += p[c];
        }
        for (int c = 0; c < categories; ++c) {
            p[c] /= total;
        }
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BareArithmetic)->ArgName("categories")->Arg(3)->Arg(30)->Arg(300);

} // namespace

BENCHMARK_MAIN();
