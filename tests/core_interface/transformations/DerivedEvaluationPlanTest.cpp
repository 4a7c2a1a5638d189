/*
 * Checks that a plan computes fields in order and can limit the work to what one field needs. The
 * plan gets the fields together with the positions each one reads, and results are then looked up
 * on the fields themselves.
 */
#include "core_interface/transformations/DerivedEvaluationPlan.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/ConstantExpression.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/transformations/TransformVar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TransformVar numberField(const std::string& name) {
    return TransformVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
}

TEST(DerivedEvaluationPlanTest, ComputesOnlyWhatAFieldDependsOn) {
    const ScoreDictVar x("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    // a <- x, unrelated <- constant, b <- a, c <- b and a.
    TransformVar a = numberField("a");
    TransformVar unrelated = numberField("unrelated");
    TransformVar b = numberField("b");
    TransformVar c = numberField("c");
    a.SetExpression(std::make_unique<FieldRefExpression>(&x, nullptr));
    unrelated.SetExpression(std::make_unique<ConstantExpression>(new NumericValue(1.0)));
    b.SetExpression(std::make_unique<FieldRefExpression>(&a, nullptr));
    c.SetExpression(std::make_unique<FieldRefExpression>(&b, nullptr));
    DerivedEvaluationPlan plan;
    // The second list runs parallel to the first: {2, 0} says that position 3, c, reads positions
    // 2 and 0. Each field stands after those it reads. Since b also reads a, a is reached by two
    // paths.
    plan.Reset({&a, &unrelated, &b, &c}, {{}, {}, {0}, {2, 0}});

    BaseCaseRecord record(std::vector<std::string>{"x"});
    record.SetNumber(0, 4.0);
    // Position 3 brings in a and b but leaves out c itself, whose own computation is up to the
    // caller, and the unrelated field.
    plan.ComputeInputsOf(3, &record);
    ASSERT_NE(a.GetCurrentValue(), nullptr);
    ASSERT_NE(b.GetCurrentValue(), nullptr);
    EXPECT_EQ(b.GetCurrentValue()->GetDouble(), 4.0);
    EXPECT_EQ(unrelated.GetCurrentValue(), nullptr);
    EXPECT_EQ(c.GetCurrentValue(), nullptr);

    plan.ComputeAll(&record);
    EXPECT_NE(unrelated.GetCurrentValue(), nullptr);
    EXPECT_EQ(c.GetCurrentValue()->GetDouble(), 4.0);
    // A position beyond the plan computes nothing.
    record.SetNumber(0, 5.0);
    // The record now holds 5, so a would change from 4 if anything were computed.
    plan.ComputeInputsOf(9, &record);
    EXPECT_EQ(a.GetCurrentValue()->GetDouble(), 4.0);
}

} // namespace
