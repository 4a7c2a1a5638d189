/*
 * Writes a repeatable CSV of random covariates. The header comes first, then each row is built in
 * one reused string, with BenchNumber giving the texts, and written whole.
 */
#include "BenchCases.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>

std::string BenchNumber(double value) {
    // Enough for any double: its shortest text takes at most 24 characters.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void WriteBenchCases(const std::string& path, long rows, int covariates, std::uint64_t seed) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::string line = "x1";
    for (int i = 2; i <= covariates; ++i)
        line.append(",x").append(std::to_string(i));
    line += "\n";
    std::fputs(line.c_str(), out);
    std::mt19937_64 random(seed);
    // Both bounds are inclusive. Drawing whole numbers and dividing keeps the texts short: 12345
    // becomes 1.2345.
    std::uniform_int_distribution<int> tenThousandths(-100000, 100000);
    for (long row = 0; row < rows; ++row) {
        line.clear();
        for (int i = 0; i < covariates; ++i) {
            if (i > 0)
                line += ',';
            line += BenchNumber(tenThousandths(random) / 10000.0);
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fclose(out);
}
