/*
 * Checks that a dictionary lists its fields in the order of adding, finds them by exact name, and
 * leaves its count unchanged when it refuses an entry. Each field is allocated for one AddVar
 * call, which takes it over whether or not the entry is accepted.
 */
#include "core_interface/dictionary/BaseDictionary.h"

#include <gtest/gtest.h>

namespace {

ScoreDictVar* field(const char* name) {
    return new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
}

TEST(BaseDictionaryTest, KeepsEntryOrderAndFindsByName) {
    BaseDictionary dictionary;
    EXPECT_EQ(dictionary.GetNumVars(), 0);
    ASSERT_TRUE(dictionary.AddVar("b", field("b")));
    ASSERT_TRUE(dictionary.AddVar("a", field("a")));
    EXPECT_EQ(dictionary.GetNumVars(), 2);
    ASSERT_EQ(dictionary.GetVars().size(), 2u);
    EXPECT_EQ(dictionary.GetVars()[0]->GetName(), "b");
    EXPECT_EQ(dictionary.GetVars()[1]->GetName(), "a");
    EXPECT_EQ(dictionary.GetVar("a"), dictionary.GetVars()[1]);
    EXPECT_EQ(dictionary.FindVar("b"), dictionary.GetVars()[0]);
    EXPECT_EQ(dictionary.GetVar("c"), nullptr);
    // Names are case-sensitive: "A" does not find the field "a".
    EXPECT_EQ(dictionary.FindVar("A"), nullptr);
}

TEST(BaseDictionaryTest, RefusesBadEntries) {
    BaseDictionary dictionary;
    dictionary.AddVar("a", field("a"));
    // Each refused field is deleted by the dictionary (checked under ASan).
    EXPECT_FALSE(dictionary.AddVar("a", field("a")));
    // An empty name and a null field are refused just like a duplicate name.
    EXPECT_FALSE(dictionary.AddVar("", field("")));
    EXPECT_FALSE(dictionary.AddVar("n", nullptr));
    EXPECT_EQ(dictionary.GetNumVars(), 1);
}

} // namespace
