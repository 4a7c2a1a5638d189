/*
 * Checks the statistics kept for a field: a replacement for missing values, a fallback value and
 * two bounds. Numbers that were not set read as system-missing, and the replacement is null until
 * it is given.
 */
#include "core_interface/dictionary/VarStats.h"

#include "core_interface/values/NumericValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(VarStatsTest, StartsEmptyWithSystemMissingBounds) {
    const VarStats stats;
    EXPECT_EQ(stats.GetMissingReplacement(), nullptr);
    EXPECT_EQ(stats.GetFallbackValue(), NumericValue::GetSysmisValue());
    EXPECT_EQ(stats.GetLowValue(), NumericValue::GetSysmisValue());
    EXPECT_EQ(stats.GetHighValue(), NumericValue::GetSysmisValue());
}

TEST(VarStatsTest, KeepsItsOwnCopies) {
    VarStats stats;
    {
        NumericValue replacement(5.0);
        stats.SetMissingReplacement(&replacement);
        // Changing the source and then letting it go out of scope shows that SetMissingReplacement
        // took a copy: 5 must remain.
        replacement.SetDoubleValue(6.0);
    }
    ASSERT_NE(stats.GetMissingReplacement(), nullptr);
    EXPECT_EQ(stats.GetMissingReplacement()->GetDouble(), 5.0);
    stats.SetFallbackValue(1.0);
    stats.SetLowValue(-2.0);
    stats.SetHighValue(2.0);

    std::unique_ptr<ScoreVarStats> clone(stats.Clone());
    VarStats assigned;
    assigned = stats;
    // Passing null clears the replacement. It is done after cloning and assigning, so a copy that
    // shared the value would lose its 5 as well.
    stats.SetMissingReplacement(nullptr);
    EXPECT_EQ(stats.GetMissingReplacement(), nullptr);
    // Clone and assignment are separate ways of copying, so both go through the same checks.
    const ScoreVarStats* copies[] = {clone.get(), &assigned};
    for (const ScoreVarStats* copy : copies) {
        ASSERT_NE(copy->GetMissingReplacement(), nullptr);
        EXPECT_EQ(copy->GetMissingReplacement()->GetDouble(), 5.0);
        EXPECT_EQ(copy->GetFallbackValue(), 1.0);
        EXPECT_EQ(copy->GetLowValue(), -2.0);
        EXPECT_EQ(copy->GetHighValue(), 2.0);
    }
}

} // namespace
