#pragma once
// `quillon score`: the cases read, checked against the model's fields,
// scored in chunks and written in input order, then the run's summary.

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "quillon/quillon.hpp"

namespace quillon::host {

ExitCode RunScore(const CommandLine& line, const quillon::Model& model);

} // namespace quillon::host
