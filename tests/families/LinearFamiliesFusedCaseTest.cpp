// The general and generalized linear models score their common case (a
// reused result, every value plain) through a fused path. It must give,
// bit for bit, what the general steps give (a new result for each case),
// over cases with zeros, ones, negative zero, values at the zero
// tolerance, overflows, NaN and infinities, absent and invalid values, and
// factor levels given as texts and as numbers; and it must follow a model
// whose design changes after scoring.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/GLRModel.h"
#include "families/GZLRModel.h"
#include "families/LRResult.h"
#include "families/ResultSoundness.h"
#include "families/TwoSidedT05.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace MCQuillon_931 {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record cell: absent, a number or a text.
using Cell = std::variant<std::monostate, double, std::string>;
// Values by field name; a field not named is absent.
using Case = std::map<std::string, Cell>;

void Fill(BaseCaseRecord& record, const Case& values) {
    record.SetAllAbsent();
    for (const auto& [name, cell] : values) {
        const int slot = record.GetIndex(name);
        if (const double* x = std::get_if<double>(&cell)) {
            record.SetNumber(slot, *x);
        } else if (const std::string* text = std::get_if<std::string>(&cell)) {
            record.SetString(slot, *text);
        }
    }
}

// Everything a case writes, numbers as their bits so that NaN and -0 count.
struct Scored {
    long status = 0;
    std::string predictionText;
    std::uint64_t prediction = 0;
    std::vector<std::uint64_t> interval;
    std::vector<std::pair<std::string, std::uint64_t>> percents;

    bool operator==(const Scored&) const = default;
};

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// A reused result keeps what a case did not write: the interval is read
// only when the case wrote it (every status but a missing or invalid value,
// and not in prediction-only mode).
Scored Score(RegressionModel& model, const BaseCaseRecord& record, ScoreResult*& result) {
    Scored scored;
    scored.status = model.GetScore(&record, result, false).GetErrorCode();
    if (result == nullptr || result->GetPrediction() == nullptr) {
        return scored;
    }
    const ScoreValue* prediction = result->GetPrediction();
    if (prediction->GetType() == ScoreValue::VAL_STRING) {
        scored.predictionText = prediction->GetString();
    } else {
        scored.prediction = Bits(prediction->GetDouble());
    }
    const bool wroteRest = !model.GetPredictionOnly() &&
                           (scored.status == 0 || scored.status == kNonFiniteResultStatus ||
                            scored.status == kUnsoundProbabilitiesStatus);
    if (!wroteRest) {
        return scored;
    }
    // Both models test their result on the numbers they wrote: the test
    // of the result as it stands must agree.
    EXPECT_EQ(
        scored.status,
        SoundScoreStatus(MCScore::MCStatus(), result, model.GetPredictionOnly()).GetErrorCode());
    if (const auto* linear = dynamic_cast<const LRResult*>(result)) {
        scored.interval = {Bits(linear->GetStdDev()), Bits(linear->GetCIBottom()),
                           Bits(linear->GetCITop())};
    }
    if (const auto* categorical = dynamic_cast<const ScoreClsResult*>(result)) {
        for (const auto& [value, percent] : categorical->GetAllValuePercent()) {
            scored.percents.emplace_back(value->GetString(), Bits(percent));
        }
    }
    return scored;
}

// Two models built alike, each reusing one result over all cases. The
// fused one reads indexed records, which the fused path takes; the other
// reads records without an index, by name, which only the general steps
// do. A case the fused path leaves to the general steps must also leave
// the reused result as they would.
template <class Model> class Twins {
public:
    explicit Twins(const std::function<std::unique_ptr<Model>()>& build)
        : fused_(build()), general_(build()), fusedRecord_(*fused_->GetDictionary(), true),
          generalRecord_(*general_->GetDictionary(), false) {}
    Twins(const Twins&) = delete;
    Twins& operator=(const Twins&) = delete;
    ~Twins() {
        delete fusedResult_;
        delete generalResult_;
    }

    void ForBoth(const std::function<void(Model&)>& change) {
        change(*fused_);
        change(*general_);
    }

    void ExpectSameScores(const std::vector<Case>& cases, const std::string& where) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Fill(fusedRecord_, cases[i]);
            Fill(generalRecord_, cases[i]);
            const Scored fused = Score(*fused_, fusedRecord_, fusedResult_);
            const Scored general = Score(*general_, generalRecord_, generalResult_);
            EXPECT_TRUE(fused == general)
                << where << ", case " << i << ": status " << fused.status << " against "
                << general.status << ", prediction " << std::bit_cast<double>(fused.prediction)
                << " against " << std::bit_cast<double>(general.prediction);
        }
    }

    // The fused model's prediction for c.
    double FusedPrediction(const Case& c) {
        Fill(fusedRecord_, c);
        Score(*fused_, fusedRecord_, fusedResult_);
        return fusedResult_->GetPrediction()->GetDouble();
    }

private:
    std::unique_ptr<Model> fused_;
    std::unique_ptr<Model> general_;
    BaseCaseRecord fusedRecord_;
    BaseCaseRecord generalRecord_;
    ScoreResult* fusedResult_ = nullptr;
    ScoreResult* generalResult_ = nullptr;
};

ScoreDictVar* Continuous(const std::string& name) {
    return new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
}

// A text factor coding red, green, blue, teal as 0 to 3. With declared
// levels it takes only the first three; without, any text is valid and an
// uncoded one missing.
ScoreDictVar* Colour(bool declaredLevels = true) {
    auto* colour = new ScoreDictVar("colour", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    auto* encoder = new CategoryEncoder();
    for (const char* level : {"red", "green", "blue"}) {
        if (declaredLevels) {
            colour->DeclareCategory(new StringValue(level), level);
        }
        encoder->AddCategory(level);
    }
    encoder->AddCategory("teal");
    colour->SetCategoryEncoder(encoder);
    return colour;
}

// A numeric covariance over n parameters, 0 where (r + c) % 4 == 3.
template <class SetCell> void FillCovariance(int n, SetCell set) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= r; ++c) {
            const double cell =
                r == c ? 0.05 * (r + 1) : ((r + c) % 4 == 3 ? 0.0 : 0.002 * (r - c));
            set("p" + std::to_string(r), "p" + std::to_string(c), cell);
        }
    }
}

// ---- general linear -------------------------------------------------------

struct GeneralLinear {
    bool covariance = true;
    bool linearSVM = false;
    double df = 12.0;
    // x1 declares a missing value, so it is never a plain number.
    bool declaredMissing = false;
    bool declaredLevels = true;
    // The text "blue" is declared missing.
    bool blueMissing = false;
    // x0 is valid in [-10, 10] and used as it is outside; g is a nominal
    // field of the levels 1 and 2. Neither is then a plain number.
    bool declaredRanges = false;
};

// Intercept, the colour indicators, a numeric factor g (levels 1 and 2),
// x0, x1 squared, colour by x0, x0 to 2.5 (multiplied in three times), x1
// to the power 0, and an estimate of 0.
std::unique_ptr<GLRModel> BuildGeneralLinear(const GeneralLinear& options) {
    auto model = std::make_unique<GLRModel>();
    auto* dictionary = new BaseDictionary();
    dictionary->AddVar("y", Continuous("y"));
    dictionary->AddVar("colour", Colour(options.declaredLevels));
    if (options.declaredRanges) {
        auto* g = new ScoreDictVar("g", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
        for (const double level : {1.0, 2.0}) {
            g->DeclareCategory(new NumericValue(level), NumericValue::Format(level));
        }
        dictionary->AddVar("g", g);
    } else {
        dictionary->AddVar("g", Continuous("g"));
    }
    for (const char* name : {"x0", "x1"}) {
        dictionary->AddVar(name, Continuous(name));
    }
    if (options.declaredRanges) {
        ScoreDictVar* x0 = dictionary->GetVar("x0");
        x0->AddInterval({ScoreDictVar::CLOSED_CLOSED, -10.0, 10.0});
        x0->SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_IS);
    }
    if (options.blueMissing) {
        dictionary->GetVar("colour")->AddMissingValue(new StringValue("blue"));
    }
    if (options.declaredMissing) {
        dictionary->GetVar("x1")->AddMissingValue(new NumericValue(-99.0));
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    model->SetMissingValuePolicy(ScoreModel::MV_MISSING_PREDICTION);
    const std::vector<std::pair<double, std::map<std::string, double>>> parameters = {
        {1.0, {}},
        {2.0, {{"colour", 1.0}}},
        {-0.5, {{"colour", 2.0}}},
        {0.75, {{"g", 1.0}}},
        {3.0, {{"x0", 1.0}}},
        {0.25, {{"x1", 2.0}}},
        {0.5, {{"colour", 1.0}, {"x0", 1.0}}},
        {-0.125, {{"x0", 2.5}}},
        {0.3, {{"x1", 0.0}}},
        {0.0, {{"x0", 1.0}}},
    };
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        model->AddParameter("p" + std::to_string(p), "p" + std::to_string(p));
    }
    model->AddPredictor("colour");
    model->SetVarRole("colour", ScoreModel::ROLE_FACTOR);
    model->AddPredictor("g");
    model->SetVarRole("g", ScoreModel::ROLE_FACTOR);
    for (const char* name : {"x0", "x1"}) {
        model->AddPredictor(name);
        model->SetVarRole(name, ScoreModel::ROLE_COVARIATE);
    }
    model->SetDF(options.df);
    if (options.linearSVM) {
        model->SetAlgorithmName("linearSVM");
        model->SetSigmaValue(0.4);
        model->SetPercentileValue(1.1);
    }
    EXPECT_TRUE(model->Setup());
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const std::string name = "p" + std::to_string(p);
        model->GetParamTable()->SetCell("GLRdummy", name, ParamTableCell(parameters[p].first, 1));
        for (const auto& [predictor, value] : parameters[p].second) {
            model->GetNumericPPMatrix()[model->GetParameterIndex(name)]
                                       [model->GetPredictorIndex(predictor)] = value;
        }
    }
    if (options.covariance) {
        FillCovariance(static_cast<int>(parameters.size()),
                       [&](const std::string& r, const std::string& c, double cell) {
                           model->CreatePCovMatrix()->SetCell(r, c, cell);
                       });
    }
    model->FinishSetup();
    return model;
}

Case GeneralCase(Cell colour, Cell g, Cell x0, Cell x1) {
    return {{"colour", colour}, {"g", g}, {"x0", x0}, {"x1", x1}};
}

const std::vector<Case> kGeneralCases = {
    GeneralCase("green", 1.0, 1.5, -2.0),         GeneralCase("red", 2.0, 0.0, 3.0),
    GeneralCase("blue", 1.0, 1.0, 1.0),           GeneralCase("green", 1.0 + 1e-13, -0.0, 1e-13),
    GeneralCase("green", 2.0, 1e200, 2.0),        GeneralCase("blue", 3.0, 1e-300, 1e155),
    GeneralCase("purple", 1.0, 1.0, 1.0),         GeneralCase("teal", 1.0, 1.0, 1.0),
    GeneralCase(std::monostate{}, 1.0, 1.0, 1.0), GeneralCase("green", 1.0, std::monostate{}, 1.0),
    GeneralCase("green", 1.0, "text", 1.0),       GeneralCase(1.0, 1.0, 0.5, 0.5),
    GeneralCase("green", 1.0, -99.0, -99.0),      GeneralCase("red", 1.0, kInf, 0.5),
    GeneralCase("blue", 2.0, 0.5, kNaN),          GeneralCase("", 1.0, 2.0, 2.0),
    GeneralCase("green", 1.0, -2.5, 0.75),
};

TEST(LinearFamiliesFusedCaseTest, GeneralLinearScoresEveryCaseAsTheGeneralSteps) {
    const std::vector<std::pair<const char*, GeneralLinear>> variants = {
        {"with covariance", {}},
        {"without covariance", {false}},
        {"linearSVM", {true, true}},
        {"df below 1", {true, false, 0.5}},
        {"df missing", {true, false, NumericValue::GetSysmisValue()}},
        {"declared missing value", {true, false, 12.0, true}},
        {"colour without declared levels", {true, false, 12.0, false, false}},
        {"blue declared missing", {true, false, 12.0, false, true, true}},
        {"declared ranges", {true, false, 12.0, false, true, false, true}},
    };
    for (const auto& [name, options] : variants) {
        for (const bool validation : {true, false}) {
            for (const bool predictionOnly : {false, true}) {
                Twins<GLRModel> twins([&options = options] { return BuildGeneralLinear(options); });
                twins.ForBoth([&](GLRModel& model) {
                    model.SetScoreCaseValidationCheck(validation);
                    model.SetPredictionOnly(predictionOnly);
                });
                twins.ExpectSameScores(kGeneralCases,
                                       std::string(name) + (validation ? "" : ", no validation") +
                                           (predictionOnly ? ", prediction only" : ""));
            }
        }
    }
}

// The plan is compiled from what FinishSetup made: a model finished again
// with other cells and estimates must be scored by the new ones.
TEST(LinearFamiliesFusedCaseTest, GeneralLinearFollowsAModelFinishedAgain) {
    Twins<GLRModel> twins([] { return BuildGeneralLinear({}); });
    twins.ExpectSameScores({kGeneralCases[0]}, "first");
    twins.ForBoth([](GLRModel& model) {
        model.GetNumericPPMatrix()[model.GetParameterIndex("p4")][model.GetPredictorIndex("x0")] =
            3.0;
        model.GetParamTable()->SetCell("GLRdummy", "p9", ParamTableCell(1.5, 1));
        model.FinishSetup();
    });
    twins.ExpectSameScores(kGeneralCases, "finished again");
    const double x0 = 1.5;
    const double x1 = -2.0;
    // p0, green, g = 1, x0 cubed, x1 squared, green by x0, x0 to 2.5 (as
    // x0 cubed), x1 to 0, and p9's new estimate times x0.
    const double expected =
        ((((((((1.0 + 2.0) + 0.75) + 3.0 * (x0 * x0 * x0)) + 0.25 * (x1 * x1)) + 0.5 * x0) +
           -0.125 * (x0 * x0 * x0)) +
          0.3) +
         1.5 * x0);
    EXPECT_EQ(twins.FusedPrediction(kGeneralCases[0]), expected);
}

// The t quantile is kept for the df of the last case: a df set after
// scoring must be the one the interval uses.
TEST(LinearFamiliesFusedCaseTest, GeneralLinearIntervalFollowsTheDfSetAfterScoring) {
    std::unique_ptr<GLRModel> model = BuildGeneralLinear({});
    BaseCaseRecord record(*model->GetDictionary());
    Fill(record, kGeneralCases[0]);
    ScoreResult* result = nullptr;
    for (const double df : {12.0, 5.0, 0.0, 5.0}) {
        model->SetDF(df);
        // Without a quantile there is no interval: it stays system-missing.
        ASSERT_EQ(model->GetScore(&record, result, false).GetErrorCode(), 0);
        const auto& linear = *static_cast<const LRResult*>(result);
        const double prediction = linear.GetPrediction()->GetDouble();
        if (df > 0.0) {
            EXPECT_EQ(linear.GetCITop(), prediction + TwoSidedT05(df) * linear.GetStdDev()) << df;
        } else {
            EXPECT_EQ(linear.GetCITop(), NumericValue::GetSysmisValue()) << df;
        }
    }
    delete result;
}

// ---- generalized linear ---------------------------------------------------

struct Generalized {
    GZLRModel::DistType distribution = GZLRModel::DistPoisson;
    GZLRModel::LinkFunction link = GZLRModel::LinkLog;
    double linkParameter = 0.0;
    bool covariance = true;
    bool offsetVariable = true;
    bool trialsVariable = false;
    int trialsValue = 0;
    // A two-category target "no", "yes"; the estimates are yes's.
    bool binary = false;
    // A text factor in the design, colour green.
    bool factor = false;
    // x0 is valid in [-10, 10] and used as it is outside; "off" declares
    // the missing value -9. Neither is then a plain number.
    bool declaredRanges = false;
};

// Intercept, x0, x1 squared, x0 by x1, x1 with an estimate of 0, x1 to 0.5,
// x0 to -1 (exponent below 0: x0 leaves the product alone unless it is 0).
std::unique_ptr<GZLRModel> BuildGeneralized(const Generalized& options) {
    auto model = std::make_unique<GZLRModel>();
    auto* dictionary = new BaseDictionary();
    if (options.binary) {
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        for (const char* category : {"no", "yes"}) {
            target->DeclareCategory(new StringValue(category), category);
        }
        dictionary->AddVar("y", target);
    } else {
        dictionary->AddVar("y", Continuous("y"));
    }
    for (const char* name : {"x0", "x1", "off", "n"}) {
        dictionary->AddVar(name, Continuous(name));
    }
    dictionary->AddVar("colour", Colour());
    if (options.declaredRanges) {
        ScoreDictVar* x0 = dictionary->GetVar("x0");
        x0->AddInterval({ScoreDictVar::CLOSED_CLOSED, -10.0, 10.0});
        x0->SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_IS);
        dictionary->GetVar("off")->AddMissingValue(new NumericValue(-9.0));
    }
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    model->SetMissingValuePolicy(ScoreModel::MV_MISSING_PREDICTION);
    model->SetDistType(options.distribution);
    model->SetLinkFunction(options.link);
    model->SetLinkParameter(options.linkParameter);
    const std::vector<double> betas = {0.2, 0.3, -0.15, 0.05, 0.0, 0.4, 0.1, -0.6};
    for (std::size_t p = 0; p < betas.size(); ++p) {
        model->AddParameter("p" + std::to_string(p), "p" + std::to_string(p));
    }
    for (const char* name : {"x0", "x1"}) {
        model->AddPredictor(name);
        model->SetVarRole(name, ScoreModel::ROLE_COVARIATE);
    }
    if (options.factor) {
        model->AddPredictor("colour");
        model->SetVarRole("colour", ScoreModel::ROLE_FACTOR);
    }
    if (options.offsetVariable) {
        model->SetVarRole("off", ScoreModel::ROLE_OFFSET);
        EXPECT_TRUE(model->SetOffsetVar(dictionary->GetVar("off")));
    } else {
        EXPECT_TRUE(model->SetOffsetValue(-0.25));
    }
    if (options.trialsVariable) {
        model->SetVarRole("n", ScoreModel::ROLE_TRIALS);
        EXPECT_TRUE(model->SetTrialsVar(dictionary->GetVar("n")));
    } else if (options.trialsValue > 0) {
        EXPECT_TRUE(model->SetTrialsValue(options.trialsValue));
    }
    EXPECT_TRUE(model->Setup());
    const std::string row = options.binary ? "yes" : "GZLRdummy";
    for (std::size_t p = 0; p < betas.size(); ++p) {
        model->GetParamTable()->SetCell(row, "p" + std::to_string(p), ParamTableCell(betas[p], 1));
    }
    if (options.binary) {
        model->UpdateResAndRefCat("yes");
    }
    PPCMatrix& cells = *model->GetPPCMatrix();
    cells.SetCell("p1", "x0", new NumericValue(1.0));
    cells.SetCell("p2", "x1", new NumericValue(2.0));
    cells.SetCell("p3", "x0", new NumericValue(1.0));
    cells.SetCell("p3", "x1", new NumericValue(1.0));
    cells.SetCell("p4", "x1", new NumericValue(1.0));
    cells.SetCell("p5", "x1", new NumericValue(0.5));
    cells.SetCell("p6", "x0", new NumericValue(-1.0));
    if (options.factor) {
        cells.SetCell("p7", "colour", new StringValue("green"));
    }
    if (options.covariance) {
        FillCovariance(static_cast<int>(betas.size()),
                       [&](const std::string& r, const std::string& c, double cell) {
                           model->CreatePCovMatrix()->SetCell(r, c, cell);
                       });
    }
    model->FinishSetup();
    return model;
}

Case GeneralizedCase(Cell x0, Cell x1, Cell off = 0.1, Cell n = 4.0, Cell colour = "green") {
    return {{"x0", x0}, {"x1", x1}, {"off", off}, {"n", n}, {"colour", colour}};
}

const std::vector<Case> kGeneralizedCases = {
    GeneralizedCase(0.5, 1.5),
    GeneralizedCase(0.0, 2.0),
    GeneralizedCase(1.0, 1.0, -0.0, 3.7),
    GeneralizedCase(-0.0, 0.25, 0.5, 1e12),
    GeneralizedCase(2.0, -1.0),
    GeneralizedCase(40.0, 30.0, 700.0),
    GeneralizedCase(-40.0, 30.0, -800.0),
    GeneralizedCase(1e-300, 1e155),
    GeneralizedCase(std::monostate{}, 1.0),
    GeneralizedCase(1.0, 1.0, std::monostate{}),
    GeneralizedCase(1.0, 1.0, 0.0, std::monostate{}),
    GeneralizedCase(1.0, "text"),
    GeneralizedCase(kInf, 1.0),
    GeneralizedCase(0.5, kNaN),
    GeneralizedCase(0.5, 1.5, 0.1, 4.0, "red"),
    GeneralizedCase(0.5, 1.5, 0.1, 4.0, "purple"),
    GeneralizedCase(0.5, 1.5, 0.1, 4.0, std::monostate{}),
    GeneralizedCase(0.5, 1.5, 0.1, 4.0, 1.0),
    GeneralizedCase(0.5, 1.5, 0.1, 4.0, "teal"),
    GeneralizedCase(-1.5, 0.75, 0.2, 0.5),
    GeneralizedCase(12.0, 0.75, -9.0),
};

TEST(LinearFamiliesFusedCaseTest, GeneralizedLinearScoresEveryCaseAsTheGeneralSteps) {
    using G = GZLRModel;
    std::vector<std::pair<const char*, Generalized>> variants = {
        {"Poisson log, offset variable", {}},
        {"without covariance", {G::DistPoisson, G::LinkLog, 0.0, false}},
        {"binomial logit, trials variable",
         {G::DistBinomial, G::LinkLogit, 0.0, true, false, true}},
        {"binomial power -0.5, trials value",
         {G::DistBinomial, G::LinkPower, -0.5, true, true, false, 5}},
        {"log complement", {G::DistBinomial, G::LinkLogC, 0.0, true, false}},
        {"gamma odds power", {G::DistGamma, G::LinkOddsPower, 0.5}},
        {"normal identity, offset value", {G::DistNormal, G::LinkIdentity, 0.0, true, false}},
        {"two categories, probit",
         {G::DistBinomial, G::LinkProbit, 0.0, true, true, false, 0, true}},
        {"two categories, without covariance",
         {G::DistBinomial, G::LinkCLogLog, 0.0, false, true, false, 0, true}},
        {"a factor in the design",
         {G::DistPoisson, G::LinkLog, 0.0, true, true, false, 0, false, true}},
        {"a factor and declared ranges",
         {G::DistPoisson, G::LinkLog, 0.0, true, true, false, 0, false, true, true}},
        {"two categories, a factor",
         {G::DistBinomial, G::LinkLogit, 0.0, true, true, false, 0, true, true}},
    };
    for (const auto& [name, options] : variants) {
        for (const bool validation : {true, false}) {
            for (const bool predictionOnly : {false, true}) {
                Twins<GZLRModel> twins([&options = options] { return BuildGeneralized(options); });
                twins.ForBoth([&](GZLRModel& model) {
                    model.SetScoreCaseValidationCheck(validation);
                    model.SetPredictionOnly(predictionOnly);
                });
                twins.ExpectSameScores(kGeneralizedCases,
                                       std::string(name) + (validation ? "" : ", no validation") +
                                           (predictionOnly ? ", prediction only" : ""));
            }
        }
    }
}

// A plan compiled for the first cases must follow a cell set anew and an
// exponent changed in place.
TEST(LinearFamiliesFusedCaseTest, GeneralizedLinearFollowsCellsChangedAfterScoring) {
    Twins<GZLRModel> twins([] { return BuildGeneralized({}); });
    twins.ExpectSameScores({kGeneralizedCases[0]}, "first");
    twins.ForBoth(
        [](GZLRModel& model) { model.GetPPCMatrix()->SetCell("p7", "x1", new NumericValue(3.0)); });
    twins.ExpectSameScores(kGeneralizedCases, "cell set anew");
    twins.ForBoth([](GZLRModel& model) {
        static_cast<NumericValue*>(model.GetPPCMatrix()->GetCell("p2", "x1"))->SetDoubleValue(1.5);
    });
    twins.ExpectSameScores(kGeneralizedCases, "exponent changed");
    // x0 = 0.5, x1 = 1.5, offset 0.1, log link: the cells as they are now.
    const double x0 = 0.5;
    const double x1 = 1.5;
    const double eta = ((((((0.2 + 0.3 * x0) + -0.15 * std::pow(x1, 1.5)) + 0.05 * (x0 * x1)) +
                          0.4 * std::pow(x1, 0.5)) +
                         0.1) +
                        -0.6 * std::pow(x1, 3.0)) +
                       0.1;
    EXPECT_EQ(twins.FusedPrediction(kGeneralizedCases[0]), std::exp(eta));
}

} // namespace
} // namespace MCQuillon_931
