#include "plugin/ParameterListReader.h"

#include "core_interface/errors/QLException.h"
#include "model/RegressionModel.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace reader_test;
using MCQuillon_931::ReaderKind;
using ::testing::ElementsAreArray;

namespace {

const std::string kList = R"pmml(<ParameterList>
      <Parameter name="p1" label="x"/>
      <Parameter name="(Constant)" label="Intercept"/>
    </ParameterList>)pmml";

std::string WithParameterList(const std::string& list, Edits more = {}) {
    more.insert(more.begin(), {kList, list});
    return Edited(Fixture("reader_linear_regression.pmml"), more);
}

struct RegistryRow {
    const char* name;
    std::string list;
    std::vector<std::string> parameters; // in index order
    std::vector<std::string> labels;
};

} // namespace

TEST(ParameterListReaderTest, RegistersParametersWithTheConstantLast) {
    const RegistryRow rows[] = {
        {"(Constant) in the middle",
         R"pmml(<ParameterList><Parameter name="p1" label="x"/><Parameter name="(Constant)" label="Intercept"/><Parameter name="p2"/></ParameterList>)pmml",
         {"p1", "p2", "(Constant)"},
         {"x", "", "(Constant)"}},
        {"no (Constant): one is added",
         R"pmml(<ParameterList><Parameter name="p1" label="x"/></ParameterList>)pmml",
         {"p1", "(Constant)"},
         {"x", "(Constant)"}},
        {"reference points are read",
         R"pmml(<ParameterList><Parameter name="p1" label="x" referencePoint="2.5"/><Parameter name="(Constant)" referencePoint="0"/></ParameterList>)pmml",
         {"p1", "(Constant)"},
         {"x", "(Constant)"}},
    };
    for (const RegistryRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(WithParameterList(row.list));
        ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
        const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
        for (size_t i = 0; i < row.parameters.size(); ++i)
            EXPECT_EQ(model.GetParameterIndex(row.parameters[i]), static_cast<int>(i))
                << row.parameters[i];
        EXPECT_EQ(model.GetParameterMap().size(), row.parameters.size());
        EXPECT_THAT(model.GetParamLabels(), ElementsAreArray(row.labels));
    }
}

TEST(ParameterListReaderTest, RefusesFaultyParameterLists) {
    const struct {
        const char* name;
        std::string document;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"foreign element",
         WithParameterList(
             R"pmml(<ParameterList><Parameter name="p1"/><Predictor name="x"/></ParameterList>)pmml"),
         260153,
         {"Predictor", "Parameter", "ParameterList"}},
        {"parameter without name",
         WithParameterList(R"pmml(<ParameterList><Parameter label="x"/></ParameterList>)pmml"),
         260401,
         {"name", "Parameter"}},
        {"reference point that is no number",
         WithParameterList(
             R"pmml(<ParameterList><Parameter name="p1" referencePoint="mean"/></ParameterList>)pmml"),
         260403,
         {}},
        {"a repeated name",
         WithParameterList(
             R"pmml(<ParameterList><Parameter name="p1" label="x"/><Parameter name="p1" label="again"/></ParameterList>)pmml"),
         260310,
         {"Parameter", "name 'p1'", "Parameter", "Parameter"}},
        {"two (Constant) entries",
         WithParameterList(
             R"pmml(<ParameterList><Parameter name="(Constant)"/><Parameter name="p1" label="x"/><Parameter name="(Constant)" label="c"/></ParameterList>)pmml"),
         260310,
         {"Parameter", "name '(Constant)'", "Parameter", "Parameter"}},
        {"no parameter list",
         WithParameterList("<!-- none -->"),
         260402,
         {"ParameterList", "GeneralRegressionModel"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(row.document);
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        if (!row.parameters.empty()) {
            ExpectParameters(*outcome.refusal, row.parameters);
        }
    }
}

namespace {

// A document of the given model element content, without data fields.
std::string ListDocument(const std::string& modelElementText) {
    return "<PMML version=\"4.3\"><DataDictionary/>"
           "<GeneralRegressionModel modelType=\"multinomialLogistic\">" +
           modelElementText + "</GeneralRegressionModel></PMML>";
}

struct InterceptRow {
    const char* name;
    std::string elementText;
    ReaderKind kind;
    bool interceptByLabel;
    std::optional<long> code;
    std::vector<std::string> names;
};

const std::string kTwoParameters =
    R"pmml(<ParameterList><Parameter name="a" label="Intercept"/><Parameter name="b" label="x"/></ParameterList>)pmml";
const std::string kNoInterceptLabel =
    R"pmml(<ParameterList><Parameter name="a" label="w"/><Parameter name="b" label="x"/></ParameterList>)pmml";
const std::string kOnePPCell =
    R"pmml(<PPMatrix><PPCell parameterName="b" predictorName="x" value="1"/></PPMatrix>)pmml";
const std::string kTwoPPCells =
    R"pmml(<PPMatrix><PPCell parameterName="a" predictorName="w" value="1"/><PPCell parameterName="b" predictorName="x" value="1"/></PPMatrix>)pmml";

} // namespace

TEST(ParameterListReaderTest, FindsTheInterceptThatConditionalLogisticModelsRefuse) {
    const std::optional<long> accepted;
    const InterceptRow rows[] = {
        {"label Intercept", kTwoParameters, ReaderKind::ConditionalLogistic, true, 260192, {}},
        {"no intercept",
         kNoInterceptLabel,
         ReaderKind::ConditionalLogistic,
         true,
         accepted,
         {"a", "b"}},
        {"PPMatrix one cell short",
         kNoInterceptLabel + kOnePPCell,
         ReaderKind::ConditionalLogistic,
         true,
         260192,
         {}},
        {"PPMatrix covering every parameter",
         kNoInterceptLabel + kTwoPPCells,
         ReaderKind::ConditionalLogistic,
         true,
         accepted,
         {"a", "b"}},
        {"categories not declared by the dictionary",
         kNoInterceptLabel,
         ReaderKind::ConditionalLogistic,
         false,
         260192,
         {}},
        {"other kinds keep an intercept",
         kTwoParameters + kOnePPCell,
         ReaderKind::Multinomial,
         true,
         accepted,
         {"a", "b"}},
        {"only linear regression gets a (Constant)",
         kNoInterceptLabel,
         ReaderKind::GeneralLinear,
         false,
         accepted,
         {"a", "b"}},
        {"linear regression gets a (Constant)",
         kNoInterceptLabel,
         ReaderKind::LinearRegression,
         false,
         accepted,
         {"a", "b", "(Constant)"}},
    };
    for (const InterceptRow& row : rows) {
        SCOPED_TRACE(row.name);
        DirectParse list(ListDocument(row.elementText), row.kind);
        list.Get().interceptByLabel = row.interceptByLabel;
        std::optional<long> code;
        try {
            MCQuillon_931::ReadParameterList(list.Get());
        } catch (const QLException& e) {
            code = e.GetErrorCode();
            if (code == 260192) {
                EXPECT_THAT(e.GetParameters(),
                            ElementsAreArray({"intercept", "label", "multinomialLogistic"}));
            }
        }
        EXPECT_EQ(code, row.code);
        if (!row.code.has_value()) {
            EXPECT_THAT(list.Get().parameterNames, ElementsAreArray(row.names));
        }
    }
}
