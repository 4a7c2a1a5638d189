/*
 * Checks how the dictionary element of a karst-ml document becomes a ScoreDictionary: the level
 * and storage type of its variables, their categories, and the values and ranges that count as
 * missing. The first test reads a fixture, the others build small documents in place. What is read
 * is judged mostly by its effect, through usable, which asks a variable about a number in the way
 * scoring would. Faulty documents must be refused with a code and a message naming the element and
 * its line.
 */
#include "core_interface/xml/KarstTranslator.h"

#include "CatchRefusal.h"
#include "TestTranslators.h"
#include "XmlTestDocument.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Errors = ScoreContext::ErrorFormater;

// The caller owns the dictionary. The translator is gone once this returns, so the dictionary has
// to work without it.
std::unique_ptr<ScoreDictionary> parse(const XmlTestDocument& doc) {
    TestKarstTranslator translator;
    return std::unique_ptr<ScoreDictionary>(translator.ParseDictionary(doc.Element("dictionary")));
}

// Whether scoring takes x as a present value of var.
bool usable(const ScoreDictVar& var, double x) {
    // Both questions are needed: a number may be ruled out because it is declared missing or
    // because it is not valid for the variable, and scoring can use it in neither case.
    const NumericValue value(x);
    return !var.IsMissingValue(&value) && var.IsValidValue(&value);
}

TEST(KarstTranslatorTest, ReadsVariablesWithLevelsTypesCategoriesAndMissingValues) {
    const auto dictionary = parse(XmlTestDocument::FromFixture("karst_translator.xml"));
    ASSERT_EQ(dictionary->GetNumVars(), 5);

    const ScoreDictVar* age = dictionary->GetVar("age");
    EXPECT_EQ(age->GetMeasureLevel(), ScoreDictVar::ML_CONTINUOUS);
    EXPECT_EQ(age->GetType(), ScoreDictVar::VAR_NUMERIC);
    const double inf = std::numeric_limits<double>::infinity();
    // -1 is a single missing value in the middle of usable numbers. Everything tried from -100
    // downwards and from 900 upwards is missing too, infinities included, while -99.5 and 899.9
    // just inside remain usable.
    const struct {
        double x;
        bool usable;
    } ages[] = {{-1, false}, {-100, false}, {-1e300, false}, {-inf, false}, {-99.5, true},
                {0, true},   {899.9, true}, {900, false},    {1e6, false},  {inf, false}};
    for (const auto& row : ages)
        EXPECT_EQ(usable(*age, row.x), row.usable) << row.x;

    const ScoreDictVar* colour = dictionary->GetVar("colour");
    EXPECT_EQ(colour->GetMeasureLevel(), ScoreDictVar::ML_NOMINAL);
    EXPECT_EQ(colour->GetType(), ScoreDictVar::VAR_STRING);
    ASSERT_EQ(colour->GetNumCategories(), 2);
    // The categories come from the document and were not collected from data, which the state
    // records.
    EXPECT_EQ(colour->GetCategorySet()->GetState(), CategorySet::STATE_DECLARED);
    EXPECT_EQ(colour->GetCategorySet()->GetCategories()[0].GetLabel(), "Red");
    // A single blank is a missing value of this variable, so the reader must not trim it away.
    const StringValue blank(" ");
    EXPECT_TRUE(colour->IsMissingValue(&blank));

    const ScoreDictVar* grade = dictionary->GetVar("grade");
    EXPECT_EQ(grade->GetMeasureLevel(), ScoreDictVar::ML_ORDINAL);
    EXPECT_EQ(grade->GetNumCategories(), 2);

    // UNKNOWN is continuous; its category only labels a value. Its missing
    // ranges overlap.
    const ScoreDictVar* score = dictionary->GetVar("score");
    EXPECT_EQ(score->GetMeasureLevel(), ScoreDictVar::ML_CONTINUOUS);
    // No category set is made, or the labelled value would look like the only one allowed and
    // other numbers would be refused.
    EXPECT_EQ(score->GetCategorySet(), nullptr);
    // The numbers from 10 to 25 are covered by overlapping ranges, with 17 inside. Both ends
    // belong to the missing part: 10 and 25 are out, 9.99 and 25.01 are in.
    const struct {
        double x;
        bool usable;
    } scores[] = {{0, false},  {0.5, true}, {9.99, true},  {10, false},
                  {17, false}, {25, false}, {25.01, true}, {99, true}};
    for (const auto& row : scores)
        EXPECT_EQ(usable(*score, row.x), row.usable) << row.x;

    EXPECT_TRUE(dictionary->GetVar("region")->UsesDeclaredCategories());
}

TEST(KarstTranslatorTest, RangesCoveringEveryNumberLeaveNoneUsable) {
    // LOWEST and HIGHEST leave a range open at that end. The two ranges meet at 0 and together
    // cover all numbers. The dictionary is still accepted, and the variable just has no usable
    // value.
    const auto dictionary = parse(XmlTestDocument::FromText(
        "<karst-ml><dictionary><variable name='x' measurement-level='CONTINUOUS' "
        "storage-type='NUMERIC'><missing-values><range low='LOWEST' high='0'/>"
        "<range low='0' high='HIGHEST'/></missing-values></variable></dictionary></karst-ml>"));
    const ScoreDictVar* x = dictionary->GetVar("x");
    for (const double value : {-5.0, 0.0, 5.0})
        EXPECT_FALSE(usable(*x, value)) << value;
}

TEST(KarstTranslatorTest, RefusesDocumentsThatBreakTheFormatNamingTheFault) {
    const struct {
        const char* name;
        const char* variables;
        long code;
        const char* message;
    } rows[] = {
        {"foreign element", "<field name='a'/>", 260153,
         "Unexpected 'field' for variable in dictionary (line 3)."},
        {"no name", "<variable measurement-level='NOMINAL' storage-type='STRING'/>",
         Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'name' of element variable (line 3) is missing."},
        {"empty name", "<variable name='' measurement-level='NOMINAL' storage-type='STRING'/>",
         Errors::ERR_FIELD_WITHOUT_NAME, "A variable in dictionary (line 3) has no name."},
        {"twice",
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'/>\n"
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'/>",
         Errors::ERR_DUPLICATE_FIELD, "Field 'a' is declared twice in dictionary (line 4)."},
        {"unknown level", "<variable name='a' measurement-level='SCALE' storage-type='STRING'/>",
         Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
         "Unknown value 'SCALE' of attribute measurement-level of variable (line 3)."},
        {"no level", "<variable name='a' storage-type='STRING'/>", Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'measurement-level' of element variable (line 3) is missing."},
        {"unknown storage", "<variable name='a' measurement-level='NOMINAL' storage-type='DATE'/>",
         Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
         "Unknown value 'DATE' of attribute storage-type of variable (line 3)."},
        {"foreign child",
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'>\n<format/>"
         "</variable>",
         260153, "Unexpected 'format' for missing-values or categories in variable (line 4)."},
        {"category not a number",
         "<variable name='a' measurement-level='NOMINAL' storage-type='NUMERIC'><categories>\n"
         "<category value='one'/></categories></variable>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'one' of value of category in variable 'a' (line 4) is not a number."},
        {"category without value",
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'><categories>\n"
         "<category label='x'/></categories></variable>",
         Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'value' of element category (line 4) is missing."},
        {"missing value not a number",
         "<variable name='a' measurement-level='CONTINUOUS' storage-type='NUMERIC'>"
         "<missing-values>\n<value value='n/a'/></missing-values></variable>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'n/a' of value of value in variable 'a' (line 4) is not a number."},
        {"range bound not a number",
         "<variable name='a' measurement-level='CONTINUOUS' storage-type='NUMERIC'>"
         "<missing-values>\n<range low='LOW' high='0'/></missing-values></variable>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'LOW' of low of range in variable 'a' (line 4) is not a number."},
        {"range bound NaN",
         "<variable name='a' measurement-level='CONTINUOUS' storage-type='NUMERIC'>"
         "<missing-values>\n<range low='0' high='NaN'/></missing-values></variable>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'NaN' of high of range in variable 'a' (line 4) is not a number."},
        {"range without high",
         "<variable name='a' measurement-level='CONTINUOUS' storage-type='NUMERIC'>"
         "<missing-values>\n<range low='0'/></missing-values></variable>",
         Errors::ERR_MISSING_ATTRIBUTE, "Attribute 'high' of element range (line 4) is missing."},
        {"range of a string",
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'>"
         "<missing-values>\n<range low='0' high='1'/></missing-values></variable>",
         260153, "Unexpected 'range' for value in missing-values (line 4)."},
        {"foreign missing value",
         "<variable name='a' measurement-level='CONTINUOUS' storage-type='NUMERIC'>"
         "<missing-values>\n<values/></missing-values></variable>",
         260153, "Unexpected 'values' for value or range in missing-values (line 4)."},
        {"foreign category",
         "<variable name='a' measurement-level='NOMINAL' storage-type='STRING'><categories>\n"
         "<value value='x'/></categories></variable>",
         260153, "Unexpected 'value' for category in categories (line 4)."},
    };
    for (const auto& row : rows) {
        // Two lines go in front of the row's text, which is where the line numbers in the messages
        // come from. Adding or removing one here would shift them all.
        const XmlTestDocument doc =
            XmlTestDocument::FromText(std::string("<karst-ml version='2.1'>\n<dictionary>\n") +
                                      row.variables + "\n</dictionary></karst-ml>");
        // The result of parse is dropped, as only the refusal matters. If nothing is raised, the
        // next check stops the test and names the row.
        const auto error = CatchRefusal([&] { parse(doc); });
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name;
        // The whole message is compared, so a change of wording in the formatter has to be carried
        // over to the table.
        EXPECT_EQ(error->GetMessage(), row.message) << row.name;
    }
}

} // namespace
