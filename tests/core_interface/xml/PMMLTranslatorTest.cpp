/*
 * Exercises a PMML translator on number arrays, category encoders and the stored PMML version. The
 * array cases are tables: each row's XML is parsed, its root element goes to VerifyDoubleArray
 * with a count, and the outcome is compared with the expected numbers or with the code and message
 * of the caught refusal. The encoder cases call SetupCatEncoder on fields built in place, then
 * look up codes by category name.
 */
#include "core_interface/xml/PMMLTranslator.h"

#include "CatchRefusal.h"
#include "TestTranslators.h"
#include "XmlTestDocument.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Errors = ScoreContext::ErrorFormater;

// The n attribute may be absent, tabs, newlines and runs of spaces all separate numbers, and an
// empty element with count 0 gives an empty vector.
TEST(PMMLTranslatorTest, VerifyDoubleArrayReadsExactlyTheCountAskedFor) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* array;
        int count;
        std::vector<double> numbers;
    } rows[] = {
        {"<Array n='2' type='real'>.666666666667 0</Array>", 2, {0.666666666667, 0.0}},
        {"<Array type='real'>\n\t-.5   1e2\n 3 </Array>", 3, {-0.5, 100.0, 3.0}},
        {"<Array n='1' type='real'>-INF</Array>", 1, {-inf}},
        {"<Array n='0' type='real'/>", 0, {}},
    };
    TestPMMLTranslator translator;
    for (const auto& row : rows) {
        const XmlTestDocument doc = XmlTestDocument::FromText(row.array);
        EXPECT_EQ(translator.VerifyDoubleArray(doc.Root(), row.count), row.numbers) << row.array;
    }
}

TEST(PMMLTranslatorTest, VerifyDoubleArrayRefusesOtherLengthsAndTexts) {
    const struct {
        const char* array;
        int count;
        long code;
        const char* message;
    } rows[] = {
        {"<Array n='3'>1 2</Array>", 3, Errors::ERR_ARRAY_LENGTH,
         "Array (line 1) holds 2 numbers where 3 are expected."},
        {"<Array>1 2 3</Array>", 2, Errors::ERR_ARRAY_LENGTH,
         "Array (line 1) holds 3 numbers where 2 are expected."},
        {"<Array>1</Array>", -1, Errors::ERR_ARRAY_LENGTH,
         "Array (line 1) holds 1 numbers where -1 are expected."},
        {"<Array>\n1 two</Array>", 2, Errors::ERR_NOT_A_NUMBER,
         "Text 'two' of Array (line 1) is not a number."},
        {"<Array>\"1\" 2</Array>", 2, Errors::ERR_NOT_A_NUMBER,
         "Text '\"1\"' of Array (line 1) is not a number."},
    };
    TestPMMLTranslator translator;
    for (const auto& row : rows) {
        const XmlTestDocument doc = XmlTestDocument::FromText(row.array);
        const auto error =
            CatchRefusal([&] { translator.VerifyDoubleArray(doc.Root(), row.count); });
        // Stops the test before the dereferences below when nothing was refused.
        ASSERT_TRUE(error) << row.array;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.array;
        EXPECT_EQ(error->GetMessage(), row.message) << row.array;
    }
}

TEST(PMMLTranslatorTest, SetupCatEncoderCodesCategoriesInOrderAndKeepsCodesGiven) {
    ScoreDictVar colour("colour", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    colour.DeclareCategory(new StringValue("red"), "");
    colour.DeclareCategory(new StringValue("blue"), "");
    PMMLTranslator::SetupCatEncoder(&colour);
    ASSERT_NE(colour.GetCategoryEncoder(), nullptr);
    EXPECT_EQ(colour.GetCategoryEncoder()->GetIndex("red"), 0);
    EXPECT_EQ(colour.GetCategoryEncoder()->GetIndex("blue"), 1);
    const CategoryEncoder* first = colour.GetCategoryEncoder();
    // A second call must be harmless: the same encoder object stays, still with two categories.
    PMMLTranslator::SetupCatEncoder(&colour);
    EXPECT_EQ(colour.GetCategoryEncoder(), first);
    EXPECT_EQ(colour.GetCategoryEncoder()->GetNumCategories(), 2);

    // A field whose categories the model declares gets an empty encoder
    // that the readers fill.
    ScoreDictVar region("region", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_ORDINAL);
    PMMLTranslator::SetupCatEncoder(&region);
    ASSERT_NE(region.GetCategoryEncoder(), nullptr);
    EXPECT_EQ(region.GetCategoryEncoder()->GetNumCategories(), 0);
    EXPECT_EQ(region.GetCategoryEncoder()->AddCategory("north"), 0);
    // The encoder already gave north code 0, so the next call must keep that and give south 1.
    region.AddCategory(new StringValue("north"), "");
    region.AddCategory(new StringValue("south"), "");
    PMMLTranslator::SetupCatEncoder(&region);
    EXPECT_EQ(region.GetCategoryEncoder()->GetIndex("north"), 0);
    EXPECT_EQ(region.GetCategoryEncoder()->GetIndex("south"), 1);

    // A continuous field has no categories to code, so it stays without an encoder.
    ScoreDictVar age("age", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    PMMLTranslator::SetupCatEncoder(&age);
    EXPECT_EQ(age.GetCategoryEncoder(), nullptr);
    // Nothing to assert: the null field passes if the call returns.
    PMMLTranslator::SetupCatEncoder(nullptr);
}

TEST(PMMLTranslatorTest, KeepsTheVersionOfTheParse) {
    TestPMMLTranslator translator;
    EXPECT_EQ(translator.GetPMMLVersion(), 0.0);
    translator.SetPMMLVersion(4.3);
    EXPECT_EQ(translator.GetPMMLVersion(), 4.3);
}

} // namespace
