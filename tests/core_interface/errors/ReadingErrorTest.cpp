/*
 * Checks that ThrowReadingError throws a QLException holding the given code and parameters, with
 * the message already formatted from them.
 */
#include "core_interface/errors/ReadingError.h"

#include "CatchRefusal.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadingErrorTest, ThrowsTheCodeWithItsParametersAndMessage) {
    const auto error = CatchRefusal([] { ThrowReadingError(260125, {"age", "A", "B"}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), 260125);
    EXPECT_EQ(error->GetParameters(), (std::vector<std::string>{"age", "A", "B"}));
    EXPECT_EQ(error->GetMessage(), "Field 'age' is in neither the A nor the B.");
}

} // namespace
