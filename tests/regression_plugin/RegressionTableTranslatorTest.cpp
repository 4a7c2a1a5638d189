// RegressionModel documents read by the regression-table plug-in and
// scored case by case: each predictor kind, the classification
// conventions, missing inputs and the refusals. Expected values are worked
// out from the documents in the comments beside them.

#include "regression_plugin/RegressionTableTranslator.h"
#include "CatchRefusal.h"
#include "XmlTestDocument.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/values/NumericValue.h"
#include "regression_plugin/RegressionTableModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using MCQuillon_931::RegressionTableTranslator;

// x, z continuous; c categorical (a, b, c); the target field's declaration
// and the model's attributes and tables are the test's.
const std::string kActiveFields =
    "<MiningField name='x'/><MiningField name='z'/><MiningField name='c'/>";

std::string Document(const std::string& target, const std::string& attributes,
                     const std::string& body, const std::string& activeFields = kActiveFields) {
    return "<PMML xmlns='http://www.dmg.org/PMML-4_4' version='4.4'>\n"
           "<DataDictionary>\n"
           "<DataField name='x' optype='continuous' dataType='double'/>\n"
           "<DataField name='z' optype='continuous' dataType='double'/>\n"
           "<DataField name='c' optype='categorical' dataType='string'>"
           "<Value value='a'/><Value value='b'/><Value value='c'/></DataField>\n" +
           target +
           "\n</DataDictionary>\n"
           "<RegressionModel " +
           attributes + ">\n<MiningSchema><MiningField name='t' usageType='target'/>" +
           activeFields + "</MiningSchema>\n" + body + "\n</RegressionModel>\n</PMML>";
}

const std::string kContinuousTarget = "<DataField name='t' optype='continuous' dataType='double'/>";
// The order of the values is no before yes, while the binary tests put the table for yes first, so
// a mix-up of dictionary order and table order would swap the probabilities.
const std::string kBinaryTarget = "<DataField name='t' optype='categorical' dataType='string'>"
                                  "<Value value='no'/><Value value='yes'/></DataField>";
// The classification tests deliberately list their tables in orders other than p, q, r, so a
// category has to be found by its targetCategory and not by position.
const std::string kThreeCategories = "<DataField name='t' optype='categorical' dataType='string'>"
                                     "<Value value='p'/><Value value='q'/><Value value='r'/>"
                                     "</DataField>";

// The parsed document is destroyed on return, so the model must hold everything it needs for
// scoring by itself. The caller owns the model. A refusal leaves this function as an exception,
// which the refusal test catches around the call.
std::unique_ptr<ScoreModel> Read(const std::string& text) {
    const XmlTestDocument doc = XmlTestDocument::FromText(text);
    RegressionTableTranslator translator;
    return std::unique_ptr<ScoreModel>(translator.ParseFromTree(doc.Document(), "UTF-8"));
}

// The defaults stand for no prediction: when scoring yields none, only the status is filled in,
// while the number stays unset and the category and probabilities stay empty. Tests of failed
// cases check for exactly that.
struct Scored {
    long status = 0;
    std::optional<double> number; // a regression's prediction
    std::string category;         // a classification's prediction
    std::map<std::string, double> probabilities;
};

using Cells = std::vector<std::pair<const char*, const char*>>;

// Runs one case through the model the way a host would, with every value given as text, and
// gathers the outcome into a plain struct so that tests need not deal with result ownership.
Scored Score(ScoreModel& model, const Cells& cells) {
    BaseCaseRecord record(*model.GetDictionary());
    // Fields that the test does not list must count as missing, so all are marked absent before
    // the listed ones are set. Done the other way round, this would wipe the values just set.
    record.SetAllAbsent();
    for (const auto& [name, text] : cells)
        record.SetText(record.GetIndex(name), text);
    ScoreResult* result = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, result, false);
    // GetScore hands back a raw pointer. It is taken into ownership before the status is looked
    // at, so a result that comes with a failing status is released too.
    std::unique_ptr<ScoreResult> owned(result);
    Scored scored;
    scored.status = status.GetErrorCode();
    // A failed case may have no result, or a result without a prediction; both end here with the
    // status alone.
    if (!owned || !owned->GetPrediction())
        return scored;
    // The target's type decides how the result may be read: the downcast below is valid only
    // because a categorical target yields a classification result.
    if (model.GetTargetVar()->IsCategorical()) {
        scored.category = owned->GetPrediction()->GetString();
        // Probabilities are keyed by category text, so the tests do not depend on the order in
        // which the model lists them.
        for (const auto& [value, percent] :
             static_cast<const ScoreClsResult&>(*owned).GetAllValuePercent())
            scored.probabilities[value->GetString()] = percent;
    } else {
        scored.number = owned->GetPrediction()->GetDouble();
    }
    return scored;
}

// This is the closed form the binary expectations share. Its arguments here are small, so it needs
// no care about overflow.
double Logistic(double y) {
    return 1.0 / (1.0 + std::exp(-y));
}

// The document names x in two numeric predictors and again in a product term, so contributions
// have to add up rather than replace each other. For x = 2, z = 3, c = b the sum is 1 + 4 + 0.5 *
// 8 + 4 - 6 = 7. Category a has no predictor and adds nothing.
TEST(RegressionTableTranslatorTest, ScoresEachPredictorKind) {
    // t = 1 + 2x + 0.5x^3 + 4[c = b] - 1.5[c = c] - xz
    const auto model = Read(Document(kContinuousTarget, "functionName='regression'",
                                     "<RegressionTable intercept='1'>"
                                     "<NumericPredictor name='x' coefficient='2'/>"
                                     "<NumericPredictor name='x' exponent='3' coefficient='0.5'/>"
                                     "<CategoricalPredictor name='c' value='b' coefficient='4'/>"
                                     "<CategoricalPredictor name='c' value='c' coefficient='-1.5'/>"
                                     "<PredictorTerm coefficient='-1'><FieldRef field='x'/>"
                                     "<FieldRef field='z'/></PredictorTerm>"
                                     "</RegressionTable>"));
    const struct {
        Cells cells;
        double expected;
    } rows[] = {
        {{{"x", "2"}, {"z", "3"}, {"c", "b"}}, 1 + 4 + 4 + 4 - 6},
        {{{"x", "-1"}, {"z", "0.5"}, {"c", "a"}}, 1 - 2 - 0.5 + 0.5},
        {{{"x", "0.5"}, {"z", "-2"}, {"c", "c"}}, 1 + 1 + 0.0625 - 1.5 + 1},
    };
    // All cases go through the same model object, so a term left over from an earlier case would
    // show up in a later one.
    for (const auto& row : rows) {
        const Scored scored = Score(*model, row.cells);
        EXPECT_EQ(scored.status, 0);
        ASSERT_TRUE(scored.number);
        EXPECT_DOUBLE_EQ(*scored.number, row.expected);
    }
}

// Every document is scored on one case, x = 1, z = 0.75, c = b, so the rows differ only in how the
// table values become probabilities and in which category wins.
TEST(RegressionTableTranslatorTest, ClassificationConventions) {
    // y1 = 0.5 + x, y2 = -1 + 2z, y3 = 0 for the three-category documents.
    const std::string threeTables =
        "<RegressionTable intercept='0' targetCategory='r'/>"
        "<RegressionTable intercept='0.5' targetCategory='p'>"
        "<NumericPredictor name='x' coefficient='1'/></RegressionTable>"
        "<RegressionTable intercept='-1' targetCategory='q'>"
        "<NumericPredictor name='z' coefficient='2'/></RegressionTable>";
    // This gives y1 = 1.5 and y2 = 0.5. Under simplemax, with r at 0, the probabilities are
    // therefore 0.75, 0.25 and 0.
    const double y1 = 0.5 + 1.0, y2 = -1.0 + 2.0 * 0.75; // x = 1, z = 0.75
    // The last 1.0 is exp(0), the share of the empty table for r.
    const double sum = std::exp(y1) + std::exp(y2) + 1.0;
    // The value is 2.75, far enough above 0 for yes to win in each row that uses this table.
    const double yBinary = 0.25 - 0.5 * 1.0 + 3.0; // [c = b]
    // Used alone, this table gives the probability of yes, and the category without a table gets
    // the complement.
    const std::string binaryTable = "<RegressionTable intercept='0.25' targetCategory='yes'>"
                                    "<NumericPredictor name='x' coefficient='-0.5'/>"
                                    "<CategoricalPredictor name='c' value='b' coefficient='3'/>"
                                    "</RegressionTable>";
    // An intercept of 0 without predictors makes no the reference category. Softmax over both
    // tables is then exp(y) / (exp(y) + 1), the same as the logistic of y, which is why those rows
    // share their expected values.
    const std::string baseTable = "<RegressionTable intercept='0' targetCategory='no'/>";
    const struct {
        const char* name;
        std::string document;
        std::map<std::string, double> expected;
        // The winner is the category with the largest probability, not the first table's. In the
        // cloglog row yes gets 1 - exp(-exp(-0.5)), about 0.455, so no is predicted. In the none
        // row p gets 1 - 0.2 - 0.5 = 0.3 whatever its own intercept, and r wins with 0.5.
        const char* predicted;
    } rows[] = {
        {"softmax, tables in another order",
         Document(kThreeCategories, "functionName='classification' normalizationMethod='softmax'",
                  threeTables),
         {{"p", std::exp(y1) / sum}, {"q", std::exp(y2) / sum}, {"r", 1.0 / sum}},
         "p"},
        {"simplemax",
         Document(kThreeCategories, "functionName='classification' normalizationMethod='simplemax'",
                  threeTables),
         {{"p", y1 / (y1 + y2)}, {"q", y2 / (y1 + y2)}, {"r", 0.0}},
         "p"},
        {"none: the last table's category has the rest",
         Document(kThreeCategories, "functionName='classification'",
                  "<RegressionTable intercept='0.2' targetCategory='q'/>"
                  "<RegressionTable intercept='0.5' targetCategory='r'/>"
                  "<RegressionTable intercept='0.9' targetCategory='p'/>"),
         {{"q", 0.2}, {"r", 0.5}, {"p", 0.3}},
         "r"},
        {"binary, one table",
         Document(kBinaryTarget, "functionName='classification' normalizationMethod='logit'",
                  binaryTable),
         {{"yes", Logistic(yBinary)}, {"no", 1.0 - Logistic(yBinary)}},
         "yes"},
        {"binary, softmax with an intercept-only second table",
         Document(kBinaryTarget, "functionName='classification' normalizationMethod='softmax'",
                  binaryTable + baseTable),
         {{"yes", Logistic(yBinary)}, {"no", 1.0 - Logistic(yBinary)}},
         "yes"},
        {"binary, cloglog of the first table",
         Document(kBinaryTarget, "functionName='classification' normalizationMethod='cloglog'",
                  "<RegressionTable intercept='-0.5' targetCategory='yes'/>" + baseTable),
         {{"yes", 1.0 - std::exp(-std::exp(-0.5))}, {"no", std::exp(-std::exp(-0.5))}},
         "no"},
        {"functionName regression over a categorical target",
         Document(kBinaryTarget, "functionName='regression' normalizationMethod='softmax'",
                  binaryTable + baseTable),
         {{"yes", Logistic(yBinary)}, {"no", 1.0 - Logistic(yBinary)}},
         "yes"},
    };
    for (const auto& row : rows) {
        const auto model = Read(row.document);
        const Scored scored = Score(*model, {{"x", "1"}, {"z", "0.75"}, {"c", "b"}});
        EXPECT_EQ(scored.status, 0) << row.name;
        EXPECT_EQ(scored.category, row.predicted) << row.name;
        // Comparing the sizes catches an additional category in the result, which the loop over
        // the expected ones would not notice.
        ASSERT_EQ(scored.probabilities.size(), row.expected.size()) << row.name;
        for (const auto& [category, probability] : row.expected)
            EXPECT_NEAR(scored.probabilities.at(category), probability, 1e-15)
                << row.name << ", " << category;
    }
}

// The table is t = 1 + 2x + 4[c = b]. The same kinds of defective input go to two models, one with
// plain mining fields and one with replacement attributes, to show that the treatment comes from
// the MiningField and not from the predictors.
TEST(RegressionTableTranslatorTest, MissingAndInvalidInputsMakeTheResultMissing) {
    const std::string table = "<RegressionTable intercept='1'>"
                              "<NumericPredictor name='x' coefficient='2'/>"
                              "<CategoricalPredictor name='c' value='b' coefficient='4'/>"
                              "</RegressionTable>";
    // The arguments are spliced into the two MiningField elements as raw attribute text, so a
    // non-empty one must start with a blank. Field z is left out of the schema, since no predictor
    // uses it.
    const auto document = [&](const std::string& x, const std::string& c) {
        return Read(Document(kContinuousTarget, "functionName='regression'", table,
                             "<MiningField name='x'" + x + "/><MiningField name='c'" + c + "/>"));
    };
    // Without attributes nothing is replaced: an absent value and an invalid one each end the
    // case, with a status of their own.
    const auto plain = document("", "");
    // The MiningField's replacement stands in for an absent value, and for
    // an invalid one taken as missing; asIs scores an undeclared category
    // as one no predictor names.
    const auto replaced =
        document(" missingValueReplacement='10' invalidValueTreatment='asMissing'",
                 " missingValueReplacement='b' invalidValueTreatment='asIs'");
    const struct {
        const char* name;
        // A reference, not a copy: both models are owned by the pointers above, which outlive this
        // table.
        const ScoreModel& model;
        Cells cells;
        long status;
        // With replacements, an absent x counts as 10, so the case with c = a gives 1 + 2 * 10 =
        // 21. With both absent, c counts as b and the result is 25. An undeclared d taken asIs
        // matches no predictor, which leaves 1 + 2 = 3 for x = 1.
        double expected; // when the status is 0
    } rows[] = {
        {"all present", *plain, {{"x", "1"}, {"c", "b"}}, 0, 7.0},
        {"a field no predictor reads", *plain, {{"x", "1"}, {"c", "a"}}, 0, 3.0},
        {"a NumericPredictor's field absent",
         *plain,
         {{"c", "b"}},
         MCQuillon_931::kMissingValueStatus,
         0},
        {"a CategoricalPredictor's field absent",
         *plain,
         {{"x", "1"}},
         MCQuillon_931::kMissingValueStatus,
         0},
        {"a category the field does not declare",
         *plain,
         {{"x", "1"}, {"c", "d"}},
         MCQuillon_931::kInvalidValueStatus,
         0},
        {"a text where a number is needed",
         *plain,
         {{"x", "one"}, {"c", "a"}},
         MCQuillon_931::kInvalidValueStatus,
         0},
        {"replaced: x absent", *replaced, {{"c", "a"}}, 0, 1.0 + 20.0},
        {"replaced: c absent", *replaced, {{"x", "1"}}, 0, 1.0 + 2.0 + 4.0},
        {"replaced: both absent", *replaced, {}, 0, 1.0 + 20.0 + 4.0},
        {"asMissing: a text for x", *replaced, {{"x", "one"}, {"c", "a"}}, 0, 1.0 + 20.0},
        {"asIs: an undeclared category", *replaced, {{"x", "1"}, {"c", "d"}}, 0, 1.0 + 2.0},
    };
    for (const auto& row : rows) {
        // Score needs a model it can modify. The cast is well defined because the objects behind
        // these references were not created const.
        const Scored scored = Score(const_cast<ScoreModel&>(row.model), row.cells);
        EXPECT_EQ(scored.status, row.status) << row.name;
        // A failing case must not carry a number either, so that a caller who overlooks the status
        // cannot take a partial sum for a prediction.
        if (row.status != 0) {
            EXPECT_FALSE(scored.number) << row.name;
            continue;
        }
        ASSERT_TRUE(scored.number) << row.name;
        EXPECT_DOUBLE_EQ(*scored.number, row.expected) << row.name;
    }
}

} // namespace

namespace {

// Each row starts from a document that is acceptable apart from one defect. The code tells which
// rule was applied, and the fragment shows that the message points at the offending element or
// value.
TEST(RegressionTableTranslatorTest, RefusesWhatItCannotScoreNamingIt) {
    const std::string numericTable =
        "<RegressionTable intercept='1'><NumericPredictor name='x' coefficient='2'/>"
        "</RegressionTable>";
    // Over three categories these two tables are one short, which is a refusal in itself. The rows
    // about targetCategory add a third table, so that the count is right and only the category is
    // wrong.
    const std::string twoTables = "<RegressionTable intercept='1' targetCategory='p'/>"
                                  "<RegressionTable intercept='0' targetCategory='q'/>";
    const std::string threeTables =
        twoTables + "<RegressionTable intercept='0' targetCategory='r'/>";
    const std::string regression = "functionName='regression'";
    const std::string classification = "functionName='classification'";
    std::string noTarget = Document(kContinuousTarget, regression, numericTable);
    const std::string targetField = "<MiningField name='t' usageType='target'/>";
    // The text must match what Document writes, character for character. If it were not found,
    // erase would throw for a position past the end instead of quietly leaving the target in
    // place. The DataField for t stays in the dictionary; only its use as the target is gone.
    noTarget.erase(noTarget.find(targetField), targetField.size());
    const struct {
        const char* name;
        std::string document;
        // A word that is not a value of its attribute, such as logistic or asNull, gives 260413. A
        // method that is known but does not fit the kind of model, such as simplemax for a
        // regression, gives 260602.
        long code;
        // The text may stand anywhere in the message. Those with a line number depend on the line
        // layout that Document produces.
        const char* fragment;
    } rows[] = {
        {"functionName", Document(kContinuousTarget, "functionName='clustering'", numericTable),
         260601, "functionName 'clustering' of RegressionModel (line 8)"},
        {"simplemax regression",
         Document(kContinuousTarget, regression + " normalizationMethod='simplemax'", numericTable),
         260602, "normalizationMethod 'simplemax' of RegressionModel (line 8)"},
        {"probit over three categories",
         Document(kThreeCategories, classification + " normalizationMethod='probit'", threeTables),
         260602, "a classification of 3 categories"},
        {"exp classification",
         Document(kThreeCategories, classification + " normalizationMethod='exp'", threeTables),
         260602, "normalizationMethod 'exp'"},
        {"unknown normalizationMethod",
         Document(kContinuousTarget, regression + " normalizationMethod='logistic'", numericTable),
         260413, "'logistic'"},
        {"two tables of a regression",
         Document(kContinuousTarget, regression, numericTable + numericTable), 260603,
         "has 2 RegressionTable elements"},
        {"too few tables", Document(kThreeCategories, classification, twoTables), 260603,
         "one per category (3)"},
        {"unknown targetCategory",
         Document(kThreeCategories, classification,
                  twoTables + "<RegressionTable intercept='0' targetCategory='s'/>"),
         260604, "targetCategory 's'"},
        {"repeated targetCategory",
         Document(kThreeCategories, classification,
                  twoTables + "<RegressionTable intercept='0' targetCategory='q'/>"),
         260605, "targetCategory 'q'"},
        {"NumericPredictor of a categorical field",
         Document(kContinuousTarget, regression,
                  "<RegressionTable intercept='1'><NumericPredictor name='c' coefficient='2'/>"
                  "</RegressionTable>"),
         260606, "NumericPredictor 'c'"},
        {"undeclared category",
         Document(kContinuousTarget, regression,
                  "<RegressionTable intercept='1'>"
                  "<CategoricalPredictor name='c' value='d' coefficient='2'/></RegressionTable>"),
         260607, "Value 'd' of CategoricalPredictor"},
        {"field not in the mining schema",
         Document(kContinuousTarget, regression, numericTable,
                  "<MiningField name='z'/><MiningField name='c'/>"),
         260608, "Field 'x' used by NumericPredictor"},
        {"no target", noTarget, 260609, "has no target field"},
        {"targetFieldName against the mining schema",
         Document(kContinuousTarget, regression + " targetFieldName='z'", numericTable), 260610,
         "targetFieldName 'z'"},
        {"classification of a continuous target",
         Document(kContinuousTarget, classification, numericTable), 260611,
         "Target 't' of a classification must be categorical"},
        {"a second binary table that computes something",
         Document(kBinaryTarget, classification + " normalizationMethod='probit'",
                  "<RegressionTable intercept='1' targetCategory='yes'/>"
                  "<RegressionTable intercept='0.5' targetCategory='no'/>"),
         260612, "probit classification"},
        {"invalidValueTreatment asValue",
         Document(kContinuousTarget, regression, numericTable,
                  "<MiningField name='x' invalidValueTreatment='asValue'/>"),
         260613, "field 'x'"},
        {"unknown invalidValueTreatment",
         Document(kContinuousTarget, regression, numericTable,
                  "<MiningField name='x' invalidValueTreatment='asNull'/>"),
         260413, "'asNull'"},
        {"not scorable",
         Document(kContinuousTarget, regression + " isScorable='false'", numericTable), 260281,
         "isScorable"},
    };
    for (const auto& row : rows) {
        // Refusal has to happen while the document is read, before any case is scored, so the
        // returned model is of no interest.
        const auto error = CatchRefusal([&] { Read(row.document); });
        // The error is dereferenced below. A document that was accepted therefore ends the test
        // here, with the row's name.
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name << ": " << error->GetMessage();
        EXPECT_NE(error->GetMessage().find(row.fragment), std::string::npos)
            << row.name << ": " << error->GetMessage();
    }
}

} // namespace

namespace {

// The predictor is reached through two derived fields, one global and one local to the model, so
// they must be evaluated in the order of their dependence: x and z, then xz, then shifted.
TEST(RegressionTableTranslatorTest, ReadsDerivedPredictorsAndTargetValuesThroughTheCore) {
    // xz = x * z in the TransformationDictionary; shifted = xz + 1 in
    // LocalTransformations, which reads it. t = 0.5 + 2 shifted.
    const std::string text =
        "<PMML xmlns='http://www.dmg.org/PMML-4_4' version='4.4'>\n<DataDictionary>"
        "<DataField name='x' optype='continuous' dataType='double'/>"
        "<DataField name='z' optype='continuous' dataType='double'/>"
        "<DataField name='t' optype='categorical' dataType='string'/></DataDictionary>\n"
        "<TransformationDictionary><DerivedField name='xz' optype='continuous' "
        "dataType='double'><Apply function='*'><FieldRef field='x'/><FieldRef field='z'/>"
        "</Apply></DerivedField></TransformationDictionary>\n"
        "<RegressionModel functionName='classification' normalizationMethod='logit'>"
        "<MiningSchema><MiningField name='t' usageType='target'/><MiningField name='x'/>"
        "<MiningField name='z'/></MiningSchema>"
        // The target declares no Values: its Targets give the categories.
        "<Targets><Target field='t'><TargetValue value='off'/><TargetValue value='on'/>"
        "</Target></Targets>"
        "<LocalTransformations><DerivedField name='shifted' optype='continuous' "
        "dataType='double'><Apply function='+'><FieldRef field='xz'/><Constant>1</Constant>"
        "</Apply></DerivedField></LocalTransformations>"
        "<RegressionTable intercept='0.5' targetCategory='on'>"
        "<NumericPredictor name='shifted' coefficient='2'/></RegressionTable>"
        "</RegressionModel>\n</PMML>";
    const auto model = Read(text);
    // Only the raw fields are set. For x = 1.5 and z = -2, xz is -3 and shifted is -2.
    const Scored scored = Score(*model, {{"x", "1.5"}, {"z", "-2"}});
    EXPECT_EQ(scored.status, 0);
    // The value is 0.5 - 4 = -3.5, so on has a probability of about 0.029 and off, which has no
    // table of its own, gets the rest and is predicted.
    const double y = 0.5 + 2.0 * (1.5 * -2.0 + 1.0);
    EXPECT_EQ(scored.category, "off");
    EXPECT_NEAR(scored.probabilities.at("on"), Logistic(y), 1e-15);
    EXPECT_NEAR(scored.probabilities.at("off"), 1.0 - Logistic(y), 1e-15);
    // With z absent the product is missing, and that has to pass through shifted to the predictor
    // and end the case, not count as 0.
    EXPECT_EQ(Score(*model, {{"x", "1.5"}}).status, MCQuillon_931::kMissingValueStatus);
}

} // namespace

namespace {

// Overflow can arise in the table's sum or only in the normalization, and both have to end in the
// same status rather than in an infinite or undefined prediction.
TEST(RegressionTableTranslatorTest, AResultBeyondTheDoubleRangeIsMissing) {
    // Only the table for p depends on x. With x = 1e308 its term is 1e309, beyond the largest
    // double of about 1.8e308, so the value becomes infinite.
    const std::string table = "<RegressionTable intercept='1' targetCategory='p'>"
                              "<NumericPredictor name='x' coefficient='10'/></RegressionTable>";
    const struct {
        const char* name;
        std::string document;
        // In the exp row the table value is an ordinary 1 + 2 * 500 = 1001; the overflow comes
        // only with exp, whose argument may not exceed about 709.
        const char* large; // x that makes the result infinite
    } rows[] = {
        {"exp of a large value",
         Document(kContinuousTarget, "functionName='regression' normalizationMethod='exp'",
                  "<RegressionTable intercept='1'><NumericPredictor name='x' coefficient='2'/>"
                  "</RegressionTable>"),
         "500"},
        {"an infinite table value",
         Document(kContinuousTarget, "functionName='regression'",
                  "<RegressionTable intercept='1'><NumericPredictor name='x' coefficient='10'/>"
                  "</RegressionTable>"),
         "1e308"},
        {"softmax of an infinite table value",
         Document(kThreeCategories, "functionName='classification' normalizationMethod='softmax'",
                  table + "<RegressionTable intercept='0' targetCategory='q'/>"
                          "<RegressionTable intercept='0' targetCategory='r'/>"),
         "1e308"},
    };
    for (const auto& row : rows) {
        const auto model = Read(row.document);
        // The same model must score an ordinary x first, so the later failure is due to the size
        // of the value and not to the document.
        EXPECT_EQ(Score(*model, {{"x", "1"}}).status, 0) << row.name;
        const Scored scored = Score(*model, {{"x", row.large}});
        EXPECT_EQ(scored.status, MCQuillon_931::kNonFiniteResultStatus) << row.name;
        EXPECT_FALSE(scored.number) << row.name;
        // The rows mix regressions and classifications, so both kinds of prediction are checked;
        // the one that does not apply keeps its default.
        EXPECT_EQ(scored.category, "") << row.name;
    }
}

} // namespace

namespace {

// Here all table values are finite, so a check for overflow alone would let these cases through:
// the probabilities themselves have to be examined.
TEST(RegressionTableTranslatorTest, ProbabilitiesOutsideZeroToOneAreNotScored) {
    // p: x, q: z / 4, r: 0. With x = 0.25 and z = 0.5 both methods give sound
    // probabilities; z = -12 sends simplemax's sum below zero, and z = 4 lets
    // none's first two tables pass 1, leaving r less than nothing.
    const std::string tables = "<RegressionTable intercept='0' targetCategory='p'>"
                               "<NumericPredictor name='x' coefficient='1'/></RegressionTable>"
                               "<RegressionTable intercept='0' targetCategory='q'>"
                               "<NumericPredictor name='z' coefficient='0.25'/></RegressionTable>"
                               "<RegressionTable intercept='0' targetCategory='r'/>";
    const struct {
        const char* name;
        const char* method;
        // For z = -12 the table values are 0.25, -3 and 0 with the sum -2.75, so simplemax would
        // give p a negative share and q more than 1. For z = 4 they are 0.25 and 1, and none would
        // leave r with 1 - 1.25 = -0.25.
        const char* z; // the value that makes the probabilities unsound
    } rows[] = {
        {"simplemax over a negative sum", "simplemax", "-12"},
        {"none: the rest below zero", "none", "4"},
    };
    for (const auto& row : rows) {
        // Both rows use the same tables and differ only in the method, since each method fails in
        // its own way.
        const auto model = Read(Document(
            kThreeCategories,
            std::string("functionName='classification' normalizationMethod='") + row.method + "'",
            tables));
        // With x = 0.25 and z = 0.5 the first two values are 0.25 and 0.125. Simplemax makes them
        // 2/3 and 1/3, and none leaves 0.625 for r, so the same documents are scored normally
        // here.
        EXPECT_EQ(Score(*model, {{"x", "0.25"}, {"z", "0.5"}}).status, 0) << row.name;
        const Scored scored = Score(*model, {{"x", "0.25"}, {"z", row.z}});
        EXPECT_EQ(scored.status, MCQuillon_931::kUnsoundProbabilitiesStatus) << row.name;
        EXPECT_EQ(scored.category, "") << row.name;
    }
}

} // namespace
