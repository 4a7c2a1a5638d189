#include "model/RegressionModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/NameIndex.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

namespace MCQuillon_931 {

namespace {

std::vector<std::pair<std::string, int>> entriesOf(const std::map<std::string, int>& map) {
    return {map.begin(), map.end()};
}

} // namespace

RegressionModel::RegressionModel() {
    SetMissingValuePolicy(MV_SUBSTITUTE);
}

RegressionModel::~RegressionModel() = default;

void RegressionModel::SetPredictionOnly(bool predictionOnly) {
    predictionOnly_ = predictionOnly;
}

bool RegressionModel::GetPredictionOnly() const {
    return predictionOnly_;
}

const ScoreDictVar* RegressionModel::GetTargetVar() const {
    return target_;
}

const std::string& RegressionModel::GetDummyCategoryName() const {
    static const std::string kNone;
    return kNone;
}

bool RegressionModel::AddPredictor(const std::string& name) {
    const int index = static_cast<int>(predictorMap_.size());
    return predictorMap_.emplace(name, index).second;
}

bool RegressionModel::AddParameter(const std::string& name, const std::string& label) {
    const int index = static_cast<int>(parameterMap_.size());
    if (!parameterMap_.emplace(name, index).second) {
        return false;
    }
    paramLabels_.push_back(label);
    return true;
}

bool RegressionModel::AddCategory(const std::string& name, int index) {
    return categoryMap_.emplace(name, index).second;
}

int RegressionModel::GetPredictorIndex(const std::string& name) const {
    return IndexOfName(predictorMap_, name);
}

int RegressionModel::GetParameterIndex(const std::string& name) const {
    return IndexOfName(parameterMap_, name);
}

std::vector<std::pair<std::string, int>> RegressionModel::GetPredictorVector() const {
    return entriesOf(predictorMap_);
}

std::vector<std::pair<std::string, int>> RegressionModel::GetParameterVector() const {
    return entriesOf(parameterMap_);
}

std::vector<std::pair<std::string, int>> RegressionModel::GetCategoryVector() const {
    return entriesOf(categoryMap_);
}

bool RegressionModel::SetTargetVar(const std::string& name) {
    const ScoreDictionary* dictionary = GetDictionary();
    const ScoreDictVar* var = dictionary == nullptr ? nullptr : dictionary->GetVar(name);
    if (var == nullptr) {
        return false;
    }
    return SetTargetVar(var);
}

bool RegressionModel::SetTargetVar(const ScoreDictVar* target) {
    if (target_ != nullptr) {
        SetVarRole(target_, ROLE_NONE);
    }
    target_ = target;
    SetVarRole(target_, ROLE_TARGET);
    return true;
}

PCovMatrix* RegressionModel::CreatePCovMatrix() {
    if (!pcovMatrix_) {
        pcovMatrix_ = std::make_unique<PCovMatrix>(this);
    }
    return pcovMatrix_.get();
}

void RegressionModel::CreateTables() {
    paramTable_ = std::make_unique<ParamTable>(this);
    pcovMatrix_ = std::make_unique<PCovMatrix>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
}

bool RegressionModel::ResolvePredictorVariables() {
    const std::size_t count = predictorMap_.size();
    predictorVars_.assign(count, nullptr);
    predictorRoles_.assign(count, -1);
    const ScoreDictionary* dictionary = GetDictionary();
    const ScoreDictionary* transformations = GetTransformationDictionary();
    for (const auto& [name, index] : predictorMap_) {
        const ScoreDictVar* var = dictionary == nullptr ? nullptr : dictionary->GetVar(name);
        if (var == nullptr && transformations != nullptr) {
            var = transformations->GetVar(name);
        }
        if (var == nullptr) {
            return false;
        }
        predictorVars_[index] = var;
        predictorRoles_[index] = GetVarRole(var);
    }
    return true;
}

namespace {

// Roles that make a field an input of the model in general. Of the derived
// fields only factors and covariates count.
bool isInputRole(int role, bool derived) {
    switch (role) {
    case ScoreModel::ROLE_PREDICTOR:
    case ScoreModel::ROLE_FACTOR:
    case ScoreModel::ROLE_COVARIATE:
        return true;
    case ScoreModel::ROLE_TIME:
    case ScoreModel::ROLE_STRATUM:
    case ScoreModel::ROLE_SUBJECT:
    case ScoreModel::ROLE_OFFSET:
        return !derived;
    default:
        return false;
    }
}

void copyVarsOfRole(const RegressionModel& model, const ScoreDictionary& source, int role,
                    bool derived, ScoreDictionary& into) {
    for (const ScoreDictVar* var : source.GetVars()) {
        const int varRole = model.GetVarRole(var);
        const bool wanted = varRole == role ||
                            (role == ScoreModel::ROLE_PREDICTOR && isInputRole(varRole, derived));
        if (wanted) {
            into.AddVar(var->GetName(), var->Clone());
        }
    }
}

} // namespace

ScoreDictionary* RegressionModel::GetVarsOfRole(VarRole role) const {
    auto result = std::make_unique<BaseDictionary>();
    if (const ScoreDictionary* dictionary = GetDictionary()) {
        copyVarsOfRole(*this, *dictionary, role, false, *result);
    }
    if (const ScoreDictionary* transformations = GetTransformationDictionary()) {
        copyVarsOfRole(*this, *transformations, role, true, *result);
    }
    return result.release();
}

void RegressionModel::DisplayMap(const std::string& title, const std::map<std::string, int>& map,
                                 std::ostream& out) {
    out << title << " :  size = " << map.size() << std::endl;
    for (const auto& [name, index] : map) {
        out << '\t' << name << '\t' << index << std::endl;
    }
    out << std::endl;
}

void RegressionModel::DisplayMatrix(const std::string& title,
                                    const std::vector<std::vector<double>>& matrix,
                                    std::ostream& out) {
    const std::size_t columns = matrix.empty() ? 0 : matrix.front().size();
    out << title << " :  size = " << matrix.size() << " by " << columns << std::endl;
    for (const std::vector<double>& row : matrix) {
        for (double cell : row) {
            out << '\t' << cell;
        }
        out << std::endl;
    }
    out << std::endl;
}

void RegressionModel::Display(std::ostream& out) const {
    out << "\nBegin display of RegressionModel." << std::endl;
    out << "The target: " << (target_ == nullptr ? std::string() : target_->GetName()) << std::endl;
    out << "df = " << df_ << std::endl;
    DisplayMap("Target categories", categoryMap_, out);
    DisplayMap("Parameters", parameterMap_, out);
    DisplayMap("Predictors", predictorMap_, out);
    if (paramTable_) {
        paramTable_->Display(out);
    } else {
        out << "ParamTable not present" << std::endl;
    }
    if (pcovMatrix_) {
        DisplayMatrix("PCovMatrix", pcovMatrix_->GetMatrix(), out);
    } else {
        out << "PCovMatrix not present" << std::endl;
    }
    if (ppcMatrix_) {
        ppcMatrix_->Display(out);
    } else {
        out << "PPCMatrix not present" << std::endl;
    }
    out << "End display of RegressionModel." << std::endl << std::endl;
}

} // namespace MCQuillon_931
