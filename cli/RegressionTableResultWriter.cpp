#include "cli/RegressionTableResultWriter.h"

#include "cli/CsvFormat.h"

namespace quillon::host {

std::vector<std::string> RegressionTableResultWriter::GetColumns() const {
    return {"predicted", "stddev", "ci_lower", "ci_upper"};
}

void RegressionTableResultWriter::AppendCells(std::string& out, const ScoreResult& result) const {
    // Only the core's result interface: the host does not link the plug-in.
    if (const ScoreValue* prediction = result.GetPrediction())
        AppendNumber(out, prediction->GetDouble());
    out += ",,,";
}

} // namespace quillon::host
