/*
 * Checks how a status tells success from failure, and that its discrete datum has a single usable
 * slot.
 */
#include "core_interface/records/MCStatus.h"

#include <gtest/gtest.h>

using MCScore::MCStatus;

TEST(MCStatusTest, DefaultIsOkAndCodeMakesError) {
    EXPECT_TRUE(MCStatus().IsOK());
    MCStatus failed(90029, false);
    EXPECT_FALSE(failed.IsOK());
    EXPECT_EQ(failed.GetErrorCode(), 90029);
    // The flag decides, not the code: 90029 with true is still OK.
    EXPECT_TRUE(MCStatus(90029, true).IsOK());
}

TEST(MCStatusTest, DiscreteDatumKeepsSlotZeroOnly) {
    MCStatus s(90029, false);
    s.SetDiscreteDatum(1, 7);
    EXPECT_FALSE(s.HasDiscreteDatum());
    s.SetDiscreteDatum(0, 3);
    EXPECT_TRUE(s.HasDiscreteDatum());
    EXPECT_EQ(s.GetDiscreteDatum(), 3);
}
