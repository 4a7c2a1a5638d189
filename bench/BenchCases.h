#pragma once
// What the throughput benchmarks' data writers share: the shortest exact
// text of a number, and a cases file of covariates x1..xN drawn uniformly
// from [-10, 10] in steps of 1e-4 from a fixed seed, so that every run
// scores the same bytes.

#include <cstdint>
#include <string>

std::string BenchNumber(double value);

// Exits with a message when the file cannot be written.
void WriteBenchCases(const std::string& path, long rows, int covariates, std::uint64_t seed);
