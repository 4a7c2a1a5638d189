// GetScore of both ordinal families (4 ordered categories, 10 covariates,
// logit link) against a hand-written loop doing the same work on the same
// record: the covariates read and tested, eta, the guarded cumulative
// logits at the 3 boundaries, their differences, the most probable category
// and the test of the probabilities. The models reuse their result, so the
// per-case path updates its pairs and prediction in place.

#include "bench/ModelBenchSetup.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "families/MLRResult.h"
#include "families/OGZLRModel.h"
#include "families/ORModel.h"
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
constexpr int kCategories = 4;
const std::array<std::string, kCategories> kCategoryNames{"a", "b", "c", "d"};
constexpr std::array<double, kCategories - 1> kThresholds{-0.5, 0.4, 1.3};

double Slope(int k) {
    return 0.02 * (k + 1) * (k % 2 == 0 ? 1.0 : -0.5);
}

template <class Model> std::unique_ptr<Model> BuildModel() {
    auto model = std::make_unique<Model>();
    auto* dictionary = new BaseDictionary();
    QuillonBench::AddCategoricalTarget(*dictionary, ScoreDictVar::ML_ORDINAL, kCategoryNames);
    for (int k = 0; k < kCovariates; ++k) {
        const std::string name = Numbered('x', k);
        QuillonBench::AddContinuousVar(*dictionary, name);
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    model->AddParameter("p0", "threshold");
    for (int k = 0; k < kCovariates; ++k) {
        model->AddParameter(Numbered('p', k + 1), Numbered('x', k));
        model->AddPredictor(Numbered('x', k));
        model->SetVarRole(Numbered('x', k), ScoreModel::ROLE_COVARIATE);
    }
    model->Setup();
    MCQuillon_931::ParamTable& table = *model->GetParamTable();
    for (int c = 0; c + 1 < kCategories; ++c)
        table.SetCell(kCategoryNames[c], "p0", MCQuillon_931::ParamTableCell(kThresholds[c], 1));
    for (int k = 0; k < kCovariates; ++k) {
        table.SetCell(kCategoryNames[kCategories - 2], Numbered('p', k + 1),
                      MCQuillon_931::ParamTableCell(Slope(k), 1));
        model->GetPPCMatrix()->SetCell(Numbered('p', k + 1), Numbered('x', k),
                                       new NumericValue(1.0));
    }
    model->FinishSetup();
    return model;
}

template <class Model> void BM_OrdinalGetScore(benchmark::State& state) {
    std::unique_ptr<Model> model = BuildModel<Model>();
    BaseCaseRecord record(*model->GetDictionary());
    for (int k = 0; k < kCovariates; ++k)
        record.SetNumber(k + 1, CaseValue(k));
    ScoreResult* result = nullptr;
    for (auto _ : state) {
        MCScore::MCStatus status = model->GetScore(&record, result, false);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(static_cast<MCQuillon_931::MLRResult*>(result)->GetConfidence());
    }
    delete result;
}
BENCHMARK(BM_OrdinalGetScore<MCQuillon_931::ORModel>);
BENCHMARK(BM_OrdinalGetScore<MCQuillon_931::OGZLRModel>);

// The same case by hand, with the steps GetScore may not skip either: the
// covariates read from the case record and tested present, eta, the logit
// at each boundary with its guards (1 above 709, 0 at or below -708), a
// falling cumulative value giving its category 0, the most probable
// category, and the probabilities tested (each in [0, 1], their sum 1) as
// the result's are.
void BM_HandLoop(benchmark::State& state) {
    constexpr double kTolerance = 1e-9;
    std::unique_ptr<MCQuillon_931::ORModel> model = BuildModel<MCQuillon_931::ORModel>();
    BaseCaseRecord record(*model->GetDictionary());
    std::array<double, kCovariates> beta{};
    std::array<double, kCovariates> x{};
    for (int k = 0; k < kCovariates; ++k) {
        beta[k] = Slope(k);
        record.SetNumber(k + 1, CaseValue(k));
    }
    const auto logit = [](double z) {
        if (z > 709.0)
            return 1.0;
        if (z <= -708.0)
            return 0.0;
        const double e = std::exp(z);
        return e / (e + 1.0);
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        bool sound = QuillonBench::ReadPresentNumbers(record, 1, kCovariates, x.data());
        double eta = 0.0;
        for (int k = 0; k < kCovariates; ++k)
            eta += beta[k] * x[k];
        std::array<double, kCategories> p{};
        double previous = 0.0;
        double sum = 0.0;
        int best = 0;
        for (int c = 0; c < kCategories; ++c) {
            double cumulative = c + 1 < kCategories ? logit(eta + kThresholds[c]) : 1.0;
            if (previous > cumulative) {
                p[c] = 0.0;
                cumulative = previous;
            } else {
                p[c] = cumulative - previous;
            }
            previous = cumulative;
            if (p[c] > p[best])
                best = c;
            sound = sound && std::isfinite(p[c]) && p[c] >= -kTolerance && p[c] <= 1.0 + kTolerance;
            sum += p[c];
        }
        sound = sound && std::fabs(sum - 1.0) <= kTolerance;
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(sound);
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
        beta[k] = Slope(k);
        x[k] = CaseValue(k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        double eta = 0.0;
        for (int k = 0; k < kCovariates; ++k)
            eta += beta[k] * x[k];
        std::array<double, kCategories> p{};
        double previous = 0.0;
        int best = 0;
        for (int c = 0; c < kCategories; ++c) {
            const double cumulative =
                c + 1 < kCategories ? 1.0 / (1.0 + std::exp(-(eta + kThresholds[c]))) : 1.0;
            p[c] = cumulative - previous;
            previous = cumulative;
            if (p[c] > p[best])
                best = c;
        }
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BareArithmetic);

} // namespace
