#include "families/CoxRegModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/values/NumericValue.h"
#include "families/CoxRegResult.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "model/PlainCase.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace MCQuillon_931 {

namespace {

ScoreResult* makeCoxRegResult(const ScoreDictVar* target) {
    return new CoxRegResult(target);
}

constexpr CaseSteps kCoxSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::LOGGED_SPACED;
    steps.resultType = ScoreResult::RT_COXREG;
    steps.makeResult = &makeCoxRegResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::REPLACEMENT_UNLESS_MISSING;
    steps.substitutionRole = RoleQuery::BY_VARIABLE;
    steps.missingPrediction = MissingPrediction::NUMERIC;
    steps.statusDatum = true;
    return steps;
}();

MCScore::MCStatus tracedFailure(long code) {
    ScoringLog::GetInstance()->TraceText(1, "MCStatus error code is :%ld", code);
    return MCScore::MCStatus(code, false);
}

const ScoreDictVar* findVariable(const ScoreDictionary* dictionary,
                                 const ScoreDictionary* transformations, const std::string& name) {
    const ScoreDictVar* var = dictionary == nullptr ? nullptr : dictionary->GetVar(name);
    if (var == nullptr && transformations != nullptr) {
        var = transformations->GetVar(name);
    }
    return var;
}

void writeSurvival(CoxRegResult& result, double survival) {
    if (NumericValue* numeric = NumericValue::Cast(result.GetPrediction())) {
        numeric->SetDoubleValue(survival);
        return;
    }
    result.SetPrediction(new NumericValue(survival));
}

// The sum, in order, of x * beta - reference over the parameters whose
// beta is not 0, where the general steps skip a term whose x and reference
// are both 0. Such a term is a zero when beta is finite, and a zero leaves
// eta as it is (a sum that starts at +0 never becomes -0): only a beta that
// is no finite number needs the test.
double centredEta(const ParamTableCell* betas, const double* designs, const double* references,
                  std::size_t n) {
    double eta = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double beta = betas[i].GetBeta();
        if (beta == 0.0) {
            continue;
        }
        const double x = designs[i];
        const double reference = references[i];
        if (std::isfinite(beta) || x != 0.0 || reference != 0.0) {
            eta += x * beta - reference;
        }
    }
    return eta;
}

} // namespace

CoxRegModel::CoxRegModel(ModelType type) : type_(type) {}

CoxRegModel::~CoxRegModel() = default;

const std::string& CoxRegModel::GetDummyCategoryName() const {
    return dummyCategory_;
}

void CoxRegModel::SetCumHazardTable(const std::vector<HazardTable>& tables,
                                    const std::vector<std::string>& stratumCategories,
                                    const std::string& stratumVariableName) {
    tables_ = tables;
    stratumCategories_ = stratumCategories;
    hazardStratumName_ = stratumVariableName;
    // Numeric stratum values are compared as numbers; the texts are read
    // once here rather than on every case.
    stratumNumbers_.clear();
    for (const std::string& category : stratumCategories_) {
        stratumNumbers_.push_back(NumericValue(category).GetDouble());
    }
    // Looked up per case by binary search over plain arrays.
    tableTimes_.assign(tables_.size(), {});
    tableHazards_.assign(tables_.size(), {});
    for (std::size_t s = 0; s < tables_.size(); ++s) {
        for (const auto& [time, hazard] : tables_[s]) {
            tableTimes_[s].push_back(time);
            tableHazards_[s].push_back(hazard);
        }
    }
}

void CoxRegModel::SetMinMaxTime(const std::vector<double>& minimum,
                                const std::vector<double>& maximum) {
    minTimes_ = minimum;
    maxTimes_ = maximum;
}

bool CoxRegModel::SetContrastMatrix(const std::string& factor,
                                    const std::vector<std::vector<double>>& matrix,
                                    const std::vector<ScoreValue*>& categories) {
    std::vector<std::unique_ptr<ScoreValue>> owned;
    for (ScoreValue* category : categories) {
        owned.emplace_back(category);
    }
    const int index = GetPredictorIndex(factor);
    if (index < 0) {
        return false;
    }
    // The shared coding looks rows and columns up by code: here the code of
    // a category is its position in the list.
    std::vector<double> positions;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        positions.push_back(static_cast<double>(i));
    }
    contrasts_.Set(index, matrix, positions);
    if (contrastCategories_.size() <= static_cast<std::size_t>(index)) {
        contrastCategories_.resize(index + 1);
    }
    contrastCategories_[index] = std::move(owned);
    return true;
}

bool CoxRegModel::resolveFactorContrasts() const {
    if (contrasts_.Empty()) {
        return true;
    }
    for (const auto& [name, index] : predictorMap_) {
        if (predictorRoles_[index] == ROLE_FACTOR && !contrasts_.Has(index)) {
            return false;
        }
    }
    return true;
}

// One minimum and one maximum time per table and, when strata are named,
// one stratum value per table: scoring indexes them all by the table.
// Without stratum values a stratified case reports a missing stratum.
bool CoxRegModel::hazardTablesUsable() const {
    if (minTimes_.size() != tables_.size() || maxTimes_.size() != tables_.size()) {
        ScoringLog::GetInstance()->TraceText(
            1, "Cox model: %zu hazard tables but %zu minimum and %zu maximum times", tables_.size(),
            minTimes_.size(), maxTimes_.size());
        return false;
    }
    if (!stratumCategories_.empty() && stratumCategories_.size() != tables_.size()) {
        ScoringLog::GetInstance()->TraceText(1, "Cox model: %zu hazard tables but %zu strata",
                                             tables_.size(), stratumCategories_.size());
        return false;
    }
    return true;
}

// A factor's rows are looked up by the case's category: one row per
// category, or a category would point past the matrix.
bool CoxRegModel::contrastShapesUsable() const {
    const auto& matrices = contrasts_.GetMatrices();
    for (std::size_t k = 0; k < matrices.size(); ++k) {
        const std::size_t categories =
            k < contrastCategories_.size() ? contrastCategories_[k].size() : 0;
        if (!matrices[k].empty() && matrices[k].size() != categories) {
            ScoringLog::GetInstance()->TraceText(
                1, "Cox model: a contrast matrix of %zu rows for %zu categories",
                matrices[k].size(), categories);
            return false;
        }
    }
    return true;
}

bool CoxRegModel::SetUpFamily() {
    if (categoryMap_.empty()) {
        AddCategory(dummyCategory_, 0);
    }
    bool result = ResolvePredictorVariables() && resolveFactorContrasts();
    CreateTables();
    pcovMatrix_.reset();
    const ScoreDictionary* dictionary = GetDictionary();
    const ScoreDictionary* transformations = GetTransformationDictionary();
    if (!hazardStratumName_.empty()) {
        stratumVar_ = findVariable(dictionary, transformations, hazardStratumName_);
    }
    if (!endTimeName_.empty()) {
        endTimeVar_ = findVariable(dictionary, transformations, endTimeName_);
    }
    return result && hazardTablesUsable() && contrastShapesUsable();
}

double CoxRegModel::betaOf(int parameter) const {
    const ParamTableCell* cell = paramTable_ ? paramTable_->GetCell(0, parameter) : nullptr;
    return cell == nullptr ? 0.0 : cell->GetBeta();
}

// Until they are computed: n zeros at first, then the reference values as
// soon as the base point has one entry per parameter.
void CoxRegModel::prepareRefValues(int n) {
    if (refValuesComputed_) {
        return;
    }
    if (refValues_.empty()) {
        refValues_.assign(n, 0.0);
    }
    if (static_cast<int>(basePoint_.size()) == n) {
        std::vector<double> b(n, 0.0);
        computeRefValues(b, n);
    }
}

void CoxRegModel::computeRefValues(std::vector<double>& betas, int n) {
    if (n == static_cast<int>(basePoint_.size())) {
        for (int i = 0; i < n; ++i) {
            betas[i] = betaOf(i);
            refValues_[i] = betas[i] * basePoint_[i];
        }
    }
    refValuesComputed_ = true;
}

// The value of the time or stratum variable: a derived one computed by its
// transformation (unavailable when it cannot be), any other read by name.
const ScoreValue* CoxRegModel::readSpecialValue(const ScoreDictVar* var, const std::string& name,
                                                const ScoreCaseRecord* record,
                                                bool& unavailable) const {
    unavailable = false;
    if (var != nullptr && var->IsDerived()) {
        const auto* derived = dynamic_cast<const TransformVar*>(var);
        const ScoreValue* value = derived == nullptr
                                      ? nullptr
                                      : derived->GetTransformedValue(record, GetDictionary(),
                                                                     GetTransformationDictionary());
        unavailable = value == nullptr;
        return value;
    }
    // The position bound on the first case finds the same value as the name.
    if (var != nullptr && record->IsIndexed() && var->GetCaseIndex() >= 0) {
        if (ScoreValue* value = record->GetValue(var->GetCaseIndex())) {
            return value;
        }
    }
    return record->GetValue(name);
}

int CoxRegModel::contrastPosition(int k, const ScoreValue& value) const {
    const auto& categories = contrastCategories_[k];
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] && *categories[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CoxRegModel::FinishFamilySetup() {
    listedCells_.clear();
    cellPredictors_.assign(parameterMap_.size(), {});
    for (std::size_t i = 0; i < cellPredictors_.size(); ++i) {
        for (std::size_t k = 0; ppcMatrix_ && k < predictorVars_.size(); ++k) {
            if (ppcMatrix_->GetCell(static_cast<int>(i), static_cast<int>(k)) != nullptr) {
                cellPredictors_[i].push_back(static_cast<int>(k));
            }
        }
    }
}

// The cells of cellPredictors_, looked up again only when the PPCMatrix
// has changed since.
void CoxRegModel::refreshListedCells() const {
    const std::uint64_t revision = ppcMatrix_ ? ppcMatrix_->Revision() : 0;
    if (!listedCells_.empty() && listedCells_.size() == cellPredictors_.size() &&
        listedCellsRevision_ == revision) {
        return;
    }
    listedCells_.assign(cellPredictors_.size(), {});
    for (std::size_t i = 0; i < cellPredictors_.size(); ++i) {
        for (int k : cellPredictors_[i]) {
            listedCells_[i].push_back(ppcMatrix_ ? ppcMatrix_->GetCell(static_cast<int>(i), k)
                                                 : nullptr);
        }
    }
    listedCellsRevision_ = revision;
}

// The design value of one parameter from its PPMatrix cells; false when a
// factor's contrast look-up fails. The cells are those FinishSetup found,
// or all predictors for a model scored without it.
bool CoxRegModel::designValue(int parameter, double& x) const {
    x = 1.0;
    const int count = static_cast<int>(
        std::min({predictorVars_.size(), caseValues_.size(), caseNumbers_.size()}));
    const bool listed = static_cast<std::size_t>(parameter) < cellPredictors_.size();
    const int steps = listed ? static_cast<int>(cellPredictors_[parameter].size()) : count;
    bool mismatch = false;
    for (int step = 0; step < steps && !mismatch; ++step) {
        const int k = listed ? cellPredictors_[parameter][step] : step;
        if (k >= count) {
            continue;
        }
        const ScoreValue* cell = listed ? listedCells_[parameter][step]
                                 : ppcMatrix_ ? ppcMatrix_->GetCell(parameter, k)
                                              : nullptr;
        if (cell == nullptr) {
            continue;
        }
        const ScoreValue* value = caseValues_[k];
        if (RoleOf(k) == ROLE_FACTOR) {
            if (contrasts_.Empty()) {
                if (value == nullptr || !(*cell == *value)) {
                    x = 0.0;
                    mismatch = true;
                }
                continue;
            }
            const int r = value == nullptr || !contrasts_.Has(k) ? -1 : contrastPosition(k, *value);
            const int c = r < 0 ? -1 : contrastPosition(k, *cell);
            double coded = 0.0;
            if (c < 0 || !contrasts_.Lookup(k, c, r, coded)) {
                return false;
            }
            x *= coded;
            continue;
        }
        const NumericValue* number = NumericValue::AsNumber(cell);
        const double exponent = number != nullptr ? number->GetDoubleValue() : cell->GetDouble();
        const double v = caseNumbers_[k];
        if (v == 0.0) {
            x = 0.0;
            mismatch = true;
        } else if (exponent > 0.0 && v != 1.0) {
            // pow(v, 1) is exactly v; the common first power skips the call.
            x *= exponent == 1.0 ? v : std::pow(v, exponent);
        }
    }
    return true;
}

// A numeric stratum value matches a category text of the same number
// ("2.0" for 2); any other value matches only the identical text.
bool CoxRegModel::findStratum(const ScoreValue* value, std::size_t& stratum) const {
    for (std::size_t s = 0; s < stratumCategories_.size(); ++s) {
        const bool matches =
            value->GetType() == ScoreValue::VAL_NUMERIC
                ? stratumNumbers_[s] == value->GetDouble()
                : value->GetString() == stratumCategories_[s];
        if (matches) {
            stratum = s;
            return true;
        }
    }
    return false;
}

// The step function of the stratum's table: 0 before the minimum time,
// missing after the maximum time, otherwise the hazard of the last table
// time not after t (a missing hazard falls back on the entry before it).
double CoxRegModel::baselineHazard(std::size_t stratum, double time) const {
    const double sysmis = NumericValue::GetSysmisValue();
    if (time < minTimes_[stratum]) {
        return 0.0;
    }
    if (time > maxTimes_[stratum]) {
        return sysmis;
    }
    const std::vector<double>& times = tableTimes_[stratum];
    const std::vector<double>& hazards = tableHazards_[stratum];
    auto entry = static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), time) -
                                          times.begin());
    if (entry == times.size() || times[entry] != time) {
        if (entry == 0) {
            return sysmis;
        }
        --entry;
    }
    if (!NumericValue::IsSystemMissingValue(hazards[entry])) {
        return hazards[entry];
    }
    return entry == 0 ? sysmis : hazards[entry - 1];
}

MCScore::MCStatus CoxRegModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                        bool derivedInRecord) {
    MCScore::MCStatus status;
    if (scorePlainCase(record, result, derivedInRecord, status)) {
        return status;
    }
    return scoreBySteps(record, result, derivedInRecord);
}

bool CoxRegModel::planCovers() {
    if (PlanIsCurrent(planStamp_)) {
        return planCovers_;
    }
    refreshListedCells();
    designTermsPlan_.Clear();
    planCovers_ = false;
    const std::size_t count =
        std::min({predictorVars_.size(), caseValues_.size(), caseNumbers_.size()});
    for (std::size_t i = 0; i < parameterMap_.size(); ++i) {
        designTermsPlan_.AddParameter(0.0);
        const bool listed = i < cellPredictors_.size();
        const std::size_t steps = listed ? cellPredictors_[i].size() : count;
        for (std::size_t step = 0; step < steps; ++step) {
            const auto k = static_cast<std::size_t>(listed ? cellPredictors_[i][step] : step);
            if (k >= count) {
                continue;
            }
            const ScoreValue* cell =
                listed       ? listedCells_[i][step]
                : ppcMatrix_ ? ppcMatrix_->GetCell(static_cast<int>(i), static_cast<int>(k))
                             : nullptr;
            if (cell == nullptr) {
                continue;
            }
            const NumericValue* exponent = NumericValue::AsNumber(cell);
            if (RoleOf(static_cast<int>(k)) == ROLE_FACTOR || exponent == nullptr) {
                return false;
            }
            designTermsPlan_.AddTerm(static_cast<int>(k), exponent);
        }
    }
    designTermsPlan_.Finish();
    planDesigns_.assign(parameterMap_.size(), 0.0);
    planCovers_ = true;
    return true;
}

bool CoxRegModel::plainSpecialNumber(const ScoreDictVar* var,
                                     const std::vector<ScoreValue*>& entries, double& x) {
    if (var == nullptr || var->IsDerived() || !var->IsPlainNumeric() ||
        static_cast<std::size_t>(var->GetCaseIndex()) >= entries.size()) {
        return false;
    }
    const NumericValue* number = NumericValue::AsNumber(entries[var->GetCaseIndex()]);
    if (number == nullptr) {
        return false;
    }
    x = number->GetDoubleValue();
    return IsSoundNumber(x);
}

bool CoxRegModel::scorePlainCase(const ScoreCaseRecord* record, ScoreResult* result,
                                 bool derivedInRecord, MCScore::MCStatus& status) {
    const std::size_t n = parameterMap_.size();
    if (!paramTable_ || categoryMap_.empty() || paramTable_->GetMatrix().empty() ||
        paramTable_->GetMatrix()[0].size() < n ||
        !BeginPlainCase(record, result, derivedInRecord, kCoxSteps) || !planCovers()) {
        return false;
    }
    // The record is indexed: BeginPlainCase read it by the variables' case
    // positions.
    const std::vector<ScoreValue*>& entries = record->GetValues();
    std::size_t stratum = 0;
    double time = 0.0;
    if (!hazardStratumName_.empty()) {
        double stratumNumber = 0.0;
        if (!plainSpecialNumber(stratumVar_, entries, stratumNumber)) {
            return false;
        }
        const auto found = std::find(stratumNumbers_.begin(), stratumNumbers_.end(), stratumNumber);
        // A stratum value among no stratum categories is a missing value.
        if (found == stratumNumbers_.end()) {
            return false;
        }
        stratum = static_cast<std::size_t>(found - stratumNumbers_.begin());
    }
    if (!plainSpecialNumber(endTimeVar_, entries, time) || stratum >= tables_.size() ||
        stratum >= minTimes_.size() || stratum >= maxTimes_.size()) {
        return false;
    }
    // Past every test that could leave the case to the general steps, which
    // reach this step too.
    prepareRefValues(static_cast<int>(n));
    const std::vector<ParamTableCell>& betas = paramTable_->GetMatrix()[0];
    const double* numbers = caseNumbers_.data();
    const std::size_t referenced = std::min(n, refValues_.size());
    double* designs = planDesigns_.data();
    if (planDesigns_.size() != n || !designTermsPlan_.LinearDesigns(numbers, designs)) {
        designs = nullptr;
    }
    double eta = 0.0;
    if (designs != nullptr && referenced == n) {
        eta = centredEta(betas.data(), designs, refValues_.data(), n);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const double beta = betas[i].GetBeta();
            if (beta == 0.0) {
                continue;
            }
            const double x = designs != nullptr ? designs[i] : designTermsPlan_.Design(i, numbers);
            // Reference values made for fewer parameters count as 0 beyond.
            const double reference = i < referenced ? refValues_[i] : 0.0;
            if (x != 0.0 || reference != 0.0) {
                eta += x * beta - reference;
            }
        }
    }
    const double h0 = baselineHazard(stratum, time);
    const double sysmis = NumericValue::GetSysmisValue();
    const bool known = !NumericValue::IsSystemMissingValue(h0);
    const double cumHazard = known ? std::exp(eta) * h0 : sysmis;
    const double survival = known ? 1.0 / std::exp(cumHazard) : sysmis;
    auto& cox = static_cast<CoxRegResult&>(*result);
    cox.SetCumHazardValue(cumHazard);
    writeSurvival(cox, survival);
    // What SoundScoreStatus tests in this result.
    const bool sound = IsSoundNumber(survival) && (predictionOnly_ || std::isfinite(cumHazard));
    status = sound ? MCScore::MCStatus() : MCScore::MCStatus(kNonFiniteResultStatus, false);
    return true;
}

MCScore::MCStatus CoxRegModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                            bool derivedInRecord) {
    MCScore::MCStatus status;
    if (!GuardRecord(record, kCoxSteps.guard, status)) {
        return status;
    }
    BindOnFirstCase(record, derivedInRecord);
    CaseState state;
    state.resultMade = AcquireResult(result, kCoxSteps);
    auto& cox = static_cast<CoxRegResult&>(*result);
    if (state.resultMade) {
        cox.SetDeadString(targetString_);
    }
    MakeDerivedRecord(record, derivedInRecord, state);
    const int n = static_cast<int>(parameterMap_.size());

    bool unavailable = false;
    const ScoreValue* stratumValue = nullptr;
    if (!hazardStratumName_.empty()) {
        stratumValue = readSpecialValue(stratumVar_, hazardStratumName_, record, unavailable);
        if (unavailable) {
            return tracedFailure(kMissingValueStatus);
        }
    }
    const ScoreValue* timeValue = readSpecialValue(endTimeVar_, endTimeName_, record, unavailable);
    if (unavailable || endTimeVar_ == nullptr || endTimeVar_->IsMissingValue(timeValue)) {
        return tracedFailure(kMissingValueStatus);
    }
    // A time that does not read as a number would otherwise count as the
    // lowest one, before every event, and give a survival of 1.
    if (GetScoreCaseValidationCheck() && !endTimeVar_->IsValidValue(timeValue)) {
        switch (InvalidValueState(*endTimeVar_, *timeValue, false)) {
        case ValueState::MISSING:
            return tracedFailure(kMissingValueStatus);
        case ValueState::INVALID:
            return tracedFailure(kInvalidValueStatus);
        case ValueState::PRESENT:
            break;
        }
    }

    ReadPredictors(record, derivedInRecord, kCoxSteps, state, result, status);
    prepareRefValues(n);
    if (!status.IsOK()) {
        return status;
    }

    // Reference values made for fewer parameters than the model now has
    // count as 0 beyond their end.
    const auto reference = [this](int i) {
        return i < static_cast<int>(refValues_.size()) ? refValues_[i] : 0.0;
    };
    refreshListedCells();
    double eta = 0.0;
    for (int i = 0; i < n; ++i) {
        const double beta = betaOf(i);
        if (beta == 0.0) {
            continue;
        }
        double x = 1.0;
        if (!designValue(i, x)) {
            return tracedFailure(kContrastLookupStatus);
        }
        if (x != 0.0 || reference(i) != 0.0) {
            eta += x * beta - reference(i);
        }
    }

    std::size_t stratum = 0;
    if (stratumValue != nullptr && !findStratum(stratumValue, stratum)) {
        return tracedFailure(kMissingValueStatus);
    }
    // A model that Setup refused for its tables may still be scored.
    if (stratum >= tables_.size() || stratum >= minTimes_.size() || stratum >= maxTimes_.size()) {
        return tracedFailure(kMissingValueStatus);
    }
    const double h0 = baselineHazard(stratum, timeValue->GetDouble());
    const double sysmis = NumericValue::GetSysmisValue();
    const bool known = !NumericValue::IsSystemMissingValue(h0);
    const double cumHazard = known ? std::exp(eta) * h0 : sysmis;
    cox.SetCumHazardValue(cumHazard);
    writeSurvival(cox, known ? 1.0 / std::exp(cumHazard) : sysmis);
    return SoundScoreStatus(status, result, predictionOnly_);
}

void CoxRegModel::Display(std::ostream& out) const {
    out << "Begin display of CoxRegModel" << std::endl;
    out << "Contrast matrices:" << std::endl;
    const auto& matrices = contrasts_.GetMatrices();
    for (std::size_t k = 0; k < matrices.size(); ++k) {
        if (matrices[k].empty()) {
            continue;
        }
        const ScoreDictVar* var = k < predictorVars_.size() ? predictorVars_[k] : nullptr;
        DisplayMatrix("For factor " + (var == nullptr ? std::string() : var->GetName()),
                      matrices[k], out);
    }
    out << "endTimeVariable: " << endTimeName_ << "\n";
    if (!basePoint_.empty()) {
        out << "X-BasePoint: \n";
        for (double value : basePoint_) {
            out << value << "\n";
        }
    }
    if (!tables_.empty()) {
        if (!hazardStratumName_.empty()) {
            out << "X-Stratum varName=" << hazardStratumName_ << "\n";
        }
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            if (!stratumCategories_.empty() && i < stratumCategories_.size()) {
                out << "value=" << stratumCategories_[i] << "\n";
            }
            out << "  X-BaseCumHazardTable: \n";
            for (const auto& [time, hazard] : tables_[i]) {
                out << "     time=" << time << "; cumHazard= " << hazard << "\n";
            }
        }
    }
    RegressionModel::Display(out);
    out << "End display of CoxRegModel" << std::endl;
}

} // namespace MCQuillon_931
