#include "plugin/FamilySettingsReader.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "families/BLRModel.h"
#include "families/GLRModel.h"
#include "families/LRResult.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace reader_test;
using MCQuillon_931::GLRModel;

namespace {

const double kMissing = NumericValue::GetSysmisValue();
constexpr const char* kFirstChild = "    <MiningSchema>";

std::string GeneralLinearDocument(const Edits& edits = {}) {
    return Edited(Fixture("family_settings_general_linear.pmml"), edits);
}

// Leading extensions put before the model element's first child.
Edits LeadingExtensions(const std::string& extensions) {
    return {{kFirstChild, extensions + "\n" + kFirstChild}};
}

std::unique_ptr<ScoreModel> ReadModel(const std::string& text) {
    ParseOutcome outcome = Parse(text);
    EXPECT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    return std::move(outcome.model);
}

struct Settings {
    double df;
    bool allowMissingFactors;
    double sigma;
    double percentile;
    std::string algorithm;
};

} // namespace

TEST(FamilySettingsReaderTest, LeadingExtensionsGiveTheModelItsSettings) {
    const Settings kDefaults{0.0, false, kMissing, kMissing, ""};
    struct Row {
        const char* name;
        Edits edits;
        Settings expected;
    } rows[] = {
        {"no extension: neither sigma nor the algorithm name", {}, kDefaults},
        {"model degrees of freedom",
         LeadingExtensions(R"(<Extension name="modelDF" value="12"/>)"),
         {12.0, false, kMissing, kMissing, ""}},
        {"empty model degrees of freedom",
         LeadingExtensions(R"(<Extension name="modelDF" value=""/>)"), kDefaults},
        {"missing factors allowed",
         LeadingExtensions(R"(<Extension name="allowMissingFactors" value="true"/>)"),
         {0.0, true, kMissing, kMissing, ""}},
        {"True is not true",
         LeadingExtensions(R"(<Extension name="allowMissingFactors" value="True"/>)"), kDefaults},
        {"1 is not true", LeadingExtensions(R"(<Extension name="allowMissingFactors" value="1"/>)"),
         kDefaults},
        {"sigma with the algorithm name",
         LeadingExtensions(R"(<Extension name="sigma" value="0.5"/>)"),
         {0.0, false, 0.5, kMissing, "linearSVM"}},
        {"sigma and percentile",
         LeadingExtensions(R"(<Extension name="sigma" value="0.5"/>)"
                           R"(<Extension name="percentile" value="1.2"/>)"),
         {0.0, false, 0.5, 1.2, "linearSVM"}},
        {"another extension also hands over the algorithm name",
         LeadingExtensions(R"(<Extension name="lambda" value="0.57"/>)"),
         {0.0, false, kMissing, kMissing, "linearSVM"}},
        {"an extension after the first other child is not read",
         {{"    </MiningSchema>", R"(</MiningSchema><Extension name="sigma" value="0.5"/>)"}},
         kDefaults},
        {"degrees of freedom from the extension after the attribute",
         {{"functionName=", R"(modelDF="3" functionName=)"},
          {kFirstChild, std::string(R"(<Extension name="modelDF" value="7"/>)") + kFirstChild}},
         {7.0, false, kMissing, kMissing, ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScoreModel> model = ReadModel(GeneralLinearDocument(row.edits));
        auto* glr = dynamic_cast<GLRModel*>(model.get());
        ASSERT_NE(glr, nullptr);
        EXPECT_EQ(glr->GetDF(), row.expected.df);
        EXPECT_EQ(glr->GetAllowMissingFactors(), row.expected.allowMissingFactors);
        EXPECT_EQ(glr->GetSigmaValue(), row.expected.sigma);
        EXPECT_EQ(glr->GetPercentileValue(), row.expected.percentile);
        EXPECT_EQ(glr->GetAlgorithmName(), row.expected.algorithm);
    }
}

TEST(FamilySettingsReaderTest, RefusesSettingsThatAreNoNumbers) {
    const std::pair<const char*, std::string> rows[] = {
        {"modelDF", R"(<Extension name="modelDF" value="ten"/>)"},
        {"sigma", R"(<Extension name="sigma" value="half"/>)"},
        {"percentile", R"(<Extension name="percentile" value=""/>)"},
    };
    for (const auto& [name, extension] : rows) {
        SCOPED_TRACE(name);
        const ParseOutcome outcome = Parse(GeneralLinearDocument(LeadingExtensions(extension)));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, 260403) << outcome.refusal->message;
        EXPECT_EQ(outcome.refusal->parameters.at(1), name);
    }
}

// The settings as read reach the scores: a linearSVM model reports its
// sigma and percentile, other settings leave the covariances in charge.
TEST(FamilySettingsReaderTest, ReadGeneralLinearModelScoresWithItsSettings) {
    const double svm = 0.5;
    const double covariances = std::sqrt(0.04 + 0.09);
    struct Row {
        const char* name;
        Edits edits;
        double stdDev;
        double ciBottom;
        double ciTop;
    } rows[] = {
        {"linearSVM with sigma and percentile",
         LeadingExtensions(R"(<Extension name="sigma" value="0.5"/>)"
                           R"(<Extension name="percentile" value="1.2"/>)"),
         svm, 7.5 - 1.2, 7.5 + 1.2},
        {"sigma of another algorithm",
         {{"algorithmName=\"linearSVM\"", "algorithmName=\"lm\""},
          {kFirstChild, std::string(R"(<Extension name="sigma" value="0.5"/>)") + kFirstChild}},
         covariances,
         kMissing,
         kMissing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScoreModel> model = ReadModel(GeneralLinearDocument(row.edits));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetModelType(), ScoreModel::MT_GLR);
        BaseCaseRecord record(*model->GetDictionary());
        record.SetString(record.GetIndex("colour"), "green");
        record.SetNumber(record.GetIndex("x"), 3.0);
        ScoreResult* raw = nullptr;
        const MCScore::MCStatus status = model->GetScore(&record, raw, false);
        std::unique_ptr<ScoreResult> result(raw);
        ASSERT_TRUE(status.IsOK()) << status.GetErrorCode();
        const auto& linear = dynamic_cast<const MCQuillon_931::LRResult&>(*result);
        // 1 + 2 for green + 0.5 * 3^2
        EXPECT_DOUBLE_EQ(linear.GetPrediction()->GetDouble(), 7.5);
        EXPECT_DOUBLE_EQ(linear.GetStdDev(), row.stdDev);
        if (row.ciBottom == kMissing) {
            EXPECT_EQ(linear.GetCIBottom(), kMissing);
            EXPECT_EQ(linear.GetCITop(), kMissing);
        } else {
            EXPECT_DOUBLE_EQ(linear.GetCIBottom(), row.ciBottom);
            EXPECT_DOUBLE_EQ(linear.GetCITop(), row.ciTop);
        }
    }
}

TEST(FamilySettingsReaderTest, EveryKindTakesTheCommonSettings) {
    const std::string extensions = R"(<Extension name="modelDF" value="4"/>)"
                                   R"(<Extension name="allowMissingFactors" value="true"/>)"
                                   R"(<Extension name="sigma" value="0.5"/>)";
    std::unique_ptr<ScoreModel> model = ReadModel(
        Edited(Fixture("reader_linear_regression.pmml"),
               {{"    <MiningSchema>", extensions + "<MiningSchema>"}, {" modelDF=\"10\"", ""}}));
    auto* linear = dynamic_cast<MCQuillon_931::LRModel*>(model.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->GetDF(), 4.0);
    EXPECT_TRUE(linear->GetAllowMissingFactors());
}

namespace {

std::string BinaryLogisticDocument(const Edits& edits = {}) {
    return Edited(Fixture("family_settings_binary_logistic.pmml"), edits);
}

const Edits kReferenceYes = {{"functionName=", "targetReferenceCategory=\"yes\" functionName="}};

Edits WithCutoff(Edits edits, const std::string& cutoff) {
    edits.push_back(
        {kFirstChild, "<Extension name=\"cutoff\" value=\"" + cutoff + "\"/>" + kFirstChild});
    return edits;
}

} // namespace

TEST(FamilySettingsReaderTest, BinaryLogisticModelTakesItsReferenceCategoryAndCutoff) {
    struct Row {
        const char* name;
        Edits edits;
        std::string reference;
        double cutoff;
    } rows[] = {
        {"neither", {}, "", 0.0},
        {"reference category and cutoff", WithCutoff(kReferenceYes, "0.8"), "yes", 0.8},
        {"no reference category before PMML 4.0",
         WithCutoff({{"version=\"4.3\"", "version=\"3.2\""}, kReferenceYes[0]}, "0.8"), "", 0.8},
        {"empty reference category",
         {{"functionName=", "targetReferenceCategory=\"\" functionName="}},
         "",
         0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScoreModel> model = ReadModel(BinaryLogisticDocument(row.edits));
        auto* blr = dynamic_cast<MCQuillon_931::BLRModel*>(model.get());
        ASSERT_NE(blr, nullptr);
        EXPECT_EQ(blr->GetTargetReferenceCategory(), row.reference);
        EXPECT_EQ(blr->GetCutoff(), row.cutoff);
    }
}

TEST(FamilySettingsReaderTest, RefusesACutoffThatIsNoNumber) {
    const ParseOutcome outcome = Parse(BinaryLogisticDocument(WithCutoff({}, "high")));
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.refusal->code, 260403) << outcome.refusal->message;
    EXPECT_EQ(outcome.refusal->parameters.at(1), "cutoff");
}

// The cutoff read from the document decides the predicted category: the
// reference category only when its probability (0.7 here) exceeds it;
// without a reference category the more probable category wins.
TEST(FamilySettingsReaderTest, ReadCutoffDecidesTheBinaryLogisticPrediction) {
    const double logitOf07 = std::log(0.7 / 0.3);
    struct Row {
        const char* name;
        Edits edits;
        const char* predicted;
    } rows[] = {
        {"cutoff 0.6 on yes", WithCutoff(kReferenceYes, "0.6"), "yes"},
        {"cutoff 0.8 on yes", WithCutoff(kReferenceYes, "0.8"), "no"},
        {"cutoff 0.8 without a reference category", WithCutoff({}, "0.8"), "yes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ScoreModel> model = ReadModel(BinaryLogisticDocument(row.edits));
        ASSERT_NE(model, nullptr);
        BaseCaseRecord record(*model->GetDictionary());
        record.SetNumber(record.GetIndex("x"), logitOf07);
        ScoreResult* raw = nullptr;
        const MCScore::MCStatus status = model->GetScore(&record, raw, false);
        std::unique_ptr<ScoreResult> result(raw);
        ASSERT_TRUE(status.IsOK()) << status.GetErrorCode();
        EXPECT_EQ(result->GetPrediction()->GetString(), row.predicted);
    }
}
