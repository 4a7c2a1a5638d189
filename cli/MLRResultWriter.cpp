#include "cli/MLRResultWriter.h"

#include "cli/CsvFormat.h"
#include "core_interface/values/StringValue.h"

#include <algorithm>

namespace quillon::host {

namespace {

// Compares without copying the text of a string value.
bool HoldsText(const ScoreValue& value, const std::string& text) {
    if (value.GetType() == ScoreValue::VAL_STRING)
        return static_cast<const StringValue&>(value).GetStringRef() == text;
    return value.GetString() == text;
}

std::vector<std::size_t> ByteOrderRanks(const std::vector<std::string>& categories) {
    std::vector<std::string> sorted = categories;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::size_t> ranks;
    // Repeated texts: no usual places.
    if (sorted.size() != categories.size())
        return ranks;
    for (const std::string& category : categories)
        ranks.push_back(static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), category) - sorted.begin()));
    return ranks;
}

} // namespace

MLRResultWriter::MLRResultWriter(std::vector<std::string> categories, bool predictionOnly)
    : categories_(std::move(categories)), usualPair_(ByteOrderRanks(categories_)),
      predictionOnly_(predictionOnly) {}

std::vector<std::string> MLRResultWriter::GetColumns() const {
    std::vector<std::string> columns{"predicted"};
    for (const std::string& category : categories_)
        columns.push_back("probability(" + category + ")");
    columns.emplace_back("confidence");
    return columns;
}

bool MLRResultWriter::inUsualPlaces(
    const std::vector<ScoreClsResult::ValuePercent>& pairs) const {
    // With distinct column texts and one pair per column, a pair in its
    // column's usual place is the only, hence the first, pair of its text.
    if (usualPair_.size() != categories_.size() || pairs.size() != categories_.size())
        return false;
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        if (!HoldsText(*pairs[usualPair_[c]].first, categories_[c]))
            return false;
    }
    return true;
}

const ScoreClsResult::ValuePercent*
MLRResultWriter::pairOf(std::size_t c,
                        const std::vector<ScoreClsResult::ValuePercent>& pairs) const {
    if (c < pairs.size() && HoldsText(*pairs[c].first, categories_[c]))
        return &pairs[c];
    for (const ScoreClsResult::ValuePercent& pair : pairs) {
        if (HoldsText(*pair.first, categories_[c]))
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
    const bool usualPlaces = inUsualPlaces(pairs);
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        out += ',';
        const ScoreClsResult::ValuePercent* pair = usualPlaces ? &pairs[usualPair_[c]]
                                                               : pairOf(c, pairs);
        if (pair != nullptr)
            AppendNumber(out, pair->second);
    }
    out += ',';
    // A result without a percent for its prediction reports -1.
    const double confidence = categorical.GetConfidence();
    if (confidence >= 0.0)
        AppendNumber(out, confidence);
}

} // namespace quillon::host
