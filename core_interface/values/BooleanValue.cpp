/*
 * Decides truth from a non-zero number or from four exact, case-sensitive spellings; on failure
 * the caller's truth keeps its earlier content.
 */
#include "core_interface/values/BooleanValue.h"

bool BooleanValue::TruthOf(const ScoreValue& value, bool& truth) {
    if (value.GetType() != VAL_STRING) {
        truth = value.GetDouble() != 0.0;
        return true;
    }
    const std::string text = value.GetString();
    if (text == "true" || text == "1") {
        truth = true;
        return true;
    }
    if (text == "false" || text == "0") {
        truth = false;
        return true;
    }
    return false;
}
