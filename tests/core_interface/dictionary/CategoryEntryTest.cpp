/*
 * Checks that a copied or assigned category entry holds a value of its own, equal to the source's
 * but at another address.
 */
#include "core_interface/dictionary/CategoryEntry.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

namespace {

TEST(CategoryEntryTest, CopiesOwnTheirValue) {
    CategoryEntry entry(new NumericValue(2.0), "two");
    EXPECT_EQ(entry.GetString(), "2");
    EXPECT_EQ(entry.GetLabel(), "two");
    CategoryEntry copy(entry);
    EXPECT_NE(copy.GetValue(), entry.GetValue());
    EXPECT_TRUE(*copy.GetValue() == *entry.GetValue());
    CategoryEntry other(new StringValue("x"), "");
    other = entry;
    EXPECT_EQ(other.GetString(), "2");
    CategoryEntry& same = other; // self-assignment through an alias
    // An assignment that freed its old value before copying would lose it here.
    other = same;
    EXPECT_EQ(other.GetLabel(), "two");
}

} // namespace
