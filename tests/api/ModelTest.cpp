// Loading and introspection through the public C++ interface.

#include "quillon/quillon.hpp"
#include "tests/api/ApiTestSupport.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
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

// What `quillon check` and `quillon describe` print, for a document of each plug-in.
TEST(ModelTest, SummaryAndDumpAreTheCommandLines) {
    for (const char* document :
         {"tests/families/mlr_model_fitted_multinom.pmml",
          "tests/regression_plugin/fitted/regression_model_fitted_multinom.pmml"}) {
        SCOPED_TRACE(document);
        const std::string path = SourcePath(document);
        const quillon::Model model = quillon::Model::FromFile(path);
        const api_test::CommandLineRun check = api_test::RunCommandLine({"check", path});
        ASSERT_EQ(check.exitCode, 0) << check.err;
        EXPECT_EQ(model.Summary() + "\n", check.out);
        const api_test::CommandLineRun describe = api_test::RunCommandLine({"describe", path});
        ASSERT_EQ(describe.exitCode, 0) << describe.err;
        EXPECT_EQ(model.Describe(), describe.out);
    }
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
        const char* link;
        quillon::ResultKind kind;
        std::vector<std::string> numberColumns;
    };
    const std::vector<std::string> continuous = {"predicted", "stddev", "ci_lower", "ci_upper"};
    const Row table[] = {
        {"tests/families/glr_model_r_lm.pmml", quillon::Family::GeneralLinear, "identity",
         quillon::ResultKind::Continuous, continuous},
        {"tests/families/gzlr_model_fitted_gamma_log.pmml", quillon::Family::GeneralizedLinear,
         "log", quillon::ResultKind::Continuous, continuous},
        {"tests/families/gzlr_model_fitted_probit_binary.pmml",
         quillon::Family::GeneralizedLinear,
         "probit",
         quillon::ResultKind::Categorical,
         {}},
        {"tests/families/blr_model_fitted_glm.pmml",
         quillon::Family::BinaryLogistic,
         "logit",
         quillon::ResultKind::Categorical,
         {}},
        {"tests/families/clr_model_fitted_clogit.pmml",
         quillon::Family::ConditionalLogistic,
         "logit",
         quillon::ResultKind::ConditionalLogistic,
         {"predicted"}},
        {"tests/families/cox_model_fitted_coxph_strata.pmml",
         quillon::Family::CoxRegression,
         "",
         quillon::ResultKind::Survival,
         {"predicted", "cumhazard"}},
        // RegressionModel: the link is the normalizationMethod (absent: none).
        {"tests/regression_plugin/fitted/regression_model_fitted_lm.pmml",
         quillon::Family::RegressionTable, "none", quillon::ResultKind::Continuous, continuous},
        {"tests/regression_plugin/fitted/regression_model_fitted_exp.pmml",
         quillon::Family::RegressionTable, "exp", quillon::ResultKind::Continuous, continuous},
        {"tests/regression_plugin/fitted/regression_model_fitted_cauchit.pmml",
         quillon::Family::RegressionTable,
         "cauchit",
         quillon::ResultKind::Categorical,
         {}},
        {"tests/regression_plugin/fitted/regression_model_fitted_multinom.pmml",
         quillon::Family::RegressionTable,
         "softmax",
         quillon::ResultKind::Categorical,
         {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.document);
        const quillon::Model model = quillon::Model::FromFile(SourcePath(row.document));
        EXPECT_EQ(model.GetFamily(), row.family);
        EXPECT_EQ(model.Link(), row.link);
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
    EXPECT_EQ(
        model.Summary(),
        "inline: LRModel (model type 3), target y, 2 input fields, read by libquillon_grm.so");
    EXPECT_EQ(model.Describe(),
              quillon::Model::FromFile(SourcePath("examples/linear.pmml")).Describe());
}

TEST(ModelTest, RolesDistributionsAndLinkParameters) {
    const quillon::Model cox =
        quillon::Model::FromFile(SourcePath("tests/families/cox_model_fitted_coxph_strata.pmml"));
    std::map<std::string, quillon::Role> roles;
    for (const quillon::Field& field : cox.Inputs())
        roles[field.name] = field.role;
    EXPECT_EQ(roles["time"], quillon::Role::Time) << "the end time field";
    EXPECT_EQ(roles["sex"], quillon::Role::Stratum);
    EXPECT_EQ(roles["age"], quillon::Role::Covariate);

    struct Row {
        const char* document;
        const char* distribution;
        double linkParameter; // NaN: none
    };
    const Row table[] = {
        {"../shared/conformance/dmg-generalizedlinear/model.pmml", "gamma", -1.0},
        {"tests/families/gzlr_model_fitted_poisson_offset.pmml", "poisson", std::nan("")},
        {"examples/linear.pmml", "", std::nan("")},
    };
    for (const Row& row : table) {
        const quillon::Model model = quillon::Model::FromFile(SourcePath(row.document));
        EXPECT_EQ(model.Distribution(), row.distribution) << row.document;
        if (std::isnan(row.linkParameter))
            EXPECT_TRUE(std::isnan(model.LinkParameter())) << row.document;
        else
            EXPECT_EQ(model.LinkParameter(), row.linkParameter) << row.document;
    }
}

// Without a covariance matrix there is no standard error; without modelDF
// no t interval, and the reason is given in words.
TEST(ModelTest, UncertaintySaysWhichColumnsAreFilled) {
    const std::string linear = FileText(SourcePath("examples/linear.pmml"));
    auto without = [&linear](const std::string& text) {
        std::string changed = linear;
        const std::size_t at = changed.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return changed.erase(at, text.size());
    };
    const std::string noCovariance =
        without(linear.substr(linear.find("<PCovMatrix>"),
                              linear.find("</PCovMatrix>") + 13 - linear.find("<PCovMatrix>")));
    struct Row {
        const char* name;
        std::string text;
        bool standardError;
        bool interval;
        bool why;
    };
    const Row table[] = {
        {"whole", linear, true, true, false},
        {"no modelDF", without(" modelDF=\"12\""), true, false, true},
        {"no covariance", noCovariance, false, false, false},
    };
    for (const Row& row : table) {
        const quillon::Uncertainty shown =
            quillon::Model::FromString(row.text, row.name).GetUncertainty();
        EXPECT_EQ(shown.standardError, row.standardError) << row.name;
        EXPECT_EQ(shown.interval, row.interval) << row.name;
        EXPECT_EQ(!shown.whyNoInterval.empty(), row.why) << row.name << ": " << shown.whyNoInterval;
    }
}

TEST(ModelTest, ColumnsAFieldReadsAndTheFirstClash) {
    const quillon::Model model = quillon::Model::FromFile(SourcePath("examples/linear.pmml"));
    EXPECT_TRUE(model.ReadsColumn("x1"));
    EXPECT_TRUE(model.ReadsColumn("y")) << "the target is a field too";
    EXPECT_FALSE(model.ReadsColumn("X1"));
    EXPECT_FALSE(model.ReadsColumn("id"));
    struct Row {
        std::vector<std::string> columns;
        std::optional<std::pair<std::size_t, std::size_t>> clash;
    };
    const Row table[] = {
        {{"id", "x1", "x2", "note"}, std::nullopt},
        {{"id", "id", "x1"}, std::nullopt}, // no field reads id
        {{"id", "x1", "x2", "x1", "x2"}, std::make_pair(1u, 3u)},
        {{"y", "x2", "y"}, std::make_pair(0u, 2u)},
    };
    for (const Row& row : table) {
        std::optional<quillon::ColumnClash> clash = model.FirstClash(row.columns);
        ASSERT_EQ(clash.has_value(), row.clash.has_value()) << row.columns.size();
        if (clash) {
            EXPECT_EQ(clash->first, row.clash->first);
            EXPECT_EQ(clash->second, row.clash->second);
        }
    }
}

TEST(ModelTest, PluginsAndVersions) {
    for (const std::string& file : quillon::PluginFiles()) {
        const quillon::PluginInfo plugin = quillon::FindPlugin(file);
        EXPECT_NE(plugin.path.find(file), std::string::npos) << plugin.path;
        EXPECT_FALSE(plugin.version.empty()) << file;
    }
    quillon::LoadOptions missing;
    missing.plugin = "/nonexistent/plugin.so";
    EXPECT_THROW(quillon::FindPlugin("libquillon_grm.so", missing), quillon::Error);
    EXPECT_EQ(quillon::XmlParserVersion().rfind("Xerces-C++ ", 0), 0u);
    EXPECT_STREQ(quillon::StatusMeaning(90029), "a predictor value is absent or invalid");
    EXPECT_STREQ(quillon::StatusMeaning(90032), "a predictor value is invalid");
    EXPECT_STREQ(quillon::StatusMeaning(12345), "the model could not score the case");
}

TEST(ModelTest, TraceFileShowsTheDocumentBeingRead) {
    const quillon::test::ScratchDirectory scratch;
    const std::string path = scratch.Path("quillon_api_trace.txt");
    {
        quillon::TraceFile trace(path);
        quillon::Model::FromFile(SourcePath("examples/linear.pmml"));
        trace.Flush();
    }
    EXPECT_NE(FileText(path).find("GeneralRegressionTranslator::ParseFromTree"), std::string::npos);
    try {
        quillon::TraceFile unwritable("/nonexistent/trace.txt");
        ADD_FAILURE() << "an unwritable trace must be refused";
    } catch (const quillon::Error& error) {
        EXPECT_EQ(error.GetKind(), quillon::Error::Kind::InputOutput);
        EXPECT_NE(std::string(error.what()).find("/nonexistent/trace.txt: cannot write the trace"),
                  std::string::npos);
    }
}
