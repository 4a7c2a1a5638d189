#include "cli/CoxRegResultWriter.h"

#include "cli/CsvFormat.h"
#include "families/CoxRegResult.h"

namespace quillon::host {

std::vector<std::string> CoxRegResultWriter::GetColumns() const {
    return {"predicted", "cumhazard"};
}

void CoxRegResultWriter::AppendCells(std::string& out, const ScoreResult& result) const {
    // Only the inline members of CoxRegResult: the host does not link the
    // plug-in. A system-missing survival or hazard leaves its cell empty.
    const auto& cox = static_cast<const MCQuillon_931::CoxRegResult&>(result);
    if (const ScoreValue* prediction = cox.GetPrediction())
        AppendNumber(out, prediction->GetDouble());
    out += ',';
    AppendNumber(out, cox.GetCumHazardValue());
}

} // namespace quillon::host
