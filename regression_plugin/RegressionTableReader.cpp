/*
 * Turns the RegressionTable children of the model element into RegressionTable values and hands
 * them to parse.model. ReadRegressionTables gathers the elements and checks their number and the
 * normalization before it reads any; one TableReader then reads them in document order, and for a
 * classification each is matched to a category of the target. Terms hold indexes into the model's
 * inputs and category codes, not names, so the field look-ups are over once reading ends. The
 * model, its classification flag, the target and the replacements must be in the parse beforehand.
 * A document that breaks a rule leaves through ThrowReadingError, and the code after such a call
 * relies on it not returning.
 */
#include "regression_plugin/RegressionTableReader.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "regression_plugin/RegressionReaderError.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using BT = BaseTranslator;
using xercesc::DOMElement;
namespace Error = RegressionReaderError;

// These two words serve only the message for a field of the wrong kind.
constexpr const char* kContinuous = "continuous";
constexpr const char* kCategorical = "categorical";

std::string ForcedText(const DOMElement* element, const char* name) {
    return BT::ToString(BT::GetAttributeForced(element, name));
}

// The second argument of VerifyDouble names the attribute and its element, so that a message about
// the text can say where it stands.
double ForcedNumber(const DOMElement* element, const char* name) {
    return BT::VerifyDouble(ForcedText(element, name),
                            std::string(name) + " of " + ElementText(element));
}

// The fallback is used only when GetAttribute gives null. Text that is present is always
// converted, so a malformed number is not replaced by the fallback.
double NumberOr(const DOMElement* element, const char* name, double fallback) {
    const XMLCh* text = BT::GetAttribute(element, name);
    if (text == nullptr)
        return fallback;
    return BT::VerifyDouble(BT::ToString(text), std::string(name) + " of " + ElementText(element));
}

// The code of a category text in the field's encoder. A field whose data
// dictionary lists its Values accepts only those; any other field learns
// the category.
int CategoryCode(ScoreDictVar& field, const std::string& text, const std::string& where) {
    // This has to come first, since the field's encoder is dereferenced on the next line. It runs
    // at each call, also for a field met before.
    PMMLTranslator::SetupCatEncoder(&field);
    CategoryEncoder& encoder = *field.GetCategoryEncoder();
    std::unique_ptr<ScoreValue> value(field.CreateValue(text));
    // A text the field can make no value of gets -1, like a category the encoder does not know,
    // and is then refused below whatever the state of the category set.
    const int code = value ? encoder.GetIndex(value.get()) : -1;
    if (code >= 0)
        return code;
    // A field without a category set, or with one in another state than declared, goes on to learn
    // the category.
    const CategorySet* declared = field.GetCategorySet();
    if (value == nullptr ||
        (declared != nullptr && declared->GetState() == CategorySet::STATE_DECLARED))
        ThrowReadingError(Error::kPredictorCategory, {text, where, field.GetName()});
    // The category is added under the value's own text, not the raw attribute text.
    return encoder.AddCategory(value->GetString());
}

// Reads one RegressionTable element per call of Read. What the tables share lives in the parse: a
// field used by several tables is one input of the model, and their terms carry the same index.
class TableReader {
public:
    explicit TableReader(RegressionModelParse& parse) : parse_(parse) {}

    // Terms are sorted by kind and keep their document order within a kind. Child elements with
    // other tags are passed over, and a table without predictors is accepted: it is its intercept
    // alone.
    RegressionTable Read(const DOMElement* element) {
        RegressionTable table;
        table.intercept = ForcedNumber(element, Tags::XML_ATT_INTERCEPT);
        for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            if (HasTag(child, Tags::XML_ELE_NUMERICPREDICTOR))
                table.numericTerms.push_back(readNumeric(child));
            else if (HasTag(child, Tags::XML_ELE_CATEGORICALPREDICTOR))
                table.categoricalTerms.push_back(readCategorical(child));
            else if (HasTag(child, Tags::XML_ELE_PREDICTORTERM))
                table.productTerms.push_back(readProduct(child));
        }
        return table;
    }

private:
    // The input of the field that element names in its attribute, which
    // must be of the kind given.
    int input(const DOMElement* element, const char* attribute, bool categorical) {
        // For callers that need only the index; the field found is dropped.
        ScoreDictVar* field = nullptr;
        return input(element, attribute, categorical, field);
    }

    // Also gives the field back, which readCategorical needs to code its category. The field is
    // looked up and its kind checked before it is added, so a refused field never becomes an
    // input.
    int input(const DOMElement* element, const char* attribute, bool categorical,
              ScoreDictVar*& field) {
        const std::string name = ForcedText(element, attribute);
        field = parse_.FindPredictorField(name);
        if (field == nullptr)
            ThrowReadingError(Error::kUnknownPredictor, {name, ElementText(element)});
        // The message names the kind the element needs first and the kind the field has second: a
        // NumericPredictor on a categorical field gives "continuous", then "categorical".
        if (field->IsCategorical() != categorical)
            ThrowReadingError(Error::kFieldKind,
                              {DomLocation::NameOf(element), name, DomLocation::AtLine(element),
                               categorical ? kCategorical : kContinuous,
                               categorical ? kContinuous : kCategorical});
        RegressionInputs& inputs = parse_.model->GetInputs();
        // The count is taken before Add to tell a new field from a known one. With two inputs
        // present, a new field gets index 2, equal to the count, and is entered; a known one gets
        // 0 or 1 and is not entered again.
        const int count = inputs.GetCount();
        const int index = inputs.Add(field);
        if (index == count)
            enterInput(index, *field);
        return index;
    }

    // Work done once per field, at its first use in any table: it becomes a predictor of the
    // model, and the missing-value replacement of its MiningField, if there is one, is converted.
    void enterInput(int index, ScoreDictVar& field) {
        parse_.model->SetVarRole(&field, ScoreModel::ROLE_PREDICTOR);
        const auto replacement = parse_.replacements.find(field.GetName());
        // Without an entry under the field's name, the input stays as Add made it.
        if (replacement == parse_.replacements.end())
            return;
        const std::string where = std::string(Tags::XML_ATT_MININGFIELD_MISSREPLACE) +
                                  " of MiningField '" + field.GetName() + "'";
        // SetReplacement takes a number and a category code, of which one applies. A categorical
        // field passes 0.0 and its code, a continuous one its number and -1. The replacement
        // category goes through CategoryCode, so it meets the same declared-values rule as a
        // predictor's category.
        if (field.IsCategorical())
            parse_.model->GetInputs().SetReplacement(
                index, 0.0, CategoryCode(field, replacement->second, where));
        else
            parse_.model->GetInputs().SetReplacement(
                index, BT::VerifyDouble(replacement->second, where), -1);
    }

    // NumericPredictor@name, @exponent (1 when absent), @coefficient.
    NumericTerm readNumeric(const DOMElement* element) {
        NumericTerm term{};
        term.input = input(element, Tags::XML_ATT_NAME, false);
        term.exponent = NumberOr(element, Tags::XML_ATT_EXPONENT, 1.0);
        term.coefficient = ForcedNumber(element, Tags::XML_ATT_COEFFICIENT);
        return term;
    }

    // CategoricalPredictor@name, @value, @coefficient.
    CategoricalTerm readCategorical(const DOMElement* element) {
        CategoricalTerm term{};
        ScoreDictVar* field = nullptr;
        term.input = input(element, Tags::XML_ATT_NAME, true, field);
        // The code is resolved while the document is read, against the encoder of the field that
        // input() has just found; input() must therefore run first to set the pointer.
        term.code =
            CategoryCode(*field, ForcedText(element, Tags::XML_ATT_VALUE), ElementText(element));
        term.coefficient = ForcedNumber(element, Tags::XML_ATT_COEFFICIENT);
        return term;
    }

    // PredictorTerm@coefficient and its FieldRef children (continuous
    // fields, multiplied).
    ProductTerm readProduct(const DOMElement* element) {
        ProductTerm term{};
        term.coefficient = ForcedNumber(element, Tags::XML_ATT_COEFFICIENT);
        for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            // A field named by two FieldRefs is pushed twice, so it counts as two factors. Other
            // children are skipped.
            if (HasTag(child, Tags::XML_ELE_FIELDREF))
                term.inputs.push_back(input(child, Tags::XML_ATT_FIELDREF_FIELD, false));
        }
        // The loop found no FieldRef, so this forced look-up is made only for its refusal of the
        // element; its result is dropped.
        if (term.inputs.empty())
            BT::GetChildByTagForced(element, Tags::XML_ELE_FIELDREF);
        return term;
    }

    // Borrowed: the parse and the model it points to must outlive the reader.
    RegressionModelParse& parse_;
};

// The index of RegressionTable@targetCategory among the target's
// categories.
int TargetCategoryIndex(const RegressionModelParse& parse, const DOMElement* table) {
    // The text is turned into a value by the target and compared with the category values, not
    // with their texts. For categories "no" and "yes" in that order, "yes" gives 1.
    const std::string text = ForcedText(table, Tags::XML_ATT_TARGETCATEGORY);
    const ScoreDictVar& target = *parse.target;
    std::unique_ptr<ScoreValue> value(target.CreateValue(text));
    const std::vector<CategoryEntry>& categories = target.GetCategorySet()->GetCategories();
    // A null value ends the loop before its first step, so a text the target cannot convert is
    // refused like an unknown category.
    for (std::size_t i = 0; value && i < categories.size(); ++i)
        if (*categories[i].GetValue() == *value)
            return static_cast<int>(i);
    ThrowReadingError(Error::kUnknownCategory, {text, ElementText(table), target.GetName()});
}

// Only direct children of the model element count. Their document order is kept, and it decides
// which table is the first of a binary model.
std::vector<const DOMElement*> TableElements(const RegressionModelParse& parse) {
    std::vector<const DOMElement*> tables;
    for (const DOMElement* child = BT::GetFirstChildElt(parse.modelElement); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (HasTag(child, Tags::XML_ELE_REGRESSIONTABLE))
            tables.push_back(child);
    }
    return tables;
}

// A regression needs one table. A classification needs one per category, but two categories may
// also do with one: 3 categories accept 3 tables only, 2 categories accept 2 or 1.
void CheckTableCount(const RegressionModelParse& parse, std::size_t tables) {
    const RegressionTableModel& model = *parse.model;
    if (!model.IsClassification()) {
        if (tables != 1)
            ThrowReadingError(Error::kTableCount, {parse.ModelText(), std::to_string(tables),
                                                   "a regression", "exactly one"});
        return;
    }
    const auto categories = static_cast<std::size_t>(parse.target->GetNumCategories());
    const bool binarySingle = categories == 2 && tables == 1;
    if (tables != categories && !binarySingle)
        ThrowReadingError(Error::kTableCount,
                          {parse.ModelText(), std::to_string(tables),
                           "a classification of target '" + parse.target->GetName() + "'",
                           "one per category (" + std::to_string(categories) + ")" +
                               (categories == 2 ? " or one" : "")});
}

// Refuses a normalization that does not fit the kind of model, before any table is read.
void CheckNormalization(const RegressionModelParse& parse) {
    const RegressionTableModel& model = *parse.model;
    const RegressionNormalization method = model.GetNormalization();
    const char* text = RegressionNormalizationText(method);
    if (!model.IsClassification()) {
        if (!NormalizesRegression(method))
            ThrowReadingError(Error::kNormalization, {text, parse.ModelText(), "a regression"});
        return;
    }
    const int categories = parse.target->GetNumCategories();
    // Exp is refused for every classification. A binary-only method such as logit passes with 2
    // categories and is refused with 3.
    if (method == RegressionNormalization::Exp ||
        (IsBinaryOnlyNormalization(method) && categories != 2))
        ThrowReadingError(Error::kNormalization,
                          {text, parse.ModelText(),
                           "a classification of " + std::to_string(categories) + " categories"});
}

// A method of one probability per table value (logit, probit, ...) takes
// the first table's and gives the other category the rest; a second table
// that computes anything would be silently ignored, so it must be the
// constant 0.
void CheckSecondBinaryTable(const RegressionModelParse& parse, const RegressionTable& table,
                            const DOMElement* element) {
    const RegressionNormalization method = parse.model->GetNormalization();
    if (!IsBinaryOnlyNormalization(method))
        return;
    // Terms are judged by their presence, not their effect: a table with intercept 0 and one
    // predictor of coefficient 0 is refused too.
    if (table.intercept != 0.0 || !table.numericTerms.empty() || !table.categoricalTerms.empty() ||
        !table.productTerms.empty())
        ThrowReadingError(Error::kSecondBinaryTable,
                          {ElementText(element), RegressionNormalizationText(method)});
}

} // namespace

// Tables go to the model one by one, so a refusal at a later table leaves the earlier ones in it;
// the caller has to discard the model then.
void ReadRegressionTables(RegressionModelParse& parse) {
    const std::vector<const DOMElement*> elements = TableElements(parse);
    CheckTableCount(parse, elements.size());
    CheckNormalization(parse);
    TableReader reader(parse);
    // One slot per target category, holding the element that claimed it. The max keeps a negative
    // count from becoming a huge size; a regression never reads the slots.
    std::vector<const DOMElement*> tableOfCategory(
        static_cast<std::size_t>(std::max(parse.target->GetNumCategories(), 0)), nullptr);
    for (const DOMElement* element : elements) {
        RegressionTable table = reader.Read(element);
        if (parse.model->IsClassification()) {
            table.category = TargetCategoryIndex(parse, element);
            // A reference to the slot itself, so that the assignment further down is stored in the
            // vector. With as many tables as categories and no category taken twice, each category
            // ends up with a table.
            const DOMElement*& first = tableOfCategory[static_cast<std::size_t>(table.category)];
            if (first != nullptr)
                ThrowReadingError(Error::kRepeatedCategory,
                                  {ElementText(first), ElementText(element),
                                   BT::GetAttributeText(element, Tags::XML_ATT_TARGETCATEGORY)});
            first = element;
            // The model is still empty while the first table is read, so the check applies from
            // the second table on.
            if (!parse.model->GetTables().empty())
                CheckSecondBinaryTable(parse, table, element);
        }
        parse.model->AddTable(std::move(table));
    }
}

} // namespace MCQuillon_931
