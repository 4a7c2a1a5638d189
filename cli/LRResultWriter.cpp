#include "cli/LRResultWriter.h"

#include "cli/CsvFormat.h"
#include "families/LRResult.h"

namespace quillon::host {

std::vector<std::string> LRResultWriter::GetColumns() const {
    return {"predicted", "stddev", "ci_lower", "ci_upper"};
}

void LRResultWriter::AppendCells(std::string& out, const ScoreResult& result) const {
    // Only the inline members of LRResult: the host does not link the plug-in.
    const auto& linear = static_cast<const MCQuillon_931::LRResult&>(result);
    if (const ScoreValue* prediction = linear.GetPrediction())
        AppendNumber(out, prediction->GetDouble());
    out += ',';
    if (!predictionOnly_ && shown_.standardError)
        AppendNumber(out, linear.GetStdDev());
    out += ',';
    if (!predictionOnly_ && shown_.interval) {
        AppendNumber(out, linear.GetCIBottom());
        out += ',';
        AppendNumber(out, linear.GetCITop());
    } else {
        out += ',';
    }
}

} // namespace quillon::host
