/*
 * Checks the mapping from category texts to integer codes and back. Codes count up from 0 in order
 * of entry, and a lookup that finds nothing gives -1 for a code or an empty text for a category.
 */
#include "core_interface/dictionary/CategoryEncoder.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CategoryEncoderTest, DenseCodesInOrderOfEntry) {
    CategoryEncoder encoder;
    EXPECT_EQ(encoder.AddCategory("red"), 0);
    EXPECT_EQ(encoder.AddCategory("green"), 1);
    // A repeated text returns its first code and uses up none, so the next new text gets 2.
    EXPECT_EQ(encoder.AddCategory("red"), 0);
    EXPECT_EQ(encoder.AddCategory("2"), 2);
    EXPECT_EQ(encoder.GetNumCategories(), 3);
    EXPECT_EQ(encoder.GetCategory(1), "green");
    EXPECT_EQ(encoder.GetCategory(3), "");
    EXPECT_EQ(encoder.GetCategory(-1), "");
}

TEST(CategoryEncoderTest, LooksUpTextsAndNumbers) {
    CategoryEncoder encoder;
    encoder.AddCategory("a");
    // Stored as "1.0", yet both the number 1 and the text "1" must find it, so comparing literal
    // texts would not be enough.
    encoder.AddCategory("1.0");
    encoder.AddCategory("-0");
    const struct {
        const char* name;
        ScoreValue* value;
        int code;
    } rows[] = {
        {"text", new StringValue("a"), 0},
        {"unknown text", new StringValue("b"), -1},
        {"number of a non-canonical text", new NumericValue(1.0), 1},
        {"canonical text of a number", new StringValue("1"), 1},
        {"zero", new NumericValue(0.0), 2},
        {"unknown number", new NumericValue(3.0), -1},
        {"system-missing", new NumericValue(NumericValue::GetSysmisValue()), -1},
    };
    for (const auto& row : rows) {
        // Takes over the row's raw pointer so that the value is freed.
        std::unique_ptr<ScoreValue> value(row.value);
        EXPECT_EQ(encoder.GetIndex(value.get()), row.code) << row.name;
    }
    // The cast selects the overload for values over the one for strings.
    EXPECT_EQ(encoder.GetIndex(static_cast<const ScoreValue*>(nullptr)), -1);
    EXPECT_EQ(encoder.GetIndex(std::string("a")), 0);
}

} // namespace
