/*
 * Checks a field's set of categories, which comes from one of two origins. A DECLARED set is
 * filled by DeclareCategory and refuses AddCategory, while a FROM_MODEL set grows through
 * AddCategory. Lookup goes by the kind of value and by exact equality, and gives the position of
 * entry or -1.
 */
#include "core_interface/dictionary/CategorySet.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The state is 0 while a set is empty, whatever its origin. Once filled, it is 1 for a declared
// set and 2 for one built from the model.
TEST(CategorySetTest, StateFollowsOriginAndContent) {
    CategorySet declared(CategorySet::DECLARED);
    CategorySet added(CategorySet::FROM_MODEL);
    EXPECT_EQ(declared.GetState(), 0);
    EXPECT_EQ(added.GetState(), 0);
    EXPECT_TRUE(declared.DeclareCategory(new StringValue("a"), "A"));
    EXPECT_TRUE(added.AddCategory(new StringValue("a"), "A"));
    EXPECT_EQ(declared.GetState(), 1);
    EXPECT_EQ(added.GetState(), 2);
}

TEST(CategorySetTest, DeclaredSetIsCompleteAndModelSetGrows) {
    CategorySet declared(CategorySet::DECLARED);
    // An empty declared set stays empty: the dictionary listed no category.
    EXPECT_FALSE(declared.AddCategory(new StringValue("new"), ""));
    EXPECT_EQ(declared.GetState(), 0);
    declared.DeclareCategory(new StringValue("a"), "");
    EXPECT_FALSE(declared.AddCategory(new StringValue("b"), ""));
    EXPECT_EQ(declared.GetNumCategories(), 1);

    CategorySet added(CategorySet::FROM_MODEL);
    EXPECT_TRUE(added.AddCategory(new StringValue("b"), ""));
    EXPECT_TRUE(added.AddCategory(new StringValue("a"), ""));
    // A new label does not make a new category: the value "b" is already there.
    EXPECT_FALSE(added.AddCategory(new StringValue("b"), "again"));
    EXPECT_FALSE(added.AddCategory(nullptr, ""));
    ASSERT_EQ(added.GetNumCategories(), 2);
    EXPECT_EQ(added.GetCategories()[0].GetString(), "b");
    EXPECT_EQ(added.GetCategories()[1].GetString(), "a");
}

TEST(CategorySetTest, FindsByKindAndValue) {
    CategorySet set(CategorySet::DECLARED);
    set.DeclareCategory(new NumericValue(1.0), "");
    set.DeclareCategory(new NumericValue(0.0), "");
    set.DeclareCategory(new StringValue("1"), "");
    // Minus zero equals the zero already declared, so it counts as a duplicate. NaN is refused
    // too; as it equals nothing, an equality search could not find it again.
    EXPECT_FALSE(set.DeclareCategory(new NumericValue(-0.0), ""));
    EXPECT_FALSE(set.DeclareCategory(new NumericValue(std::nan("")), ""));
    // The number 1 is at position 0 and the text "1" at position 2, so the kinds are kept apart.
    // 1.0 + 1e-15 is a different double from 1.0 and is not found, so no tolerance is applied.
    const struct {
        const char* name;
        ScoreValue* value;
        int position;
    } rows[] = {
        {"number 1", new NumericValue(1.0), 0}, {"minus zero", new NumericValue(-0.0), 1},
        {"text 1", new StringValue("1"), 2},    {"number 2", new NumericValue(2.0), -1},
        {"text 2", new StringValue("2"), -1},   {"nearly 1", new NumericValue(1.0 + 1e-15), -1},
    };
    for (const auto& row : rows) {
        std::unique_ptr<ScoreValue> value(row.value);
        EXPECT_EQ(set.Find(*value), row.position) << row.name;
        EXPECT_EQ(set.Contains(*value), row.position >= 0) << row.name;
    }
}

} // namespace
