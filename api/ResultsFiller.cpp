/*
 * Turns the scores of a batch into columns, written to the Results' own arrays or to arrays the
 * caller supplies. A Prepare call must come first: it sizes the Results and sets the output
 * pointers that later writes go through. Then a row is filled by FillScored from a result object
 * or by FillUnscored with a status code, or a block of rows is written straight to PlannedOutputs
 * and finished by FillPlannedRows. The row buffer and the output pointers are members, so one
 * filler works on one batch, and FillScored on one row, at a time.
 */
#include "api/ResultsFiller.h"

#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CoxRegResult.h"
#include "families/LRResult.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

namespace quillon::detail {

namespace {

// NaN equals nothing, not even itself, so an empty cell has to be recognised with isnan and not
// with ==.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// Compares without copying the text of a string value.
bool HoldsText(const ScoreValue& value, const std::string& text) {
    if (value.GetType() == ScoreValue::VAL_STRING)
        return static_cast<const StringValue&>(value).GetStringRef() == text;
    return value.GetString() == text;
}

// The first pair of `category`; null when there is none.
const ScoreClsResult::ValuePercent* PairOf(const std::string& category,
                                           const std::vector<ScoreClsResult::ValuePercent>& pairs) {
    for (const ScoreClsResult::ValuePercent& pair : pairs)
        if (HoldsText(*pair.first, category))
            return &pair;
    return nullptr;
}

// Each category's rank in the byte order of the texts; empty when two
// share a text.
std::vector<std::size_t> ByteOrderRanks(const std::vector<std::string>& categories) {
    // For the categories lo, hi, mid the sorted texts are hi, lo, mid, and the ranks come out as
    // 1, 0, 2.
    std::vector<std::string> sorted = categories;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::size_t> ranks;
    // A repeated text makes the sorted list shorter. The empty ranks then make InUsualPlaces say
    // no, and each category is searched for by PairOf instead.
    if (sorted.size() != categories.size())
        return ranks;
    for (const std::string& category : categories)
        ranks.push_back(static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), category) - sorted.begin()));
    return ranks;
}

} // namespace

// A system-missing value just leaves its cell empty. Any other NaN or infinity raises nonFinite_,
// which makes FillScored give up the whole row.
double ResultsFiller::CellOf(double value) {
    if (NumericValue::IsSystemMissingValue(value))
        return kEmpty;
    if (!std::isfinite(value))
        nonFinite_ = true;
    return value;
}

double ResultsFiller::PredictionOf(const ScoreResult& result) {
    const ScoreValue* prediction = result.GetPrediction();
    return prediction == nullptr ? kEmpty : CellOf(prediction->GetDouble());
}

ResultsFiller::ResultsFiller(const api::ResultLayout& layout,
                             std::shared_ptr<const std::vector<OutputColumn>> columns,
                             bool predictionOnly)
    : layout_(layout), columns_(std::move(columns)), predictionOnly_(predictionOnly) {
    // cells_ gets one slot for each numeric column, in the same order. In a Categorical layout
    // slot 0 is therefore the first probability, because predicted is a category there and has no
    // slot.
    for (std::size_t i = 0; i < columns_->size(); ++i)
        if ((*columns_)[i].kind == ColumnKind::Number)
            numberColumnAt_.push_back(i);
    cells_.assign(numberColumnAt_.size(), kEmpty);
    usualPair_ = ByteOrderRanks(layout_.categories);
}

bool ResultsFiller::InUsualPlaces(const std::vector<ScoreClsResult::ValuePercent>& pairs) const {
    // With distinct texts and one pair per category, a pair in its usual
    // place is the only, hence the first, pair of its text.
    const std::vector<std::string>& categories = layout_.categories;
    // A result with more or fewer pairs than categories cannot be read by rank: the rank could
    // point past its end or at another category's pair.
    if (usualPair_.size() != categories.size() || pairs.size() != categories.size())
        return false;
    for (std::size_t c = 0; c < categories.size(); ++c)
        if (!HoldsText(*pairs[usualPair_[c]].first, categories[c]))
            return false;
    return true;
}

// Directs the output to the Results' own arrays. On reuse, resize keeps the old numbers, so each
// row must be filled before it is read.
void ResultsFiller::Prepare(Results& results, std::size_t rows) {
    PrepareOwnDetails(results, rows);
    results.viewsCaller_ = false;
    results.caller_ = {};
    results.numbers_.resize(numberColumnAt_.size());
    numberOut_.clear();
    for (std::vector<double>& column : results.numbers_) {
        // The pointer is taken after the resize, which may move the storage; resizing the column
        // again later would leave it dangling.
        column.resize(rows);
        numberOut_.push_back(column.data());
    }
    const bool categorical = layout_.kind == ResultKind::Categorical;
    // Empty for the other kinds, so the index may be written only when the kind is Categorical, as
    // the Fill methods take care to do.
    results.categoryIndex_.resize(categorical ? rows : 0);
    categoryIndexOut_ = results.categoryIndex_.data();
    results.status_.resize(rows);
    statusOut_ = results.status_.data();
}

void ResultsFiller::CheckSpans(const ResultSpans& into, std::size_t rows) const {
    auto refuse = [](const std::string& message) {
        throw Error(Error::Kind::InvalidArgument, 0, "result spans: " + message);
    };
    const std::string rowsText = std::to_string(rows);
    // The number of columns is checked first, because the loop below uses the caller's column
    // positions to index numberColumnAt_.
    if (into.numbers.size() != numberColumnAt_.size())
        refuse(std::to_string(into.numbers.size()) + " numeric columns given, the results have " +
               std::to_string(numberColumnAt_.size()));
    for (std::size_t c = 0; c < into.numbers.size(); ++c)
        if (into.numbers[c].size() != rows)
            refuse("numeric column " + std::to_string(c) + " (" +
                   (*columns_)[numberColumnAt_[c]].name + ") has " +
                   std::to_string(into.numbers[c].size()) + " rows, the batch has " + rowsText);
    if (layout_.kind != ResultKind::Categorical && !into.categoryIndex.empty())
        refuse("a category index given, but the results have no category column");
    if (layout_.kind == ResultKind::Categorical && into.categoryIndex.size() != rows)
        refuse("the category index has " + std::to_string(into.categoryIndex.size()) +
               " rows, the batch has " + rowsText);
    if (into.status.size() != rows)
        refuse("the status has " + std::to_string(into.status.size()) + " rows, the batch has " +
               rowsText);
}

void ResultsFiller::Prepare(Results& results, std::size_t rows, const ResultSpans& into) {
    // Throws before anything is changed, so a refused call leaves the Results as they were.
    CheckSpans(into, rows);
    PrepareOwnDetails(results, rows);
    results.viewsCaller_ = true;
    // Only views of the numbers are kept: the caller's arrays must live as long as the Results are
    // read through them.
    results.caller_ = into;
    // The own arrays keep their storage for a later call without spans.
    for (std::vector<double>& column : results.numbers_)
        column.clear();
    results.categoryIndex_.clear();
    results.status_.clear();
    numberOut_.clear();
    for (const std::span<double>& column : into.numbers)
        numberOut_.push_back(column.data());
    categoryIndexOut_ = into.categoryIndex.data();
    statusOut_ = into.status.data();
}

// What stays in the Results whichever arrays the numbers go to.
void ResultsFiller::PrepareOwnDetails(Results& results, std::size_t rows) const {
    results.columns_ = columns_;
    results.numberColumnAt_ = numberColumnAt_;
    results.rows_ = rows;
    results.categories_.resize(layout_.kind == ResultKind::Categorical ? rows : 0);
    // Sized but not reset: FillPlannedRows writes -1 here, while FillScored and FillUnscored leave
    // the entry to their caller.
    results.firstInvalid_.resize(rows);
}

void ResultsFiller::FillScored(Results& results, std::size_t row, const ScoreResult& result) {
    // The numbers are gathered in cells_ and copied out only once all are known to be sound, so a
    // bad last cell cannot leave a half-written row. Clearing first lets the fill methods skip a
    // cell that has no value.
    std::fill(cells_.begin(), cells_.end(), kEmpty);
    nonFinite_ = false;
    switch (layout_.kind) {
    case ResultKind::Continuous:
        FillContinuous(cells_, result);
        break;
    case ResultKind::Categorical:
        FillCategorical(results, row, cells_, result);
        break;
    case ResultKind::ConditionalLogistic:
        cells_[0] = PredictionOf(result);
        break;
    case ResultKind::Survival:
        FillSurvival(cells_, result);
        break;
    }
    // NaN is what an empty cell reads as: a model's own NaN or infinity
    // must not pass for a scored number.
    if (nonFinite_) {
        // FillCategorical has already written the category and its index; this call clears them
        // along with the numbers.
        FillUnscored(results, row, kNonFiniteResultStatus);
        return;
    }
    for (std::size_t c = 0; c < cells_.size(); ++c)
        numberOut_[c][row] = cells_[c];
    statusOut_[row] = 0;
}

// Must be true before PlannedOutputs or FillPlannedRows is used: they take numberOut_[0] to [3] as
// predicted, stddev, ci_lower and ci_upper without checking.
bool ResultsFiller::TakesPlannedRows() const {
    return layout_.kind == ResultKind::Continuous && layout_.resultType == ScoreResult::RT_LR &&
           numberColumnAt_.size() == 4;
}

namespace {

// What the model's own soundness check refuses: a prediction that is not
// finite or is system-missing, and with the uncertainty, a standard error
// or bound that is not finite. NaN fails every comparison.
bool SoundPlannedRow(double predicted, double stdDev, double lower, double upper,
                     bool uncertainty) {
    const double maximum = std::numeric_limits<double>::max();
    // The negated form matters: asking for predicted <= sysmis or predicted > maximum instead
    // would let NaN through, as both are false for it. The largest finite double itself passes.
    if (!(predicted > NumericValue::GetSysmisValue() && predicted <= maximum))
        return false;
    return !uncertainty || (std::fabs(stdDev) <= maximum && std::fabs(lower) <= maximum &&
                            std::fabs(upper) <= maximum);
}

// Whether every row of a block is a SoundPlannedRow, two rows at a time
// where the processor's vector comparisons are at hand (the compiler does
// not vectorise the scalar test by itself): nearly every block is, and
// then no row needs a test of its own.
bool SoundPlannedBlock(const MCQuillon_931::RowBlockPlan::Outputs& out, std::size_t count,
                       bool uncertainty) {
    // Both loops share r. With count 5 the vector loop takes rows 0 to 3 in pairs and the scalar
    // loop finishes row 4; without SSE2 the scalar loop takes them all.
    std::size_t r = 0;
    bool sound = true;
#if defined(__SSE2__)
    const __m128d sysmis = _mm_set1_pd(NumericValue::GetSysmisValue());
    const __m128d maximum = _mm_set1_pd(std::numeric_limits<double>::max());
    // -0.0 has only its sign bit set, so the andnot below clears the sign and leaves the absolute
    // value. The loads are unaligned ones because a block may start at any row.
    const __m128d sign = _mm_set1_pd(-0.0);
    auto finite = [&](const double* at) {
        return _mm_cmple_pd(_mm_andnot_pd(sign, _mm_loadu_pd(at)), maximum);
    };
    // Comparing a number with itself sets all bits, the neutral start for the ands below. A lane
    // that fails once stays zero for the rest of the block.
    __m128d passed = _mm_cmpeq_pd(maximum, maximum);
    for (; r + 2 <= count; r += 2) {
        const __m128d predicted = _mm_loadu_pd(out.predicted + r);
        passed = _mm_and_pd(passed, _mm_and_pd(_mm_cmpgt_pd(predicted, sysmis),
                                               _mm_cmple_pd(predicted, maximum)));
        if (uncertainty)
            passed = _mm_and_pd(passed, _mm_and_pd(finite(out.stdDev + r),
                                                   _mm_and_pd(finite(out.lower + r),
                                                              finite(out.upper + r))));
    }
    // The mask has one bit for each lane, so 3 means that both lanes passed in every pair. When
    // count is below 2 no pair was tested and the result is still true.
    sound = _mm_movemask_pd(passed) == 3;
#endif
    for (; r < count; ++r)
        sound &= SoundPlannedRow(out.predicted[r], out.stdDev[r], out.lower[r], out.upper[r],
                                 uncertainty);
    return sound;
}

// A system-missing bound (no degrees of freedom) is an empty cell.
double BoundCell(double bound) {
    return NumericValue::IsSystemMissingValue(bound) ? kEmpty : bound;
}

} // namespace

// The columns are handed out from row first on, so a block is written in place, in the caller's
// arrays when spans were given, and needs no copying.
MCQuillon_931::RowBlockPlan::Outputs ResultsFiller::PlannedOutputs(std::size_t first) const {
    return {numberOut_[0] + first, numberOut_[1] + first, numberOut_[2] + first,
            numberOut_[3] + first};
}

// Finishes rows whose raw numbers already stand in the columns. The array plain is indexed from
// the start of the block, not of the batch, and is only ever cleared here: a 0 tells the caller
// that the row's numbers are not sound. Such a row still gets status 0 below, so its final content
// is up to the caller.
void ResultsFiller::FillPlannedRows(Results& results, std::size_t first, std::size_t count,
                                    std::uint8_t* plain) const {
    const MCQuillon_931::RowBlockPlan::Outputs out = PlannedOutputs(first);
    // With predictions alone, stddev and the bounds are not tested but overwritten with NaN, since
    // reused arrays may still hold numbers from an earlier batch.
    const bool uncertainty = !predictionOnly_;
    const bool standardError = uncertainty && layout_.standardError;
    const bool interval = uncertainty && layout_.interval;
    // This test has to come before the loops below: they put NaN into the same arrays, and every
    // emptied cell would then count as unsound.
    if (!SoundPlannedBlock(out, count, uncertainty))
        for (std::size_t r = 0; r < count; ++r)
            if (!SoundPlannedRow(out.predicted[r], out.stdDev[r], out.lower[r], out.upper[r],
                                 uncertainty))
                plain[r] = 0;
    // Each column in a loop of its own, which the compiler vectorises.
    if (!standardError)
        std::fill_n(out.stdDev, count, kEmpty);
    if (interval) {
        std::transform(out.lower, out.lower + count, out.lower, BoundCell);
        std::transform(out.upper, out.upper + count, out.upper, BoundCell);
    } else {
        std::fill_n(out.lower, count, kEmpty);
        std::fill_n(out.upper, count, kEmpty);
    }
    std::fill_n(statusOut_ + first, count, std::int64_t{0});
    std::fill_n(results.firstInvalid_.data() + first, count, std::int32_t{-1});
}

// Writes to the outputs directly and leaves cells_ alone. The code should not be 0, which stands
// for a scored row; the index -1 stands for no category.
void ResultsFiller::FillUnscored(Results& results, std::size_t row, std::int64_t code) {
    for (double* column : numberOut_)
        column[row] = kEmpty;
    if (layout_.kind == ResultKind::Categorical) {
        results.categories_[row].clear();
        categoryIndexOut_[row] = -1;
    }
    statusOut_[row] = code;
}

// Only the inline members of LRResult: the library does not link the plug-in.
// Other continuous results (a RegressionModel's) give the prediction alone.
void ResultsFiller::FillContinuous(std::vector<double>& cells, const ScoreResult& result) {
    cells[0] = PredictionOf(result);
    // The cast below is unchecked and holds only for results of type RT_LR, so this return has to
    // stay ahead of it.
    if (predictionOnly_ || layout_.resultType != ScoreResult::RT_LR)
        return;
    const auto& linear = static_cast<const MCQuillon_931::LRResult&>(result);
    if (layout_.standardError)
        cells[1] = CellOf(linear.GetStdDev());
    if (layout_.interval) {
        cells[2] = CellOf(linear.GetCIBottom());
        cells[3] = CellOf(linear.GetCITop());
    }
}

void ResultsFiller::FillCategorical(Results& results, std::size_t row, std::vector<double>& cells,
                                    const ScoreResult& result) {
    const auto& categorical = static_cast<const ScoreClsResult&>(result);
    std::string& predicted = results.categories_[row];
    // The text goes straight into the row's own string, which lets a reused Results keep its
    // storage. A null prediction clears it, so no text from an earlier batch remains.
    const ScoreValue* prediction = categorical.GetPrediction();
    if (prediction != nullptr && prediction->GetType() == ScoreValue::VAL_STRING)
        predicted.assign(static_cast<const StringValue&>(*prediction).GetStringRef());
    else if (prediction != nullptr)
        predicted = prediction->GetString();
    else
        predicted.clear();
    // Stays -1 when the prediction is null or is not among the categories. The null test in the
    // loop keeps the cleared text from matching a category whose text is empty.
    std::int32_t index = -1;
    for (std::size_t c = 0; c < layout_.categories.size() && prediction != nullptr; ++c)
        if (layout_.categories[c] == predicted) {
            index = static_cast<std::int32_t>(c);
            break;
        }
    categoryIndexOut_[row] = index;
    if (predictionOnly_)
        return;
    const std::vector<ScoreClsResult::ValuePercent>& pairs = categorical.GetAllValuePercent();
    // With the categories lo, hi, mid and pairs reported as hi, lo, mid, cells[0] is read from
    // pairs[1]. If any pair is out of place, all categories of this row are searched for, and one
    // without a pair keeps its empty cell.
    const bool usualPlaces = InUsualPlaces(pairs);
    for (std::size_t c = 0; c < layout_.categories.size(); ++c)
        if (const ScoreClsResult::ValuePercent* pair =
                usualPlaces ? &pairs[usualPair_[c]] : PairOf(layout_.categories[c], pairs))
            cells[c] = CellOf(pair->second);
    // A result without a percent for its prediction reports -1.
    const double confidence = categorical.GetConfidence();
    // Confidence follows the probabilities: three categories use cells 0 to 2 and confidence cell
    // 3. Both -1 and NaN fail this test and leave the cell empty.
    if (confidence >= 0.0)
        cells[layout_.categories.size()] = CellOf(confidence);
}

// Only the inline members of CoxRegResult.
void ResultsFiller::FillSurvival(std::vector<double>& cells, const ScoreResult& result) {
    // The cast is unchecked and rests on LayoutOf, which gives the Survival kind only to the two
    // Cox model types. Both cells are filled whatever predictionOnly_ says.
    const auto& cox = static_cast<const MCQuillon_931::CoxRegResult&>(result);
    cells[0] = PredictionOf(result);
    cells[1] = CellOf(cox.GetCumHazardValue());
}

} // namespace quillon::detail
