#pragma once
// What the model benchmarks share to build their models and cases:
// numbered names, the case's covariate values and the dictionary variables.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <cmath>
#include <string>
#include <vector>

namespace QuillonBench {

// Built by appending: g++ 12 at -O3 warns falsely on "b" + to_string(p).
inline std::string Numbered(char prefix, int k) {
    std::string name(1, prefix);
    name.append(std::to_string(k));
    return name;
}

// The value of covariate k in the benchmark case.
inline double CaseValue(int k) {
    return 1.5 + 0.75 * k;
}

inline void AddContinuousVar(BaseDictionary& dictionary, const std::string& name) {
    dictionary.AddVar(
        name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
}

// A text target "y" with the given categories, in order.
template <class Categories>
void AddCategoricalTarget(BaseDictionary& dictionary, ScoreDictVar::MeasureLevel measure,
                          const Categories& categories) {
    auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, measure);
    for (const auto& category : categories)
        target->DeclareCategory(new StringValue(category), category);
    dictionary.AddVar("y", target);
}

// Covariates x0 .. x(count - 1) as predictors of model.
template <class Model> void AddCovariatePredictors(Model& model, int count) {
    for (int k = 0; k < count; ++k) {
        model.AddPredictor(Numbered('x', k));
        model.SetVarRole(Numbered('x', k), ScoreModel::ROLE_COVARIATE);
    }
}

// What a hand loop cannot skip any more than GetScore can: the numbers of
// record slots first .. first + count - 1 read from the record's value
// objects into x, each tested present (a number object, finite, not the
// system-missing value). False when one is not.
inline bool ReadPresentNumbers(const ScoreCaseRecord& record, int first, int count, double* x) {
    const std::vector<ScoreValue*>& values = record.GetValues();
    bool present = true;
    for (int k = 0; k < count; ++k) {
        const NumericValue* number = NumericValue::AsNumber(values[first + k]);
        x[k] = number != nullptr ? number->GetDoubleValue() : NumericValue::GetSysmisValue();
        present = present && std::isfinite(x[k]) && !NumericValue::IsSystemMissingValue(x[k]);
    }
    return present;
}

} // namespace QuillonBench
