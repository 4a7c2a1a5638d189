/*
 * Checks how an expression element is turned into an expression object. The reader looks up field
 * names in two dictionaries, the data dictionary before the derived fields, and chooses the kind
 * of expression by the element's local name. A kind it does not know is refused with its name and
 * line.
 */
#include "core_interface/xml/ExpressionReader.h"

#include "CatchRefusal.h"
#include "XmlTestDocument.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/transformations/FieldRefExpression.h"

#include <gtest/gtest.h>

namespace {

TEST(ExpressionReaderTest, ResolvesNamesInTheDataDictionaryFirst) {
    BaseDictionary data;
    BaseDictionary derived;
    // The name x is put into both dictionaries, y only into the derived one. So x shows which
    // dictionary goes first, and y that the search carries on to the second.
    data.AddVar("x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    derived.AddVar("x",
                   new TransformVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    derived.AddVar("y",
                   new TransformVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    const TransformVar field("d", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    const ExpressionReader reader(&data, &derived);
    const struct {
        const char* name;
        const ScoreDictVar* expected;
    } rows[] = {{"x", data.GetVar("x")}, {"y", derived.GetVar("y")}};
    for (const auto& row : rows) {
        const XmlTestDocument doc =
            XmlTestDocument::FromText(std::string("<FieldRef field='") + row.name + "'/>");
        const auto expression = reader.Read(doc.Root(), field);
        const auto* ref = dynamic_cast<const FieldRefExpression*>(expression.get());
        ASSERT_NE(ref, nullptr) << row.name;
        // Compares pointers and not names, since both fields called x would pass a comparison by
        // name.
        EXPECT_EQ(ref->GetField(), row.expected) << row.name;
    }
}

TEST(ExpressionReaderTest, RefusesEveryOtherExpressionKindByName) {
    const TransformVar field("d", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    // Neither dictionary is given, as an unknown kind has to be refused before any field is looked
    // up.
    const ExpressionReader reader(nullptr, nullptr);
    // The last two differ from known names in case only, so names are matched exactly.
    for (const char* kind : {"TextIndex", "Aggregate", "Lag", "fieldref", "apply"}) {
        const XmlTestDocument doc =
            XmlTestDocument::FromText(std::string("<p:") + kind + " xmlns:p='urn:x'/>");
        const auto error = CatchRefusal([&] { reader.Read(doc.Root(), field); });
        ASSERT_TRUE(error) << kind;
        EXPECT_EQ(error->GetErrorCode(), ScoreContext::ErrorFormater::ERR_UNKNOWN_EXPRESSION);
        // The prefix p: is gone from the reported name, and the line follows it in the same
        // parameter.
        EXPECT_EQ(error->GetParameters()[0], std::string(kind) + " (line 1)");
    }
}

} // namespace
