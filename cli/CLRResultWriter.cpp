#include "cli/CLRResultWriter.h"

#include "cli/CsvFormat.h"

namespace quillon::host {

std::vector<std::string> CLRResultWriter::GetColumns() const {
    return {"predicted"};
}

// The prediction is read through the core's ScoreResult interface: the
// host does not link the plug-in.
void CLRResultWriter::AppendCells(std::string& out, const ScoreResult& result) const {
    if (const ScoreValue* prediction = result.GetPrediction())
        AppendNumber(out, prediction->GetDouble());
}

} // namespace quillon::host
