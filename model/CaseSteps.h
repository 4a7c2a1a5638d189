#pragma once
// The variants of the per-case evaluation that a family chooses, and the
// state of one case while it is evaluated.

#include <memory>
#include <vector>

class ScoreCaseRecord;
class ScoreDictVar;
class ScoreResult;
class ScoreValue;

namespace MCQuillon_931 {

// Step 1: a null case record, silently or traced before returning.
enum class GuardVariant {
    SILENT,
    LOGGED,        // "MCStatus error code is :%ld"
    LOGGED_SPACED, // "MCStatus error code is : %ld"
};

// Step 5: read each predictor through its variable (case index, then name,
// then the derived record), or through the case positions bound on the
// first case (derived predictors computed by their transformation), or
// through the case positions with the derived record as the fallback.
enum class ReadVariant { BY_VARIABLE, BY_POSITION, BY_POSITION_THEN_DERIVED };

// Step 6: keep value objects and take their number at use, or turn each
// value into a number (string values into category codes) while reading.
enum class NumberVariant { AT_USE, AT_READING };

// Step 7: where the substitute for a missing value comes from.
enum class SubstitutionVariant {
    STATS_WITH_FALLBACK,        // replacement value, else the stats' fallback
    REPLACEMENT_ONLY,           // replacement value, taken as it is
    REPLACEMENT_UNLESS_MISSING, // replacement value unless it is system-missing
    SET_UP,                     // the substitutes FinishSetup prepared
};

// Step 7: whether the covariate role of a predictor is asked by its name or
// by its variable.
enum class RoleQuery { BY_NAME, BY_VARIABLE };

// Step 7: the missing prediction, always numeric or by the target's kind.
enum class MissingPrediction { NUMERIC, BY_TARGET_KIND };

struct CaseSteps {
    GuardVariant guard = GuardVariant::SILENT;
    // Step 3: the family's result type and how to make one for the target.
    int resultType = 0;
    ScoreResult* (*makeResult)(const ScoreDictVar* target) = nullptr;
    // Step 4 is skipped by families that compute derived predictors while
    // reading.
    bool deriveRecord = true;
    ReadVariant read = ReadVariant::BY_VARIABLE;
    NumberVariant numbers = NumberVariant::AT_USE;
    SubstitutionVariant substitution = SubstitutionVariant::STATS_WITH_FALLBACK;
    RoleQuery substitutionRole = RoleQuery::BY_NAME;
    MissingPrediction missingPrediction = MissingPrediction::NUMERIC;
    // The missing prediction replaces the result's prediction object even
    // when a reused result holds one.
    bool missingPredictionAlwaysNew = false;
    // Each 90029 records the offending predictor's index as datum 0.
    bool statusDatum = false;
    // Policy 2 reports 90029; some families treat it like an unknown policy.
    bool policyTwoReports = true;
    // How many predictor variables steps 5 to 7 visit; -1 for all of them.
    int predictorCount = -1;
};

// Step 8b: how a parameter's design value is formed from its predictor list.
struct DesignRule {
    // Compare factor levels and zero with NumericValue::IsEqual.
    bool tolerant = false;
    // Multiply v in ceil(J) times instead of pow(v, J).
    bool wholePower = false;
};

// What one case carries between the steps.
struct CaseState {
    bool resultMade = false;
    // Step 4's record of derived values (owned by the transformation
    // dictionary), when one was computed.
    const ScoreCaseRecord* derivedRecord = nullptr;
    // The entries of an indexed case record, read once per case.
    const std::vector<ScoreValue*>* recordValues = nullptr;
    // Values made for this case (substitutes, transformed values); released
    // when the case ends.
    std::vector<std::unique_ptr<ScoreValue>> ownedValues;
};

} // namespace MCQuillon_931
