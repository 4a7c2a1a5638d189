#pragma once
// What the model benchmarks share to build their models and cases:
// numbered names, the case's covariate values and the dictionary variables.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/values/StringValue.h"

#include <string>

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

} // namespace QuillonBench
