// GetScore of a Cox model with 10 centred covariates and 5 numeric strata,
// each with a 500-entry baseline hazard table: the per-case cost of the
// design values, the stratum match and the hazard look-up, against a
// hand-written loop doing the same work on the same record. The model
// reuses its result, so the per-case path allocates nothing.

#include "bench/ModelBenchSetup.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "families/CoxRegModel.h"
#include "families/CoxRegResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCovariates = 10;
constexpr int kStrata = 5;
constexpr int kTableTimes = 500;
constexpr double kBasePoint = 0.5;
constexpr double kCaseTime = 250.5;
constexpr double kCaseStratum = 4.0;

double Beta(int k) {
    return 0.05 * (k + 1);
}
double CaseValue(int k) {
    return 0.1 * k;
}
double TableTime(int t) {
    return t + 1.0;
}
double TableHazard(int s, int t) {
    return 0.001 * (t + 1) * (s + 1);
}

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
            tables[s].emplace(TableTime(t), TableHazard(s, t));
        }
        strata.push_back(std::to_string(s + 1));
    }
    model->SetCumHazardTable(tables, strata, "g");
    model->SetMinMaxTime(std::vector<double>(kStrata, 1.0),
                         std::vector<double>(kStrata, kTableTimes + 10.0));
    model->SetBasePointTable(std::vector<double>(kCovariates, kBasePoint));
    model->Setup();
    for (int k = 0; k < kCovariates; ++k) {
        model->GetParamTable()->SetCell("CoxRegDummy", Numbered('b', k),
                                        MCQuillon_931::ParamTableCell(Beta(k), 1));
        model->GetPPCMatrix()->SetCell(Numbered('b', k), Numbered('x', k), new NumericValue(1.0));
    }
    model->FinishSetup();
    return model;
}

void BM_CoxRegGetScore(benchmark::State& state) {
    std::unique_ptr<MCQuillon_931::CoxRegModel> model = BuildModel();
    BaseCaseRecord record(*model->GetDictionary());
    record.SetNumber(0, kCaseTime);
    record.SetNumber(1, kCaseStratum);
    for (int k = 0; k < kCovariates; ++k) {
        record.SetNumber(k + 2, CaseValue(k));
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

// The same case by hand, with the steps GetScore may not skip either: the
// time, the stratum and the covariates read from the case record and tested
// present, the centred linear predictor, the stratum found among the
// stratum numbers, the hazard of the last table time not after the case's
// time by binary search within the stratum's minimum and maximum times
// (with the fall-back for a missing hazard), the cumulative hazard and the
// survival, both tested finite.
void BM_HandLoop(benchmark::State& state) {
    const double missing = NumericValue::GetSysmisValue();
    std::unique_ptr<MCQuillon_931::CoxRegModel> model = BuildModel();
    BaseCaseRecord record(*model->GetDictionary());
    record.SetNumber(0, kCaseTime);
    record.SetNumber(1, kCaseStratum);
    std::array<double, kCovariates> beta{};
    std::array<double, kCovariates> reference{};
    std::array<double, kCovariates> x{};
    for (int k = 0; k < kCovariates; ++k) {
        beta[k] = Beta(k);
        reference[k] = Beta(k) * kBasePoint;
        record.SetNumber(k + 2, CaseValue(k));
    }
    std::array<double, kStrata> strata{};
    std::array<double, kStrata> minTimes{};
    std::array<double, kStrata> maxTimes{};
    std::vector<double> times(kTableTimes);
    std::vector<std::vector<double>> hazards(kStrata, std::vector<double>(kTableTimes));
    for (int s = 0; s < kStrata; ++s) {
        strata[s] = s + 1.0;
        minTimes[s] = 1.0;
        maxTimes[s] = kTableTimes + 10.0;
        for (int t = 0; t < kTableTimes; ++t) {
            times[t] = TableTime(t);
            hazards[s][t] = TableHazard(s, t);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        double timeAndStratum[2];
        bool sound = QuillonBench::ReadPresentNumbers(record, 0, 2, timeAndStratum) &&
                     QuillonBench::ReadPresentNumbers(record, 2, kCovariates, x.data());
        double eta = 0.0;
        for (int k = 0; k < kCovariates; ++k) {
            eta += x[k] * beta[k] - reference[k];
        }
        const double time = timeAndStratum[0];
        const auto stratum = static_cast<std::size_t>(
            std::find(strata.begin(), strata.end(), timeAndStratum[1]) - strata.begin());
        sound = sound && stratum < strata.size();
        double h0 = missing;
        if (sound && time < minTimes[stratum]) {
            h0 = 0.0;
        } else if (sound && time <= maxTimes[stratum]) {
            const auto after = static_cast<std::size_t>(
                std::upper_bound(times.begin(), times.end(), time) - times.begin());
            const std::vector<double>& table = hazards[stratum];
            h0 = after == 0 ? missing : table[after - 1];
            if (h0 == missing && after > 1) {
                h0 = table[after - 2];
            }
        }
        const double cumHazard = h0 == missing ? missing : std::exp(eta) * h0;
        const double survival = h0 == missing ? missing : 1.0 / std::exp(cumHazard);
        sound = sound && std::isfinite(survival) && survival != missing && std::isfinite(cumHazard);
        benchmark::DoNotOptimize(cumHazard);
        benchmark::DoNotOptimize(survival);
        benchmark::DoNotOptimize(sound);
    }
}
BENCHMARK(BM_HandLoop);

// The arithmetic alone on plain doubles, without the record's reading and
// tests, the family's guards or the result's checks: the lower bound that
// no per-case path reaches, kept to show how far GetScore is from it.
void BM_BareArithmetic(benchmark::State& state) {
    std::array<double, kCovariates> beta{};
    std::array<double, kCovariates> reference{};
    std::array<double, kCovariates> x{};
    for (int k = 0; k < kCovariates; ++k) {
        beta[k] = Beta(k);
        reference[k] = Beta(k) * kBasePoint;
        x[k] = CaseValue(k);
    }
    std::array<double, kStrata> strata{};
    std::vector<double> times(kTableTimes);
    std::vector<std::vector<double>> hazards(kStrata, std::vector<double>(kTableTimes));
    for (int s = 0; s < kStrata; ++s) {
        strata[s] = s + 1.0;
        for (int t = 0; t < kTableTimes; ++t) {
            times[t] = TableTime(t);
            hazards[s][t] = TableHazard(s, t);
        }
    }
    double time = kCaseTime;
    double stratumValue = kCaseStratum;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(stratumValue);
        double eta = 0.0;
        for (int k = 0; k < kCovariates; ++k) {
            eta += x[k] * beta[k] - reference[k];
        }
        const auto stratum = static_cast<std::size_t>(
            std::find(strata.begin(), strata.end(), stratumValue) - strata.begin());
        const auto after = std::upper_bound(times.begin(), times.end(), time);
        const double h0 = hazards[stratum][static_cast<std::size_t>(after - times.begin()) - 1];
        const double cumHazard = std::exp(eta) * h0;
        benchmark::DoNotOptimize(cumHazard);
        benchmark::DoNotOptimize(1.0 / std::exp(cumHazard));
    }
}
BENCHMARK(BM_BareArithmetic);

} // namespace
