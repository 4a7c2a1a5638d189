#include "plugin/OrdinalSettingsReader.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/values/StringValue.h"
#include "families/OGZLRModel.h"
#include "families/ORModel.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

using namespace reader_test;
using MCQuillon_931::CumulLinkFunction;
using MCQuillon_931::OGZLRModel;
using MCQuillon_931::ORModel;

namespace {

constexpr const char* kModelElement =
    R"(<GeneralRegressionModel modelType="ordinalMultinomial" functionName="classification")";
constexpr const char* kFirstChild = "    <MiningSchema>";

// The ordinal multinomial fixture with attributes added to the model
// element.
std::string OrdinalDocument(const std::string& attributes) {
    return Edited(Fixture("ordinal_settings.pmml"),
                  {{kModelElement, std::string(kModelElement) + " " + attributes}});
}

// The ordinal generalized linear form of the fixture, with attributes and
// leading extensions.
std::string GeneralizedDocument(const std::string& attributes, const std::string& extensions) {
    return Edited(
        Fixture("ordinal_settings.pmml"),
        {{kModelElement, std::string(kModelElement) + R"( algorithmName="glm" )" + attributes},
         {kFirstChild, extensions + "\n" + kFirstChild}});
}

struct Expected {
    CumulLinkFunction link;
    std::optional<double> offsetValue = std::nullopt;
    const char* offsetVariable = nullptr;
};

template <class Model> void ExpectSettings(const std::string& document, const Expected& expected) {
    ParseOutcome outcome = Parse(document);
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const auto* model = dynamic_cast<const Model*>(outcome.model.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetLinkFunction(), expected.link);
    if (expected.offsetValue) {
        EXPECT_EQ(model->GetOffsetValue(), *expected.offsetValue);
    }
    if (expected.offsetVariable == nullptr) {
        EXPECT_EQ(model->GetOffsetVar(), nullptr);
        return;
    }
    ASSERT_NE(model->GetOffsetVar(), nullptr) << expected.offsetVariable;
    EXPECT_EQ(model->GetOffsetVar()->GetName(), expected.offsetVariable);
}

struct RefusalRow {
    const char* name;
    std::string document;
    long code;
    std::vector<std::string> parameters;
};

void ExpectRefusals(const RefusalRow* begin, const RefusalRow* end) {
    for (const RefusalRow* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->name);
        ParseOutcome outcome = Parse(row->document);
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, row->code) << outcome.refusal->message;
        EXPECT_EQ(outcome.refusal->parameters, row->parameters) << outcome.refusal->message;
    }
}

} // namespace

TEST(OrdinalSettingsReaderTest, OrdinalModelReadsItsLinkAndOffsetAttributes) {
    const struct {
        const char* attributes;
        Expected expected;
    } rows[] = {
        {"", {MCQuillon_931::CUMUL_LOGIT}},
        {R"(cumulativeLink="logit")", {MCQuillon_931::CUMUL_LOGIT}},
        {R"(cumulativeLink="cauchit")", {MCQuillon_931::CUMUL_CAUCHIT}},
        {R"(cumulativeLink="cloglog")", {MCQuillon_931::CUMUL_CLOGLOG}},
        {R"(cumulativeLink="loglog")", {MCQuillon_931::CUMUL_NLOGLOG}},
        {R"(cumulativeLink="probit")", {MCQuillon_931::CUMUL_PROBIT}},
        // Outside the table: the default stays.
        {R"(cumulativeLink="Probit")", {MCQuillon_931::CUMUL_LOGIT}},
        {R"(cumulativeLink="cumulativeProbit")", {MCQuillon_931::CUMUL_LOGIT}},
        {R"(offsetValue="0.5")", {MCQuillon_931::CUMUL_LOGIT, 0.5}},
        {R"(offsetVariable="o")", {MCQuillon_931::CUMUL_LOGIT, std::nullopt, "o"}},
        // Not an input field: the ordinal multinomial model does not ask.
        {R"(offsetVariable="free")", {MCQuillon_931::CUMUL_LOGIT, std::nullopt, "free"}},
        // Extensions are not its settings.
        {R"(cumulativeLink="probit"><Extension name="link" value="cumulativeLogit"/)",
         {MCQuillon_931::CUMUL_PROBIT}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attributes);
        ExpectSettings<ORModel>(OrdinalDocument(row.attributes), row.expected);
    }
}

TEST(OrdinalSettingsReaderTest, OrdinalModelRefusesFaultyOffsets) {
    const RefusalRow rows[] = {
        {"offset variable in no dictionary",
         OrdinalDocument(R"(offsetVariable="nowhere")"),
         260125,
         {"nowhere", "DataDictionary", "TransformationDictionary"}},
        {"categorical offset variable",
         OrdinalDocument(R"(offsetVariable="colour")"),
         260179,
         {"categorical", "optype", "colour", "continuous"}},
        {"a second offset",
         OrdinalDocument(R"(offsetValue="0.5" offsetVariable="o")"),
         260223,
         {"offsetVariable", "o"}},
        {"offset value that is no number",
         OrdinalDocument(R"(offsetValue="abc")"),
         260403,
         {"abc", "offsetValue"}},
    };
    ExpectRefusals(std::begin(rows), std::end(rows));
}

TEST(OrdinalSettingsReaderTest, GeneralizedModelReadsExtensionsAndAttributes) {
    const struct {
        const char* name;
        const char* attributes;
        const char* extensions;
        Expected expected;
    } rows[] = {
        {"defaults", "", "", {MCQuillon_931::CUMUL_LOGIT}},
        {"link extension: logit",
         "",
         R"(<Extension name="link" value="cumulativeLogit"/>)",
         {MCQuillon_931::CUMUL_LOGIT}},
        {"link extension: cauchit",
         "",
         R"(<Extension name="link" value="cumulativeCauchit"/>)",
         {MCQuillon_931::CUMUL_CAUCHIT}},
        {"link extension: cloglog",
         "",
         R"(<Extension name="link" value="cumulativeCLogLog"/>)",
         {MCQuillon_931::CUMUL_CLOGLOG}},
        {"link extension: negative log-log",
         "",
         R"(<Extension name="link" value="cumulativeNLogLog"/>)",
         {MCQuillon_931::CUMUL_NLOGLOG}},
        {"link extension: probit",
         "",
         R"(<Extension name="link" value="cumulativeProbit"/>)",
         {MCQuillon_931::CUMUL_PROBIT}},
        {"link attribute: loglog",
         R"(cumulativeLink="loglog")",
         "",
         {MCQuillon_931::CUMUL_NLOGLOG}},
        {"link attribute after the extension",
         R"(cumulativeLink="probit")",
         R"(<Extension name="link" value="cumulativeCauchit"/>)",
         {MCQuillon_931::CUMUL_PROBIT}},
        {"distribution both ways",
         R"(distribution="multinomial")",
         R"(<Extension name="distribution" value="multinomial"/>)",
         {MCQuillon_931::CUMUL_LOGIT}},
        {"offset value extension",
         "",
         R"(<Extension name="offsetValue" value="-1.5"/>)",
         {MCQuillon_931::CUMUL_LOGIT, -1.5}},
        {"offset value attribute", R"(offsetValue="2")", "", {MCQuillon_931::CUMUL_LOGIT, 2.0}},
        {"offset variable extension",
         "",
         R"(<Extension name="offsetVariable" value="o"/>)",
         {MCQuillon_931::CUMUL_LOGIT, std::nullopt, "o"}},
        // The attribute gives the variable its offset role first.
        {"offset variable attribute outside the mining schema",
         R"(offsetVariable="free")",
         "",
         {MCQuillon_931::CUMUL_LOGIT, std::nullopt, "free"}},
        {"trials value, link parameter and unknown names are ignored",
         R"(trialsValue="3" linkParameter="2")",
         R"(<Extension name="trialsValue" value="3"/><Extension name="linkParameter" value="2"/>)"
         R"(<Extension name="lambda" value="1"/>)",
         {MCQuillon_931::CUMUL_LOGIT}},
        {"an extension after the first other child is not read",
         "",
         R"(<Extension name="modelDF" value="3"/><Output/>)"
         R"(<Extension name="link" value="cumulativeProbit"/>)",
         {MCQuillon_931::CUMUL_LOGIT}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectSettings<OGZLRModel>(GeneralizedDocument(row.attributes, row.extensions),
                                   row.expected);
    }
}

TEST(OrdinalSettingsReaderTest, GeneralizedModelRefusesFaultySettings) {
    const RefusalRow rows[] = {
        {"link extension outside its table",
         GeneralizedDocument("", R"(<Extension name="link" value="logit"/>)"),
         260153,
         {"logit", "value", "link"}},
        {"link attribute outside its table",
         GeneralizedDocument(R"(cumulativeLink="cumulativeLogit")", ""),
         260153,
         {"cumulativeLogit", "value", "cumulativeLink"}},
        {"distribution extension outside its table",
         GeneralizedDocument("", R"(<Extension name="distribution" value="poisson"/>)"),
         260153,
         {"poisson", "value", "distribution"}},
        {"distribution attribute outside its table",
         GeneralizedDocument(R"(distribution="normal")", ""),
         260153,
         {"normal", "value", "distribution"}},
        {"trials variable extension",
         GeneralizedDocument("", R"(<Extension name="trialsVariable" value="o"/>)"),
         260223,
         {"trialsVariable", "o"}},
        {"trials variable attribute",
         GeneralizedDocument(R"(trialsVariable="x")", ""),
         260223,
         {"trialsVariable", "x"}},
        {"trials variable outside the mining schema",
         GeneralizedDocument("", R"(<Extension name="trialsVariable" value="free"/>)"),
         260161,
         {"free"}},
        {"offset variable extension outside the mining schema",
         GeneralizedDocument("", R"(<Extension name="offsetVariable" value="free"/>)"),
         260161,
         {"free"}},
        {"offset variable in no dictionary",
         GeneralizedDocument(R"(offsetVariable="nowhere")", ""),
         260125,
         {"nowhere", "DataDictionary", "TransformationDictionary"}},
        {"offset variable as extension and attribute",
         GeneralizedDocument(R"(offsetVariable="o")",
                             R"(<Extension name="offsetVariable" value="o"/>)"),
         260223,
         {"offsetVariable", "o"}},
        {"offset value after an offset variable",
         GeneralizedDocument(R"(offsetValue="0.5")",
                             R"(<Extension name="offsetVariable" value="o"/>)"),
         260225,
         {"0.5", "offsetValue"}},
        {"offset value extension that is no number",
         GeneralizedDocument("", R"(<Extension name="offsetValue" value="1x"/>)"),
         260403,
         {"1x", "offsetValue"}},
        {"two offset value extensions",
         GeneralizedDocument("", R"(<Extension name="offsetValue" value="1"/>)"
                                 R"(<Extension name="offsetValue" value="2"/>)"),
         260225,
         {"2", "offsetValue"}},
    };
    ExpectRefusals(std::begin(rows), std::end(rows));
}

// An offset variable from the transformations is computed for each case
// like a derived predictor, so its value reaches the linear predictor.
TEST(OrdinalSettingsReaderTest, DerivedOffsetVariableIsComputedForEachCase) {
    const std::string document =
        Edited(OrdinalDocument(R"(offsetVariable="shift")"),
               {{"    </MiningSchema>",
                 "    </MiningSchema><LocalTransformations><DerivedField name=\"shift\" "
                 "optype=\"continuous\" dataType=\"double\"><Constant>2</Constant>"
                 "</DerivedField></LocalTransformations>"}});
    ParseOutcome outcome = Parse(document);
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    ScoreModel& model = *outcome.model;
    BaseCaseRecord record(*model.GetDictionary());
    record.SetNumber(record.GetIndex("x"), 0.0);
    ScoreResult* raw = nullptr;
    ASSERT_TRUE(model.GetScore(&record, raw, false).IsOK());
    std::unique_ptr<ScoreResult> result(raw);
    // F(-1 + 2) for the first boundary.
    const StringValue low("low");
    EXPECT_DOUBLE_EQ(static_cast<const ScoreClsResult&>(*result).GetPercent(&low),
                     1.0 / (1.0 + std::exp(-1.0)));
}
