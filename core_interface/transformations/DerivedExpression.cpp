/*
 * Supplies the shared invalid marker, which is recognised by address and not by text.
 */
#include "core_interface/transformations/DerivedExpression.h"

#include "core_interface/values/StringValue.h"

DerivedExpression::~DerivedExpression() = default;

const ScoreValue* DerivedExpression::Invalid() {
    static const StringValue marker("(invalid)");
    return &marker;
}
