// Linear regressions whose predictors are derived fields, end to end: the
// built quillon scores them from the raw fields, and the model scores a
// record that carries the derived values itself.
//
// Expected predictions, worked out with python3 from the documents:
//   local_transformations_lr.pmml, y = 1 + 2 s + 0.5 ln(income) - n + 0.25 b + 3 e
//   with s = (age - 20) / 40, n = region is north, b = 1 on [30, 45), 2 from
//   45, else 0, e = 1.5 north, -0.5 south, else 0:
//     40, 1000, north:  1 + 1 + 0.5 * 6.907755278982137 - 1 + 0.25 + 4.5
//                       = 9.203877639491068
//     20, 50000, south: 1 + 0 + 0.5 * 10.819778284410283 - 1.5 = 4.909889142205142
//     75, e, east:      1 + 2 * 1.375 + 0.5 + 0.5 = 4.75 (s extrapolated)
//     no age: missing; income -5: ln is invalid, so missing.
//   transformation_dictionary_lr.pmml, y = 10 + 4 s - 2.5 t with
//   s = clamp((w / h^2 - 18.5) / 11.5, 0, 1), t = smoker and h > 1.8:
//     80, 1.9, yes:   10 + 4 * (22.160664819944596 - 18.5) / 11.5 - 2.5 = 8.77327471998073
//     60, 1.7, no:    10 + 4 * (20.761245674740483 - 18.5) / 11.5 = 10.786520234692343
//     120, 1.75, yes: 10 + 4 * 1 (extreme) = 14
//     50, 1.85, none: 10 + 4 * 0 (extreme) - 2.5 * 0 (if's mapMissingTo) = 10
//     70, 0, no:      70 / 0 is invalid, so missing.
//   local_reads_dictionary_lr.pmml is the same model with bmi_scaled moved
//   into LocalTransformations, reading the TransformationDictionary's bmi.

#include "XmlTestDocument.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreResult.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/support/CsvTable.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDir = std::string(QUILLON_SOURCE_DIR) + "/tests/derived/";

TEST(DerivedPredictorsTest, QuillonScoresDerivedPredictorsFromTheRawFields) {
    const struct {
        const char* model;
        std::vector<std::optional<double>> predicted; // nullopt: status 90029
    } rows[] = {
        {"local_transformations_lr",
         {9.203877639491068, 4.909889142205142, 4.75, std::nullopt, std::nullopt}},
        {"transformation_dictionary_lr",
         {8.77327471998073, 10.786520234692343, 14.0, 10.0, std::nullopt}},
        // The same model with bmi_scaled in LocalTransformations, reading
        // the document's bmi.
        {"local_reads_dictionary_lr",
         {8.77327471998073, 10.786520234692343, 14.0, 10.0, std::nullopt}},
    };
    for (const auto& row : rows) {
        const std::string base = kDir + row.model;
        const QuillonTest::ProcessResult run =
            QuillonTest::RunProcess({QUILLON_BINARY, "score", base + ".pmml", base + ".csv"});
        ASSERT_EQ(run.exitCode, 0) << row.model << ": " << run.err;
        const QuillonTest::CsvTable table = QuillonTest::ParseCsvText(run.out);
        ASSERT_EQ(table.rows.size(), row.predicted.size()) << row.model;
        const int predicted = table.Column("predicted");
        const int status = table.Column("status");
        for (std::size_t i = 0; i < row.predicted.size(); ++i) {
            const auto& cells = table.rows[i];
            if (!row.predicted[i]) {
                EXPECT_EQ(cells[status], "90029") << row.model << " row " << i;
                EXPECT_EQ(cells[predicted], "") << row.model << " row " << i;
                continue;
            }
            EXPECT_EQ(cells[status], "0") << row.model << " row " << i;
            const double expected = *row.predicted[i];
            EXPECT_NEAR(std::stod(cells[predicted]), expected, 1e-14 * std::fabs(expected))
                << row.model << " row " << i;
        }
    }
}

std::string fixtureText(const std::string& name) {
    std::ifstream in(kDir + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DerivedPredictorsTest, QuillonRefusesTransformationsItCannotComputeNamingThem) {
    const struct {
        const char* fixture;
        const char* replaced;
        const char* by;
        const char* error;
    } rows[] = {
        {"local_transformations_lr.pmml", "function=\"ln\"", "function=\"logn\"",
         "error 260416: Function 'logn' applied by derived field 'log_income' (line 29)"},
        {"transformation_dictionary_lr.pmml", "<FieldRef field=\"weight\"/>",
         "<FieldRef field=\"bmi_scaled\"/>",
         "error 260414: Derived field 'bmi_scaled' depends on itself"},
        {"transformation_dictionary_lr.pmml", "<FieldRef field=\"weight\"/>",
         "<FieldRef field=\"mass\"/>", "error 260411: Field 'mass' used by derived field 'bmi'"},
        {"transformation_dictionary_lr.pmml", "<FieldRef field=\"kg\"/>",
         "<Apply function=\"bodyMassIndex\"><FieldRef field=\"kg\"/>"
         "<FieldRef field=\"metres\"/></Apply>",
         "error 260419: Function 'bodyMassIndex' applies itself"},
    };
    const quillon::test::ScratchDirectory scratch;
    for (const auto& row : rows) {
        std::string text = fixtureText(row.fixture);
        const std::size_t at = text.find(row.replaced);
        ASSERT_NE(at, std::string::npos) << row.replaced;
        text.replace(at, std::string(row.replaced).size(), row.by);
        const std::string path = scratch.Write("derived_refused.pmml", text);
        const QuillonTest::ProcessResult run =
            QuillonTest::RunProcess({QUILLON_BINARY, "check", path});
        EXPECT_EQ(run.exitCode, 2) << row.error;
        EXPECT_EQ(run.err.rfind(row.error, 0), 0u) << run.err;
    }
}

// The model of transformation_dictionary_lr.pmml, read by the plug-in.
std::unique_ptr<ScoreModel> readModel() {
    const XmlTestDocument doc =
        XmlTestDocument::FromFile(kDir + "transformation_dictionary_lr.pmml");
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    return std::unique_ptr<ScoreModel>(translator->ParseFromTree(doc.Document(), "UTF-8"));
}

double predictionOf(ScoreModel& model, const BaseCaseRecord& record, bool derivedInRecord) {
    ScoreResult* result = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, result, derivedInRecord);
    std::unique_ptr<ScoreResult> owned(result);
    EXPECT_TRUE(status.IsOK());
    return owned && owned->GetPrediction() ? owned->GetPrediction()->GetDouble()
                                           : NumericValue::GetSysmisValue();
}

TEST(DerivedPredictorsTest, DerivedValuesSuppliedInTheRecordAreUsedAsTheyStand) {
    // The raw fields say s = 0.318..., t = 1; the record carries other
    // derived values, which a model told so must use.
    const struct {
        double bmiScaled;
        double smokingTall;
        double expected; // 10 + 4 s - 2.5 t
    } rows[] = {{0.5, 0.0, 12.0}, {0.25, 1.0, 8.5}, {2.0, 1.0, 15.5}};
    for (bool indexed : {true, false}) {
        std::unique_ptr<ScoreModel> supplied = readModel();
        std::unique_ptr<ScoreModel> computed = readModel();
        for (const auto& row : rows) {
            BaseCaseRecord record({"weight", "height", "smoker", "bmi_scaled", "smoking_tall"},
                                  indexed);
            record.SetNumber(0, 80.0);
            record.SetNumber(1, 1.9);
            record.SetString(2, "yes");
            record.SetNumber(3, row.bmiScaled);
            record.SetNumber(4, row.smokingTall);
            EXPECT_DOUBLE_EQ(predictionOf(*supplied, record, true), row.expected) << indexed;
            EXPECT_NEAR(predictionOf(*computed, record, false), 8.77327471998073, 1e-13) << indexed;
        }
    }
}

} // namespace
