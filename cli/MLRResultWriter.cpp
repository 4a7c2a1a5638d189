#include "cli/MLRResultWriter.h"

#include "cli/CsvFormat.h"

namespace quillon::host {

MLRResultWriter::MLRResultWriter(std::vector<std::string> categories, bool predictionOnly)
    : categories_(std::move(categories)), predictionOnly_(predictionOnly) {}

std::vector<std::string> MLRResultWriter::GetColumns() const {
    std::vector<std::string> columns{"predicted"};
    for (const std::string& category : categories_)
        columns.push_back("probability(" + category + ")");
    columns.emplace_back("confidence");
    return columns;
}

const ScoreClsResult::ValuePercent*
MLRResultWriter::pairOf(std::size_t c,
                        const std::vector<ScoreClsResult::ValuePercent>& pairs) const {
    // The pairs usually come in column order.
    if (c < pairs.size() && pairs[c].first->GetString() == categories_[c])
        return &pairs[c];
    for (const ScoreClsResult::ValuePercent& pair : pairs) {
        if (pair.first->GetString() == categories_[c])
            return &pair;
    }
    return nullptr;
}

void MLRResultWriter::AppendCells(std::string& out, const ScoreResult& result) const {
    // Only virtual members of the core's result interface: the host does not
    // link the plug-in.
    const auto& categorical = static_cast<const ScoreClsResult&>(result);
    if (const ScoreValue* prediction = categorical.GetPrediction())
        AppendCsvText(out, prediction->GetString());
    if (predictionOnly_) {
        out.append(categories_.size() + 1, ',');
        return;
    }
    const std::vector<ScoreClsResult::ValuePercent>& pairs = categorical.GetAllValuePercent();
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        out += ',';
        if (const ScoreClsResult::ValuePercent* pair = pairOf(c, pairs))
            AppendNumber(out, pair->second);
    }
    out += ',';
    // A result without a percent for its prediction reports -1.
    const double confidence = categorical.GetConfidence();
    if (confidence >= 0.0)
        AppendNumber(out, confidence);
}

} // namespace quillon::host
