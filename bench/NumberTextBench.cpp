// Nanoseconds per number of the command line's number texts: the shortest
// double texts of result cells against std::to_chars, and the decimal
// texts of cases cells against std::from_chars.

#include "api/DecimalText.h"
#include "api/ShortestDouble.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kValues = 4096;

// What a linear regression writes: predictions, standard errors and
// interval bounds from cells of four decimals.
std::vector<double> ScoredValues() {
    std::mt19937_64 random(14);
    std::uniform_int_distribution<int> tenThousandths(-100000, 100000);
    std::vector<double> values;
    while (values.size() < kValues) {
        const double a = tenThousandths(random) / 10000.0;
        const double b = tenThousandths(random) / 10000.0;
        const double predicted = 0.5 * a - 1.25 * b + 0.75;
        const double error = std::sqrt(0.05 + 0.001 * a * a + 0.002 * b * b);
        values.insert(values.end(),
                      {predicted, error, predicted - 1.9623 * error, predicted + 1.9623 * error});
    }
    return values;
}

// Doubles of every magnitude: random bits, NaN and infinities left out.
std::vector<double> AnyValues() {
    std::mt19937_64 random(15);
    std::vector<double> values;
    while (values.size() < kValues) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

// Cases cells as bench/host_throughput.sh's input holds them.
std::vector<std::string> CaseTexts() {
    std::mt19937_64 random(16);
    std::uniform_int_distribution<int> tenThousandths(-100000, 100000);
    std::vector<std::string> texts;
    char buffer[32];
    while (texts.size() < kValues)
        texts.emplace_back(
            buffer,
            std::to_chars(buffer, buffer + sizeof buffer, tenThousandths(random) / 10000.0).ptr);
    return texts;
}

template <typename Write>
void RunWriting(benchmark::State& state, const std::vector<double>& values, Write write) {
    char buffer[64];
    for (auto _ : state) {
        for (double value : values) {
            char* end = write(buffer, value);
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

char* WithToChars(char* out, double value) {
    return std::to_chars(out, out + 64, value).ptr;
}

void BM_ToChars_Scored(benchmark::State& state) {
    RunWriting(state, ScoredValues(), WithToChars);
}
void BM_ShortestDouble_Scored(benchmark::State& state) {
    RunWriting(state, ScoredValues(), quillon::api::WriteShortestDouble);
}
void BM_ToChars_Any(benchmark::State& state) {
    RunWriting(state, AnyValues(), WithToChars);
}
void BM_ShortestDouble_Any(benchmark::State& state) {
    RunWriting(state, AnyValues(), quillon::api::WriteShortestDouble);
}

template <typename Read> void RunReading(benchmark::State& state, Read read) {
    const std::vector<std::string> texts = CaseTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double x = 0;
            const bool ok = read(text, x);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

bool WithFromChars(const std::string& text, double& x) {
    return std::from_chars(text.data(), text.data() + text.size(), x).ec == std::errc();
}

void BM_FromChars_Cases(benchmark::State& state) {
    RunReading(state, WithFromChars);
}
void BM_DecimalText_Cases(benchmark::State& state) {
    RunReading(state, [](const std::string& text, double& x) {
        return quillon::api::ReadDecimalText(text, x);
    });
}

} // namespace

BENCHMARK(BM_ToChars_Scored);
BENCHMARK(BM_ShortestDouble_Scored);
BENCHMARK(BM_ToChars_Any);
BENCHMARK(BM_ShortestDouble_Any);
BENCHMARK(BM_FromChars_Cases);
BENCHMARK(BM_DecimalText_Cases);
