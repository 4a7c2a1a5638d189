/*
 * Checks the record that presents computed fields as a case. The fields compute their values on
 * their own, and Refresh then brings the results into the record, where they are found by slot or
 * by name.
 */
#include "core_interface/transformations/DerivedCaseRecord.h"

#include "core_interface/transformations/ConstantExpression.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/transformations/TransformVar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DerivedCaseRecordTest, ShowsEachFieldsLatestValueBySlotAndName) {
    TransformVar one("one", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    TransformVar none("none", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    one.SetExpression(std::make_unique<ConstantExpression>(new NumericValue(1.0)));
    none.SetExpression(std::make_unique<ConstantExpression>(nullptr));
    // Slots follow the order of this list: "one" is 0 and "none" is 1.
    DerivedCaseRecord record({&one, &none});
    EXPECT_TRUE(record.IsIndexed());
    EXPECT_EQ(record.GetIndex("none"), 1);
    EXPECT_EQ(record.GetIndex("other"), -1);
    EXPECT_EQ(record.GetValue(0), nullptr);

    one.Compute(nullptr);
    none.Compute(nullptr);
    // Computing the fields does not replace this call, which must come after it.
    record.Refresh();
    EXPECT_EQ(record.GetValue(0), one.GetCurrentValue());
    EXPECT_EQ(record.GetValue("one")->GetDouble(), 1.0);
    EXPECT_EQ(record.GetValue("none"), nullptr);
    // Slots just outside 0 to 1 and unknown names give null, the same answer as a missing value.
    EXPECT_EQ(record.GetValue(2), nullptr);
    EXPECT_EQ(record.GetValue(-1), nullptr);
    EXPECT_EQ(record.GetValue("other"), nullptr);
    EXPECT_EQ(record.GetValues().size(), 2u);
}

} // namespace
