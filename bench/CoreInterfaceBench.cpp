// Per-row costs of the core library on the host's scoring path: filling a
// reused case record from CSV texts, the checks a model runs per predictor,
// and writing numbers back as text.

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFields = 10;

// The caller owns the returned dictionary; the benchmarks here hold it in a unique_ptr that
// outlives the record built on it.
BaseDictionary* makeDictionary() {
    auto* dictionary = new BaseDictionary;
    for (int i = 0; i < kFields; ++i) {
        const std::string name = "field" + std::to_string(i);
        // Odd positions are categorical and even ones numeric, so kRow must alternate the same
        // way.
        const bool categorical = i % 2 == 1;
        auto* var = new ScoreDictVar(
            name, categorical ? ScoreDictVar::VAR_STRING : ScoreDictVar::VAR_NUMERIC,
            categorical ? ScoreDictVar::ML_NOMINAL : ScoreDictVar::ML_CONTINUOUS);
        if (categorical) {
            auto* encoder = new CategoryEncoder;
            // Each level goes both to the variable, as a declared category, and to the encoder
            // that GetIndex is later asked on, so the two lists stay the same.
            for (const char* level : {"Private", "SelfEmp", "PSFederal", "PSLocal", "Unemployed"}) {
                var->DeclareCategory(new StringValue(level), level);
                encoder->AddCategory(level);
            }
            var->SetCategoryEncoder(encoder);
        } else {
            // The closed range takes in every number in kRow, with "0" exactly on its lower bound.
            var->AddInterval({ScoreDictVar::CLOSED_CLOSED, 0.0, 1e6});
        }
        dictionary->AddVar(name, var);
    }
    return dictionary;
}

// One text per field, in the order makeDictionary adds them. "1.25e3" brings the exponent form
// into the parsing.
const std::vector<std::string> kRow = {"38.5",    "Private", "72000",      "PSLocal", "1.25e3",
                                       "SelfEmp", "0",       "Unemployed", "99.125",  "PSFederal"};

void BM_FillRecordRow(benchmark::State& state) {
    std::unique_ptr<BaseDictionary> dictionary(makeDictionary());
    BaseCaseRecord record(*dictionary);
    for (auto _ : state) {
        // Each pass overwrites the same ten values, so the record's construction stays out of the
        // timing.
        for (int i = 0; i < kFields; ++i)
            record.SetText(i, kRow[i]);
        benchmark::DoNotOptimize(record.GetValues().data());
    }
    // Items are fields, not rows: one iteration counts as ten.
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_FillRecordRow);

void BM_CheckAndEncodeRow(benchmark::State& state) {
    std::unique_ptr<BaseDictionary> dictionary(makeDictionary());
    BaseCaseRecord record(*dictionary);
    // Filled once before the timed loop, so parsing the texts is not measured here.
    for (int i = 0; i < kFields; ++i)
        record.SetText(i, kRow[i]);
    const std::vector<ScoreDictVar*>& vars = dictionary->GetVars();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kFields; ++i) {
            const ScoreValue* value = record.GetValue(i);
            // A missing value skips the validity test as well as the encoding, and adds nothing to
            // the sum.
            if (vars[i]->IsMissingValue(value) || !vars[i]->IsValidValue(value))
                continue;
            // Numeric fields have no category index and add 1 instead. The sum exists to give the
            // checks a result that must be computed.
            sum += vars[i]->IsCategorical() ? vars[i]->GetCategoryEncoder()->GetIndex(value) : 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_CheckAndEncodeRow);

void BM_FormatNumber(benchmark::State& state) {
    // A 16-digit fraction, a whole number, the lowest finite double and a small power of ten, for
    // texts of very different length.
    const double numbers[] = {0.7310585786300049, 42.0, -1.7976931348623157e308, 1e-7};
    for (auto _ : state)
        for (double x : numbers)
            benchmark::DoNotOptimize(NumericValue::Format(x));
    // The 4 is the length of numbers and must change with it.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_FormatNumber);

} // namespace
