/*
 * Checks that a constant gives the same value with no record at all, names no input field, and can
 * be cloned.
 */
#include "core_interface/transformations/ConstantExpression.h"

#include "core_interface/values/NumericValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ConstantExpressionTest, GivesItsValueForEveryCaseAndReadsNoField) {
    const ConstantExpression constant(new NumericValue(2.5));
    ASSERT_NE(constant.Evaluate(nullptr), nullptr);
    EXPECT_EQ(constant.Evaluate(nullptr)->GetDouble(), 2.5);
    std::vector<const ScoreDictVar*> inputs;
    constant.CollectInputs(inputs);
    EXPECT_TRUE(inputs.empty());

    const std::unique_ptr<DerivedExpression> copy = constant.Clone();
    ASSERT_NE(copy->Evaluate(nullptr), nullptr);
    // Different addresses show that the clone holds its own value object instead of sharing the
    // original's.
    EXPECT_NE(copy->Evaluate(nullptr), constant.Evaluate(nullptr));
    EXPECT_EQ(copy->Evaluate(nullptr)->GetDouble(), 2.5);

    // A null value stands for a missing constant, and cloning has to cope with it.
    const ConstantExpression missing(nullptr);
    EXPECT_EQ(missing.Evaluate(nullptr), nullptr);
    EXPECT_EQ(missing.Clone()->Evaluate(nullptr), nullptr);
}

} // namespace
