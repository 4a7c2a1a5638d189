/*
 * Stores the prediction and reuses the number object SetNumber made, so repeated numeric results
 * need no new allocation; number_ must be null when prediction_ holds another value.
 */
#include "regression_plugin/RegressionTableResult.h"

namespace MCQuillon_931 {

void RegressionTableResult::SetPrediction(ScoreValue* value) {
    // The result takes ownership of value and deletes the one it held.
    prediction_.reset(value);
    number_ = nullptr;
}

void RegressionTableResult::SetNumber(double prediction) {
    if (number_ == nullptr) {
        auto number = std::make_unique<NumericValue>(prediction);
        // Taken before the move, which leaves number empty.
        number_ = number.get();
        prediction_ = std::move(number);
        return;
    }
    number_->SetDoubleValue(prediction);
}

} // namespace MCQuillon_931
