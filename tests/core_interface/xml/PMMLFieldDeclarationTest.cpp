/*
 * Checks how the text of optype and dataType is mapped to the enums of ScoreDictVar and
 * DateTimeValue, and how a Value element changes a variable. The two mappings return an optional
 * that is empty for unknown text, while ReadValue works directly on the variable it is given.
 */
#include "core_interface/xml/PMMLFieldDeclaration.h"

#include "XmlTestDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(PMMLFieldDeclarationTest, MapsOptypes) {
    // No document is parsed in this test, so Xerces is started here before its strings are
    // handled.
    XmlTestDocument::InitialiseXerces();
    EXPECT_EQ(PMMLFieldDeclaration::MeasureLevelOf(u"continuous"), ScoreDictVar::ML_CONTINUOUS);
    EXPECT_EQ(PMMLFieldDeclaration::MeasureLevelOf(u"categorical"), ScoreDictVar::ML_NOMINAL);
    EXPECT_EQ(PMMLFieldDeclaration::MeasureLevelOf(u"ordinal"), ScoreDictVar::ML_ORDINAL);
    // Matching is exact: case counts, and nominal is refused although categorical maps to
    // ML_NOMINAL.
    for (const char16_t* unknown : {u"Continuous", u"nominal", u""})
        EXPECT_FALSE(PMMLFieldDeclaration::MeasureLevelOf(unknown).has_value());
    EXPECT_FALSE(PMMLFieldDeclaration::MeasureLevelOf(nullptr).has_value());
}

TEST(PMMLFieldDeclarationTest, MapsDataTypes) {
    const struct {
        const char* dataType;
        ScoreDictVar::VarType type;
        DateTimeValue::DateTimeType dateTime;
    } rows[] = {
        {"string", ScoreDictVar::VAR_STRING, DateTimeValue::DT_NONE},
        {"boolean", ScoreDictVar::VAR_STRING, DateTimeValue::DT_NONE},
        {"integer", ScoreDictVar::VAR_NUMERIC, DateTimeValue::DT_NONE},
        {"float", ScoreDictVar::VAR_NUMERIC, DateTimeValue::DT_NONE},
        {"double", ScoreDictVar::VAR_NUMERIC, DateTimeValue::DT_NONE},
        {"date", ScoreDictVar::VAR_DATETIME, DateTimeValue::DT_DATE},
        {"dateTime", ScoreDictVar::VAR_DATETIME, DateTimeValue::DT_DATETIME},
        {"dateDaysSince[1960]", ScoreDictVar::VAR_DATETIME, DateTimeValue::DT_DATE_DAYS_SINCE_1960},
    };
    for (const auto& row : rows) {
        const auto kind = PMMLFieldDeclaration::FieldKindOf(row.dataType);
        // kind is dereferenced next, so an empty one must end the test here.
        ASSERT_TRUE(kind.has_value()) << row.dataType;
        EXPECT_EQ(kind->type, row.type) << row.dataType;
        EXPECT_EQ(kind->dateTimeType, row.dateTime) << row.dataType;
    }
    // The year belongs to the name: 1960 is known, 1961 is not.
    for (const char* unknown : {"real", "Double", "", "dateDaysSince[1961]"})
        EXPECT_FALSE(PMMLFieldDeclaration::FieldKindOf(unknown).has_value()) << unknown;
}

TEST(PMMLFieldDeclarationTest, ValidValuesOfAContinuousFieldAddNoCategories) {
    const XmlTestDocument doc = XmlTestDocument::FromText("<Value value='3'/>");
    ScoreDictVar continuous("c", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    // The value is accepted, yet the field keeps no category set; the same element adds one
    // category to the nominal field below.
    EXPECT_TRUE(PMMLFieldDeclaration::ReadValue(doc.Root(), continuous));
    EXPECT_EQ(continuous.GetCategorySet(), nullptr);
    ScoreDictVar categorical("k", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
    EXPECT_TRUE(PMMLFieldDeclaration::ReadValue(doc.Root(), categorical));
    EXPECT_EQ(categorical.GetNumCategories(), 1);
}

} // namespace
