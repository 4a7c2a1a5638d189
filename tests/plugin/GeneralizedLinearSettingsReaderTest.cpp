#include "plugin/GeneralizedLinearSettingsReader.h"

#include "families/GZLRModel.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace reader_test;
using MCQuillon_931::GZLRModel;

namespace {

constexpr const char* kModelAttributes = "functionName=\"regression\"";
constexpr const char* kFirstChild = "    <MiningSchema>";

// The fixture with attributes added to the model element and leading
// extensions before its first child.
std::string Document(const std::string& attributes, const std::string& extensions = "") {
    Edits edits = {{kModelAttributes, std::string(kModelAttributes) + " " + attributes}};
    if (!extensions.empty())
        edits.push_back({kFirstChild, extensions + "\n" + kFirstChild});
    return Edited(Fixture("generalized_linear_settings.pmml"), edits);
}

std::string Ext(const std::string& name, const std::string& value) {
    return "<Extension name=\"" + name + "\" value=\"" + value + "\"/>";
}

struct Settings {
    GZLRModel::LinkFunction link = GZLRModel::LinkIdentity;
    double k = 0.0;
    GZLRModel::DistType distribution = GZLRModel::DistNormal;
    std::string offsetVariable = "";
    double offsetValue = 0.0;
    std::string trialsVariable = "";
    int trialsValue = -1;
};

struct ReadRow {
    const char* name;
    std::string document;
    Settings expected;
};

void ExpectSettings(const GZLRModel& model, const Settings& expected) {
    EXPECT_EQ(model.GetLinkFunction(), expected.link);
    EXPECT_EQ(model.GetLinkParameter(), expected.k);
    EXPECT_EQ(model.GetDistType(), expected.distribution);
    EXPECT_EQ(model.GetOffsetVar() ? model.GetOffsetVar()->GetName() : "", expected.offsetVariable);
    EXPECT_EQ(model.GetOffsetValue(), expected.offsetValue);
    EXPECT_EQ(model.GetTrialsVar() ? model.GetTrialsVar()->GetName() : "", expected.trialsVariable);
    EXPECT_EQ(model.GetTrialsValue(), expected.trialsValue);
}

} // namespace

TEST(GeneralizedLinearSettingsReaderTest, ReadsEverySettingInBothForms) {
    using G = GZLRModel;
    const ReadRow rows[] = {
        {"no settings", Document(""), {}},
        {"identity attribute", Document(R"(linkFunction="identity")"), {}},
        {"probit attribute", Document(R"(linkFunction="probit")"), {.link = G::LinkProbit}},
        {"loglog attribute", Document(R"(linkFunction="loglog")"), {.link = G::LinkNLogLog}},
        {"nloglog extension", Document("", Ext("link", "nloglog")), {.link = G::LinkNLogLog}},
        {"logit extension", Document("", Ext("link", "logit")), {.link = G::LinkLogit}},
        {"cloglog attribute", Document(R"(linkFunction="cloglog")"), {.link = G::LinkCLogLog}},
        {"log attribute", Document(R"(linkFunction="log")"), {.link = G::LinkLog}},
        {"logc attribute", Document(R"(linkFunction="logc")"), {.link = G::LinkLogC}},
        {"power with linkParameter attribute",
         Document(R"(linkFunction="power" linkParameter="-1")"),
         {.link = G::LinkPower, .k = -1.0}},
        {"power with linkParameter extension",
         Document(R"(linkFunction="power")", Ext("linkParameter", "0.5")),
         {.link = G::LinkPower, .k = 0.5}},
        {"odds power extensions",
         Document("", Ext("link", "oddspower") + Ext("linkParameter", "2")),
         {.link = G::LinkOddsPower, .k = 2.0}},
        {"negative binomial takes distParameter",
         Document(R"(linkFunction="negbin" distribution="negbinomial" distParameter="0.75")"),
         {.link = G::LinkNegBin, .k = 0.75, .distribution = G::DistNegativeBinomial}},
        {"negative binomial link parameter without distParameter",
         Document(R"(linkFunction="negbin" distribution="negbinomial" linkParameter="3")"),
         {.link = G::LinkNegBin, .k = 3.0, .distribution = G::DistNegativeBinomial}},
        {"distributions",
         Document(R"(distribution="binomial")"),
         {.distribution = G::DistBinomial}},
        {"gamma extension",
         Document("", Ext("distribution", "gamma")),
         {.distribution = G::DistGamma}},
        {"igauss", Document(R"(distribution="igauss")"), {.distribution = G::DistInverseGaussian}},
        {"poisson", Document(R"(distribution="poisson")"), {.distribution = G::DistPoisson}},
        {"tweedie", Document(R"(distribution="tweedie")"), {.distribution = G::DistTweedie}},
        {"normal", Document(R"(distribution="normal")"), {.distribution = G::DistNormal}},
        {"offset and trials variables as attributes",
         Document(R"(offsetVariable="off" trialsVariable="n")"),
         {.offsetVariable = "off", .trialsVariable = "n"}},
        {"offset and trials variables as extensions",
         Document("", Ext("offsetVariable", "off") + Ext("trialsVariable", "n")),
         {.offsetVariable = "off", .trialsVariable = "n"}},
        {"offset and trials values as attributes",
         Document(R"(offsetValue="1.5" trialsValue="20")"),
         {.offsetValue = 1.5, .trialsValue = 20}},
        {"offset and trials values as extensions",
         Document("", Ext("offsetValue", "-2") + Ext("trialsValue", "7")),
         {.offsetValue = -2.0, .trialsValue = 7}},
        {"an extension after the first other child is not read",
         Edited(Document(""),
                {{"    <ParameterList>", Ext("link", "log") + "\n    <ParameterList>"}}),
         {}},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        ParseOutcome outcome = Parse(row.document);
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        ASSERT_EQ(outcome.model->GetModelType(), ScoreModel::MT_GZLR);
        ExpectSettings(static_cast<const GZLRModel&>(*outcome.model), row.expected);
    }
}

TEST(GeneralizedLinearSettingsReaderTest, RefusesFaultySettingsWithTheirCode) {
    const struct {
        const char* name;
        std::string document;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"power link without parameter",
         Document(R"(linkFunction="power")"),
         260115,
         {"linkParameter", "GeneralRegressionModel"}},
        {"odds power extension without parameter",
         Document("", Ext("link", "oddspower")),
         260115,
         {"linkParameter", "GeneralRegressionModel"}},
        {"negative binomial without any parameter",
         Document(R"(linkFunction="negbin" distribution="negbinomial")"),
         260115,
         {"distParameter", "GeneralRegressionModel"}},
        {"negative binomial link with another distribution and no parameter",
         Document(R"(linkFunction="negbin" distribution="poisson" distParameter="1")"),
         260115,
         {"linkParameter", "GeneralRegressionModel"}},
        {"unknown link attribute",
         Document(R"(linkFunction="nloglog")"),
         260153,
         {"nloglog", "value", "linkFunction"}},
        {"unknown link extension",
         Document("", Ext("link", "loglog")),
         260153,
         {"loglog", "value", "link"}},
        {"unknown distribution",
         Document(R"(distribution="multinomial")"),
         260153,
         {"multinomial", "value", "distribution"}},
        {"offset value given twice",
         Document(R"(offsetValue="2")", Ext("offsetValue", "1")),
         260225,
         {"2", "offsetValue"}},
        {"offset variable after an offset value",
         Document(R"(offsetVariable="off")", Ext("offsetValue", "1")),
         260223,
         {"offsetVariable", "off"}},
        {"trials variable given twice",
         Document(R"(trialsVariable="n")", Ext("trialsVariable", "n")),
         260223,
         {"trialsVariable", "n"}},
        {"trials value of 0", Document(R"(trialsValue="0")"), 260225, {"0", "trialsValue"}},
        {"trials value after a trials variable",
         Document(R"(trialsValue="5")", Ext("trialsVariable", "n")),
         260225,
         {"5", "trialsValue"}},
        {"trials variable in no dictionary",
         Document(R"(trialsVariable="z")"),
         260125,
         {"z", "DataDictionary", "TransformationDictionary"}},
        {"trials variable outside the mining schema",
         Document(R"(trialsVariable="unused")"),
         260161,
         {"unused"}},
        {"the target as offset extension", Document("", Ext("offsetVariable", "y")), 260161, {"y"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(row.document);
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        ExpectParameters(*outcome.refusal, row.parameters);
    }
}

// The offset attribute makes its variable the model's offset, so the
// variable needs no mining field; the extension form does not.
TEST(GeneralizedLinearSettingsReaderTest, TheOffsetAttributeGivesItsVariableTheOffsetRole) {
    ParseOutcome read = Parse(Document(R"(offsetVariable="unused")"));
    ASSERT_FALSE(read.refusal.has_value()) << read.refusal->message;
    EXPECT_EQ(read.model->GetVarRole("unused"), ScoreModel::ROLE_OFFSET);
    const ParseOutcome refused = Parse(Document("", Ext("offsetVariable", "unused")));
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->code, 260161);
}

// A two-category target: the category that the ParamMatrix cells name is
// the one whose probability is the mean, whichever place it has; a numeric
// target's category is compared as a number ("1.0" names the category 1).
TEST(GeneralizedLinearSettingsReaderTest, TheEstimatesCategoryIsTheResponse) {
    const struct {
        const char* dataType;
        const char* first;
        const char* second;
        const char* named; // the PCells' targetCategory
        const char* response;
        const char* reference;
    } rows[] = {
        {"string", "no", "yes", "no", "no", "yes"}, {"string", "no", "yes", "yes", "yes", "no"},
        {"integer", "0", "1", "1", "1", "0"},       {"integer", "0", "1", "1.0", "1", "0"},
        {"double", "0", "1", "0.0", "0", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.dataType) + " " + row.named);
        const std::string document =
            Edited(Document(R"(linkFunction="logit")"),
                   {{R"(<DataField name="y" optype="continuous" dataType="double"/>)",
                     std::string(R"(<DataField name="y" optype="categorical" dataType=")") +
                         row.dataType + R"(">)" + R"(<Value value=")" + row.first + R"("/>)" +
                         R"(<Value value=")" + row.second + R"("/></DataField>)"},
                    {R"(functionName="regression")", R"(functionName="classification")"},
                    {R"(<PCell parameterName="p0")", std::string(R"(<PCell targetCategory=")") +
                                                         row.named + R"(" parameterName="p0")"},
                    {R"(<PCell parameterName="p1")", std::string(R"(<PCell targetCategory=")") +
                                                         row.named + R"(" parameterName="p1")"}});
        ParseOutcome outcome = Parse(document);
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const auto& model = static_cast<const GZLRModel&>(*outcome.model);
        ASSERT_NE(model.GetResponseCategory(), nullptr);
        ASSERT_NE(model.GetReferenceCategory(), nullptr);
        EXPECT_EQ(model.GetResponseCategory()->GetString(), row.response);
        EXPECT_EQ(model.GetReferenceCategory()->GetString(), row.reference);
    }
}
