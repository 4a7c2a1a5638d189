/*
 * Checks a derived field: it evaluates its expression, converts the result to its declared type
 * and keeps it as its current value. The first tests call the field directly, where a null pointer
 * is the only sign of having no value. The last one goes through the harness, which can tell an
 * invalid result from a missing one.
 */
#include "core_interface/transformations/TransformVar.h"

#include "DerivedFieldHarness.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/ConstantExpression.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TransformVarTest, IsADerivedFieldOfItsDeclaredKind) {
    const TransformVar field("d", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    EXPECT_TRUE(field.IsDerived());
    EXPECT_EQ(field.GetType(), ScoreDictVar::VAR_STRING);
    EXPECT_EQ(field.GetCurrentValue(), nullptr);
    // Without an expression there is nothing to compute.
    EXPECT_EQ(field.GetTransformedValue(nullptr, nullptr, nullptr), nullptr);
}

TEST(TransformVarTest, ConvertsTheExpressionsValueToItsOwnKind) {
    const struct {
        const char* name;
        // Each pointer is handed to one ConstantExpression in the loop, so a row's constant must
        // not be used twice.
        ScoreValue* constant;
        ScoreDictVar::VarType type;
        const char* text; // null: the value cannot be given
    } rows[] = {
        {"number to number", new NumericValue(2.5), ScoreDictVar::VAR_NUMERIC, "2.5"},
        {"number to text", new NumericValue(2.0), ScoreDictVar::VAR_STRING, "2"},
        {"text to number", new StringValue("-4.5"), ScoreDictVar::VAR_NUMERIC, "-4.5"},
        {"text that is no number", new StringValue("four"), ScoreDictVar::VAR_NUMERIC, nullptr},
        {"text to date", new StringValue("2020-02-29"), ScoreDictVar::VAR_DATETIME,
         "2020-02-29T00:00:00"},
        {"system-missing", new NumericValue(NumericValue::GetSysmisValue()),
         ScoreDictVar::VAR_NUMERIC, nullptr},
        {"missing constant", nullptr, ScoreDictVar::VAR_NUMERIC, nullptr},
    };
    for (const auto& row : rows) {
        TransformVar field("d", row.type, ScoreDictVar::ML_CONTINUOUS);
        field.SetExpression(std::make_unique<ConstantExpression>(row.constant));
        const ScoreValue* value = field.GetTransformedValue(nullptr, nullptr, nullptr);
        if (row.text == nullptr) {
            EXPECT_EQ(value, nullptr) << row.name;
            // A null value has no text to compare, so the remaining checks are skipped.
            continue;
        }
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_EQ(value->GetString(), row.text) << row.name;
        // The returned pointer is the field's own current value, not a separate object for the
        // caller.
        EXPECT_EQ(value, field.GetCurrentValue()) << row.name;
    }
}

// A copy needs its own expression and its own current value, or computing one field would disturb
// the other.
TEST(TransformVarTest, ACopyComputesOnItsOwn) {
    const ScoreDictVar x("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    TransformVar field("d", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    field.SetExpression(std::make_unique<FieldRefExpression>(&x, new NumericValue(9.0)));
    std::unique_ptr<ScoreDictVar> copy(field.Clone());
    ASSERT_TRUE(copy->IsDerived());
    // The cast relies on the IsDerived check above, since Clone returns the base type.
    auto* derivedCopy = static_cast<TransformVar*>(copy.get());
    ASSERT_NE(derivedCopy->GetExpression(), nullptr);
    EXPECT_NE(derivedCopy->GetExpression(), field.GetExpression());

    BaseCaseRecord record(std::vector<std::string>{"x"});
    record.SetNumber(0, 1.5);
    EXPECT_EQ(field.GetTransformedValue(&record, nullptr, nullptr)->GetDouble(), 1.5);
    // With x absent the copy has to fall back on 9, which shows that the replacement value was
    // cloned along with the reference.
    record.SetAbsent(0);
    EXPECT_EQ(derivedCopy->GetTransformedValue(&record, nullptr, nullptr)->GetDouble(), 9.0);
    // The original keeps the value of its own latest computation.
    EXPECT_EQ(field.GetCurrentValue()->GetDouble(), 1.5);
}

// The constant's type and the field's type differ on purpose. Text is accepted by a double field
// if it reads as a number, so "2.5" passes and "abc" is invalid. INF and NaN are refused as
// results, NaN even by a string field that could hold its spelling. A constant marked missing
// stays missing and is not invalid.
TEST(TransformVarTest, AResultThatIsNoValueOfTheFieldIsInvalid) {
    const struct {
        const char* dataType;
        const char* expression;
        const char* expected;
    } rows[] = {
        {"double", "<Constant dataType='string'>abc</Constant>", "invalid"},
        {"double", "<Constant dataType='string'>2.5</Constant>", "2.5"},
        {"string", "<Constant dataType='double'>2.5</Constant>", "2.5"},
        {"double", "<Constant>INF</Constant>", "invalid"},
        {"string", "<Constant dataType='double'>NaN</Constant>", "invalid"},
        {"double", "<Constant missing='true'/>", "missing"},
    };
    for (const auto& row : rows) {
        DerivedFieldHarness harness(row.expression, row.dataType);
        EXPECT_EQ(harness.Compute({}), row.expected) << row.expression;
    }
}

} // namespace
