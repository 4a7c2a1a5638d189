// Loading and introspection through the public C++ interface.

#include "quillon/quillon.hpp"
#include "tests/api/ApiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using api_test::SourcePath;

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> NamesOf(const std::vector<quillon::OutputColumn>& columns) {
    std::vector<std::string> names;
    for (const quillon::OutputColumn& column : columns)
        names.push_back(column.name);
    return names;
}

} // namespace

TEST(ModelTest, DescribesTheLinearExample) {
    const std::string path = SourcePath("examples/linear.pmml");
    const quillon::Model model = quillon::Model::FromFile(path);
    EXPECT_EQ(model.GetFamily(), quillon::Family::LinearRegression);
    EXPECT_STREQ(quillon::FamilyName(model.GetFamily()), "linear regression");
    EXPECT_EQ(model.Link(), "identity");
    EXPECT_EQ(model.GetResultKind(), quillon::ResultKind::Continuous);
    EXPECT_EQ(model.GetTarget().name, "y");
    EXPECT_EQ(model.GetTarget().measure, quillon::Measure::Continuous);
    EXPECT_TRUE(model.GetTarget().categories.empty());
    ASSERT_EQ(model.Inputs().size(), 2u);
    for (const quillon::Field& field : model.Inputs()) {
        EXPECT_EQ(field.type, quillon::FieldType::Number);
        EXPECT_EQ(field.measure, quillon::Measure::Continuous);
        EXPECT_EQ(field.role, quillon::Role::Covariate);
    }
    EXPECT_EQ(model.Inputs()[0].name, "x1");
    EXPECT_EQ(model.Inputs()[1].name, "x2");
    EXPECT_EQ(NamesOf(model.Outputs()),
              (std::vector<std::string>{"predicted", "stddev", "ci_lower", "ci_upper", "status"}));
    EXPECT_EQ(model.Outputs().back().kind, quillon::ColumnKind::Status);
    EXPECT_EQ(model.Name(), path);
}

// What `quillon check` and `quillon describe` print.
TEST(ModelTest, SummaryAndDumpAreTheCommandLines) {
    const std::string path = SourcePath("tests/families/mlr_model_fitted_multinom.pmml");
    const quillon::Model model = quillon::Model::FromFile(path);
    const api_test::CommandLineRun check = api_test::RunCommandLine({"check", path});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(model.Summary() + "\n", check.out);
    const api_test::CommandLineRun describe = api_test::RunCommandLine({"describe", path});
    ASSERT_EQ(describe.exitCode, 0) << describe.err;
    EXPECT_EQ(model.Describe(), describe.out);
}

TEST(ModelTest, CategoricalTargetAndFactorsAreDescribed) {
    const quillon::Model model = quillon::Model::FromFile(
        SourcePath("tests/families/ordinal_model_fitted_logit_ordinal.pmml"));
    EXPECT_EQ(model.GetFamily(), quillon::Family::Ordinal);
    EXPECT_EQ(model.Link(), "logit");
    EXPECT_EQ(model.GetResultKind(), quillon::ResultKind::Categorical);
    const quillon::Target& target = model.GetTarget();
    EXPECT_EQ(target.measure, quillon::Measure::Ordinal);
    ASSERT_FALSE(target.categories.empty());
    std::vector<std::string> expected{"predicted"};
    for (const std::string& category : target.categories)
        expected.push_back("probability(" + category + ")");
    expected.insert(expected.end(), {"confidence", "status"});
    EXPECT_EQ(NamesOf(model.Outputs()), expected);
    EXPECT_EQ(model.Outputs().front().kind, quillon::ColumnKind::Category);
    bool sawFactor = false;
    for (const quillon::Field& field : model.Inputs())
        if (field.role == quillon::Role::Factor) {
            sawFactor = true;
            EXPECT_NE(field.measure, quillon::Measure::Continuous) << field.name;
        }
    EXPECT_TRUE(sawFactor);
}

TEST(ModelTest, FamiliesAndResultKindsOfTheFittedDocuments) {
    struct Row {
        const char* document;
        quillon::Family family;
        quillon::ResultKind kind;
        std::vector<std::string> numberColumns;
    };
    const Row table[] = {
        {"glr_model_r_lm.pmml",
         quillon::Family::GeneralLinear,
         quillon::ResultKind::Continuous,
         {"predicted", "stddev", "ci_lower", "ci_upper"}},
        {"gzlr_model_fitted_gamma_log.pmml",
         quillon::Family::GeneralizedLinear,
         quillon::ResultKind::Continuous,
         {"predicted", "stddev", "ci_lower", "ci_upper"}},
        {"gzlr_model_fitted_probit_binary.pmml",
         quillon::Family::GeneralizedLinear,
         quillon::ResultKind::Categorical,
         {}},
        {"blr_model_fitted_glm.pmml",
         quillon::Family::BinaryLogistic,
         quillon::ResultKind::Categorical,
         {}},
        {"clr_model_fitted_clogit.pmml",
         quillon::Family::ConditionalLogistic,
         quillon::ResultKind::ConditionalLogistic,
         {"predicted"}},
        {"cox_model_fitted_coxph_strata.pmml",
         quillon::Family::CoxRegression,
         quillon::ResultKind::Survival,
         {"predicted", "cumhazard"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.document);
        const quillon::Model model =
            quillon::Model::FromFile(SourcePath(std::string("tests/families/") + row.document));
        EXPECT_EQ(model.GetFamily(), row.family);
        EXPECT_EQ(model.GetResultKind(), row.kind);
        if (!row.numberColumns.empty()) {
            std::vector<std::string> expected = row.numberColumns;
            expected.push_back("status");
            EXPECT_EQ(NamesOf(model.Outputs()), expected);
        }
    }
}

TEST(ModelTest, FromStringReadsTheSameModelUnderItsName) {
    const std::string text = FileText(SourcePath("examples/linear.pmml"));
    const quillon::Model model = quillon::Model::FromString(text, "inline");
    EXPECT_EQ(model.Name(), "inline");
    EXPECT_EQ(model.Summary(),
              "inline: LRModel (model type 3), target y, 2 input fields, read by libquillon_grm.so");
    EXPECT_EQ(model.Describe(), quillon::Model::FromFile(SourcePath("examples/linear.pmml")).Describe());
}
