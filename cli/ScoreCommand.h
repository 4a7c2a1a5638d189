#pragma once
// `quillon score`: the cases read, checked against the model's fields,
// scored in chunks and written in input order, then the run's summary.

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/ModelDocument.h"
#include "core_interface/models/ScoreTranslator.h"

namespace quillon::host {

ExitCode RunScore(const CommandLine& line, ModelDocument& document, ScoreTranslator& translator);

} // namespace quillon::host
