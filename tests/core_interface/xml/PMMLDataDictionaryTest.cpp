/*
 * Turns DataDictionary elements into a ScoreDictionary and checks the fields, their valid and
 * missing values, and the refusals. The documents come from a fixture, from text built by wrapped,
 * or from a shared conformance set; parse hands their DataDictionary to a fresh translator and
 * owns the result. A strict read throws at a field it cannot declare, and CatchRefusal turns that
 * into an error whose code and message are compared. A lenient read drops such fields and keeps
 * the rest.
 */
#include "CatchRefusal.h"
#include "TestTranslators.h"
#include "XmlTestDocument.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "tests/support/ConformanceSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Errors = ScoreContext::ErrorFormater;

// The translator lives for this call alone while the dictionary goes on to the caller, so the
// dictionary must not depend on it. The unique_ptr takes over the raw pointer that ParseDictionary
// returns.
std::unique_ptr<ScoreDictionary> parse(const XmlTestDocument& doc, bool strict = true) {
    TestPMMLTranslator translator;
    return std::unique_ptr<ScoreDictionary>(
        translator.ParseDictionary(doc.Element("DataDictionary"), strict));
}

std::string wrapped(const std::string& fields, const std::string& prefix = "") {
    const std::string p = prefix.empty() ? "" : prefix + ":";
    return "<" + p + "PMML xmlns" + (prefix.empty() ? "" : ":" + prefix) +
           "='http://www.dmg.org/PMML-4_4' version='4.4'>\n<" + p + "DataDictionary>\n" + fields +
           "</" + p + "DataDictionary>\n</" + p + "PMML>";
}

TEST(PMMLDataDictionaryTest, ReadsFieldsWithTheirKindsValuesAndIntervals) {
    const auto dictionary = parse(XmlTestDocument::FromFixture("pmml_data_dictionary.pmml"));
    ASSERT_EQ(dictionary->GetNumVars(), 6);
    const char* names[] = {"age", "colour", "grade", "region", "visit", "member"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dictionary->GetVars()[i]->GetName(), names[i]);

    const ScoreDictVar* age = dictionary->GetVar("age");
    EXPECT_EQ(age->GetType(), ScoreDictVar::VAR_NUMERIC);
    EXPECT_EQ(age->GetMeasureLevel(), ScoreDictVar::ML_CONTINUOUS);
    EXPECT_EQ(age->GetCategorySet(), nullptr);
    const struct {
        double x;
        // Tells whether x lies in one of the field's intervals. The 999 row therefore holds true,
        // and the loop's extra condition turns its expected result into false.
        bool valid;
    } ages[] = {{0, true},   {50, true},  {120, false}, {150, false},
                {200, true}, {1e9, true}, {-5, false},  {999, true}};
    for (const auto& row : ages) {
        const NumericValue x(row.x);
        // 999 lies in [200, inf) but its Value is marked invalid.
        EXPECT_EQ(age->IsValidValue(&x), row.valid && row.x != 999) << row.x;
    }
    // -1 is a declared missing value, a different thing from -5 above, which is merely not valid.
    const NumericValue minusOne(-1);
    EXPECT_TRUE(age->IsMissingValue(&minusOne));

    const ScoreDictVar* colour = dictionary->GetVar("colour");
    EXPECT_EQ(colour->GetType(), ScoreDictVar::VAR_STRING);
    EXPECT_EQ(colour->GetMeasureLevel(), ScoreDictVar::ML_NOMINAL);
    ASSERT_NE(colour->GetCategorySet(), nullptr);
    EXPECT_EQ(colour->GetCategorySet()->GetState(), CategorySet::STATE_DECLARED);
    ASSERT_EQ(colour->GetNumCategories(), 2);
    EXPECT_EQ(colour->GetCategorySet()->GetCategories()[0].GetString(), "red");
    EXPECT_EQ(colour->GetCategorySet()->GetCategories()[0].GetLabel(), "Red");
    EXPECT_EQ(colour->GetCategorySet()->GetCategories()[1].GetString(), "blue");
    // Missing and not valid are separate answers: the question mark is declared missing, while
    // green is in no category and so not valid.
    const StringValue question("?"), green("green");
    EXPECT_TRUE(colour->IsMissingValue(&question));
    EXPECT_FALSE(colour->IsValidValue(&green));
    EXPECT_FALSE(colour->UsesDeclaredCategories());

    const ScoreDictVar* grade = dictionary->GetVar("grade");
    EXPECT_EQ(grade->GetMeasureLevel(), ScoreDictVar::ML_ORDINAL);
    EXPECT_EQ(grade->GetType(), ScoreDictVar::VAR_NUMERIC);
    ASSERT_EQ(grade->GetNumCategories(), 3);
    // Ordinal categories of a numeric field are matched as numbers: 2 is one of the three, 4 is
    // not.
    const NumericValue two(2), four(4);
    EXPECT_TRUE(grade->IsValidValue(&two));
    EXPECT_FALSE(grade->IsValidValue(&four));

    const ScoreDictVar* region = dictionary->GetVar("region");
    // No category set exists here and UsesDeclaredCategories is true, the reverse of colour, which
    // has its own list and gives false.
    EXPECT_EQ(region->GetCategorySet(), nullptr);
    EXPECT_TRUE(region->UsesDeclaredCategories());

    const ScoreDictVar* visit = dictionary->GetVar("visit");
    EXPECT_EQ(visit->GetType(), ScoreDictVar::VAR_DATETIME);
    EXPECT_EQ(visit->GetDateTimeType(), DateTimeValue::DT_DATE);

    const ScoreDictVar* member = dictionary->GetVar("member");
    EXPECT_EQ(member->GetType(), ScoreDictVar::VAR_STRING);
    EXPECT_EQ(member->GetNumCategories(), 2);
}

// The qualified tag names differ from the plain ones, p:DataField for DataField, so elements must
// be looked up without regard to the prefix. Value and Interval inside the fields carry the prefix
// as well and are checked too.
TEST(PMMLDataDictionaryTest, APrefixChangesNothing) {
    const std::string fields =
        "<p:DataField name='a' optype='categorical' dataType='string'><p:Value value='x'/>"
        "</p:DataField>\n<p:DataField name='b' optype='continuous' dataType='double'>"
        "<p:Interval closure='openOpen' leftMargin='0' rightMargin='1'/></p:DataField>\n";
    const auto dictionary = parse(XmlTestDocument::FromText(wrapped(fields, "p")));
    ASSERT_EQ(dictionary->GetNumVars(), 2);
    EXPECT_EQ(dictionary->GetVar("a")->GetNumCategories(), 1);
    ASSERT_EQ(dictionary->GetVar("b")->GetIntervals().size(), 1u);
    EXPECT_EQ(dictionary->GetVar("b")->GetIntervals()[0].closure, ScoreDictVar::OPEN_OPEN);
}

TEST(PMMLDataDictionaryTest, RefusesBrokenFieldsNamingThem) {
    const struct {
        const char* name;
        const char* fields;
        long code;
        const char* message;
    } rows[] = {
        {"no name", "<DataField optype='continuous' dataType='double'/>\n",
         Errors::ERR_FIELD_WITHOUT_NAME, "A DataField in DataDictionary (line 3) has no name."},
        {"empty name", "<DataField name='' optype='continuous' dataType='double'/>\n",
         Errors::ERR_FIELD_WITHOUT_NAME, "A DataField in DataDictionary (line 3) has no name."},
        {"duplicate",
         "<DataField name='a' optype='continuous' dataType='double'/>\n"
         "<DataField name='a' optype='categorical' dataType='string'/>\n",
         Errors::ERR_DUPLICATE_FIELD, "Field 'a' is declared twice in DataDictionary (line 4)."},
        {"unknown optype", "<DataField name='a' optype='nominal' dataType='double'/>\n",
         Errors::ERR_UNKNOWN_OPTYPE, "Unknown optype 'nominal' of field 'a' (line 3)."},
        {"no optype", "<DataField name='a' dataType='double'/>\n", Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'optype' of element DataField (line 3) is missing."},
        {"unknown dataType", "<DataField name='a' optype='continuous' dataType='real'/>\n",
         Errors::ERR_UNKNOWN_DATATYPE, "Unknown dataType 'real' of field 'a' (line 3)."},
        {"no dataType", "<DataField name='a' optype='continuous'/>\n",
         Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'dataType' of element DataField (line 3) is missing."},
        {"Value without value",
         "<DataField name='a' optype='categorical' dataType='string'>\n<Value/></DataField>\n",
         Errors::ERR_VALUE_WITHOUT_VALUE, "A Value (line 4) of field 'a' has no value attribute."},
        {"Value not a number",
         "<DataField name='a' optype='categorical' dataType='integer'>\n<Value value='one'/>"
         "</DataField>\n",
         Errors::ERR_NOT_A_NUMBER, "Text 'one' of Value of field 'a' (line 4) is not a number."},
        {"unknown property",
         "<DataField name='a' optype='categorical' dataType='string'>\n"
         "<Value value='x' property='valued'/></DataField>\n",
         Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
         "Unknown value 'valued' of attribute property of Value (line 4)."},
        {"margin not a number",
         "<DataField name='a' optype='continuous' dataType='double'>\n"
         "<Interval closure='openOpen' leftMargin='low'/></DataField>\n",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'low' of leftMargin of Interval in DataField 'a' (line 4) is not a number."},
        {"unknown closure",
         "<DataField name='a' optype='continuous' dataType='double'>\n"
         "<Interval closure='open' leftMargin='0'/></DataField>\n",
         Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
         "Unknown value 'open' of attribute closure of Interval (line 4)."},
        {"no closure",
         "<DataField name='a' optype='continuous' dataType='double'>\n"
         "<Interval leftMargin='0'/></DataField>\n",
         Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'closure' of element Interval (line 4) is missing."},
    };
    for (const auto& row : rows) {
        // Built outside the lambda, so a failure to parse the XML is not mistaken for the refusal
        // under test.
        const XmlTestDocument doc = XmlTestDocument::FromText(wrapped(row.fields));
        const auto error = CatchRefusal([&] { parse(doc); });
        // Stops before error is dereferenced when nothing was thrown.
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name;
        EXPECT_EQ(error->GetMessage(), row.message) << row.name;
    }
}

TEST(PMMLDataDictionaryTest, ALenientReadSkipsFieldsItCannotDeclare) {
    const std::string fields =
        "<DataField optype='continuous' dataType='double'/>\n"
        "<DataField name='a' optype='continuous' dataType='double'/>\n"
        "<DataField name='a' optype='categorical' dataType='string'/>\n"
        "<DataField name='b' optype='nominal' dataType='double'/>\n"
        "<DataField name='c' optype='continuous' dataType='real'/>\n"
        "<DataField name='d' optype='categorical' dataType='string'><Value/></DataField>\n"
        "<DataField name='e' optype='categorical' dataType='string'/>\n";
    // Of the seven fields five are dropped: the nameless one, the second a, b for its optype, c
    // for its dataType, and d for its Value without a value. That leaves a and e.
    const auto dictionary = parse(XmlTestDocument::FromText(wrapped(fields)), false);
    ASSERT_EQ(dictionary->GetNumVars(), 2);
    // Continuous shows that the first a was kept and the later categorical one did not replace it.
    EXPECT_EQ(dictionary->GetVar("a")->GetMeasureLevel(), ScoreDictVar::ML_CONTINUOUS);
    EXPECT_NE(dictionary->GetVar("e"), nullptr);
}

TEST(PMMLDataDictionaryTest, ReadsTheDictionaryOfEveryPublishedDocument) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const std::filesystem::path cases = std::filesystem::path(QUILLON_SHARED_DIR) / "conformance";
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cases)) {
        const std::filesystem::path model = entry.path() / "model.pmml";
        // Entries of the set without a model.pmml are passed over and not counted.
        if (!std::filesystem::exists(model))
            continue;
        const XmlTestDocument doc = XmlTestDocument::FromFile(model.string());
        const auto declared =
            BaseTranslator::GetElementsByTagName(doc.Element("DataDictionary"), "DataField");
        // The read is strict, so a refused field throws and fails the test; the count then shows
        // that no DataField was dropped silently.
        EXPECT_EQ(parse(doc)->GetNumVars(), static_cast<int>(declared->getLength())) << model;
        ++documents;
    }
    // Without this the test would pass when the loop finds nothing to read.
    EXPECT_GT(documents, 0) << "no published documents under " << cases;
}

} // namespace
