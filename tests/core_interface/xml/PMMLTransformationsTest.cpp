// HandleTransformationDictionary, HandleModelTransformations and
// HandleTargets of PMMLTranslator.

#include "CatchRefusal.h"
#include "TestTranslators.h"
#include "XmlTestDocument.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/transformations/TransformVar.h"
#include "tests/support/ConformanceSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Holds the two dictionaries of one document. derived is made with a pointer to data and is
// declared after it: members are destroyed in reverse order, so derived goes first. derived is
// null when the element declares no derived field.
struct Parsed {
    std::unique_ptr<ScoreDictionary> data;
    std::unique_ptr<TransformationDictionary> derived;
};

// transformations is the tag of the element to read, so TransformationDictionary and
// LocalTransformations take the same path. The data dictionary is read first because field
// references are resolved against it. A refusal in either step leaves as an exception, and what
// was already built is then freed by parsed.
Parsed parse(const XmlTestDocument& doc, const char* transformations) {
    TestPMMLTranslator translator;
    Parsed parsed;
    parsed.data.reset(translator.ParseDictionary(doc.Element("DataDictionary"), true));
    parsed.derived.reset(
        translator.HandleTransformationDictionary(doc.Element(transformations), parsed.data.get()));
    return parsed;
}

TEST(PMMLTransformationsTest, DeclaresEveryDerivedFieldWithItsKind) {
    const Parsed parsed = parse(XmlTestDocument::FromFixture("pmml_transformations.pmml"),
                                "TransformationDictionary");
    ASSERT_NE(parsed.derived, nullptr);
    ASSERT_EQ(parsed.derived->GetNumVars(), 7);
    const ScoreDictVar* shade = parsed.derived->GetVar("shade");
    EXPECT_TRUE(shade->IsDerived());
    EXPECT_EQ(shade->GetMeasureLevel(), ScoreDictVar::ML_NOMINAL);
    EXPECT_EQ(shade->GetNumCategories(), 2);
    EXPECT_EQ(parsed.derived->GetVar("one")->GetType(), ScoreDictVar::VAR_NUMERIC);
    // Derived fields stay in their own dictionary; the data dictionary is not extended by them.
    EXPECT_EQ(parsed.data->GetVar("ageCopy"), nullptr);
}

TEST(PMMLTransformationsTest, ComputesDerivedValuesForACase) {
    const Parsed parsed = parse(XmlTestDocument::FromFixture("pmml_transformations.pmml"),
                                "TransformationDictionary");
    // Prepares the derived record before the first computation. The tests here that read derived
    // values call it once, after the dictionary is made, and then reuse it for all their cases.
    parsed.derived->SetUpDerivedCaseRecord();
    // The order of these names fixes the positions used below: 0 is colour, 1 is age.
    BaseCaseRecord record(std::vector<std::string>{"colour", "age"});
    record.SetString(0, "blue");
    record.SetNumber(1, 31.5);

    const ScoreCaseRecord* values =
        parsed.derived->GetValuesForDerivedVars(&record, parsed.data.get());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetValue("ageCopy2")->GetDouble(), 31.5);
    EXPECT_EQ(values->GetValue("ageCopy")->GetDouble(), 31.5);
    EXPECT_EQ(values->GetValue("ageText")->GetString(), "31.5");
    EXPECT_EQ(values->GetValue("shade")->GetString(), "blue");
    EXPECT_EQ(values->GetValue("one")->GetDouble(), 1.0);
    EXPECT_EQ(values->GetValue("label")->GetString(), "  spaced  ");
    // A missing result is a null pointer, not an empty ScoreValue, so it has to be tested before
    // it is read.
    EXPECT_EQ(values->GetValue("nothing"), nullptr);

    // A declared missing value and an absent one both give mapMissingTo,
    // and the field that reads the copy follows.
    for (const bool absent : {false, true}) {
        if (absent)
            record.SetAbsent(1);
        else
            record.SetNumber(1, -1.0);
        // The same record and dictionary serve again, so this call must replace the earlier
        // results: 31.5 gives way to 40 in both copies.
        values = parsed.derived->GetValuesForDerivedVars(&record, parsed.data.get());
        EXPECT_EQ(values->GetValue("ageCopy")->GetDouble(), 40.0) << absent;
        EXPECT_EQ(values->GetValue("ageCopy2")->GetDouble(), 40.0) << absent;
    }
    // values still comes from the last pass, with age absent. Nothing replaces the missing input
    // for ageText, so it stays missing too.
    EXPECT_EQ(values->GetValue("ageText"), nullptr);

    // One field alone computes what it depends on first.
    record.SetNumber(1, 7.0);
    const auto* copy2 = static_cast<const TransformVar*>(parsed.derived->GetVar("ageCopy2"));
    // The last full pass left 40 in both copies. Getting 7 here shows that ageCopy is computed
    // anew from the record before ageCopy2 reads it.
    const ScoreValue* alone =
        copy2->GetTransformedValue(&record, parsed.data.get(), parsed.derived.get());
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetDouble(), 7.0);
}

TEST(PMMLTransformationsTest, LocalTransformationsAreReadAgainstTheDataDictionary) {
    const XmlTestDocument doc = XmlTestDocument::FromText(R"(<PMML version="4.3">
  <DataDictionary><DataField name="x" optype="continuous" dataType="double"/></DataDictionary>
  <GeneralRegressionModel>
    <LocalTransformations>
      <DerivedField name="y" optype="continuous" dataType="double"><FieldRef field="x"/></DerivedField>
    </LocalTransformations>
  </GeneralRegressionModel>
</PMML>)");
    const Parsed parsed = parse(doc, "LocalTransformations");
    ASSERT_NE(parsed.derived, nullptr);
    EXPECT_NE(parsed.derived->GetVar("y"), nullptr);
}

// A model's view: the document's TransformationDictionary and a
// LocalTransformations, either of them optional.
const char* const kModelTransformations = R"(<PMML version="4.4">
  <DataDictionary><DataField name="x" optype="continuous" dataType="double"/></DataDictionary>
  <TransformationDictionary>
    <DerivedField name="twice" optype="continuous" dataType="double">
      <Apply function="*"><FieldRef field="x"/><Constant>2</Constant></Apply>
    </DerivedField>
  </TransformationDictionary>
  <RegressionModel>
    <LocalTransformations>
      <DerivedField name="twicePlusOne" optype="continuous" dataType="double">
        <Apply function="+"><FieldRef field="twice"/><Constant>1</Constant></Apply>
      </DerivedField>
    </LocalTransformations>
  </RegressionModel>
</PMML>)";

// Reads both scopes into one dictionary that the caller owns. The document's element and the
// model's are passed separately, which lets the translator keep their scopes apart. data is const
// for the callers, but HandleModelTransformations takes a plain pointer, hence the cast.
std::unique_ptr<TransformationDictionary> modelTransformations(const XmlTestDocument& doc,
                                                               const ScoreDictionary& data) {
    TestPMMLTranslator translator;
    // Gives the first element with the tag, or null when the document has none, since either scope
    // may be missing.
    const auto element = [&](const char* tag) -> const xercesc::DOMElement* {
        const auto found = BaseTranslator::GetElementsByTagName(doc.Root(), tag);
        return found->getLength() > 0 ? static_cast<const xercesc::DOMElement*>(found->item(0))
                                      : nullptr;
    };
    return std::unique_ptr<TransformationDictionary>(translator.HandleModelTransformations(
        element("TransformationDictionary"), element("LocalTransformations"),
        const_cast<ScoreDictionary*>(&data)));
}

TEST(PMMLTransformationsTest, LocalTransformationsReadTheDocumentsDerivedFields) {
    const XmlTestDocument doc = XmlTestDocument::FromText(kModelTransformations);
    TestPMMLTranslator translator;
    std::unique_ptr<ScoreDictionary> data(
        translator.ParseDictionary(doc.Element("DataDictionary"), true));
    const std::unique_ptr<TransformationDictionary> derived = modelTransformations(doc, *data);
    ASSERT_NE(derived, nullptr);
    derived->SetUpDerivedCaseRecord();
    BaseCaseRecord record(*data);
    // With x = 3.5, twice is 3.5 * 2 = 7, and twicePlusOne, which reads twice from the document's
    // scope, is 7 + 1 = 8.
    record.SetNumber(record.GetIndex("x"), 3.5);
    const ScoreCaseRecord* values = derived->GetValuesForDerivedVars(&record, data.get());
    ASSERT_NE(values->GetValue("twice"), nullptr);
    EXPECT_EQ(values->GetValue("twice")->GetDouble(), 7.0);
    ASSERT_NE(values->GetValue("twicePlusOne"), nullptr);
    EXPECT_EQ(values->GetValue("twicePlusOne")->GetDouble(), 8.0);
}

TEST(PMMLTransformationsTest, ModelTransformationsKeepEachScope) {
    const struct {
        const char* name;
        // The first occurrence of this text in kModelTransformations gives way to by, which breaks
        // one rule of scope. The text must occur there: find would otherwise return npos, and
        // replace would throw std::out_of_range.
        const char* replaced;
        const char* by;
        long code;
        const char* message;
    } rows[] = {
        {"the document's fields cannot read the model's", "<FieldRef field=\"x\"/>",
         "<FieldRef field=\"twicePlusOne\"/>", Errors::ERR_UNKNOWN_FIELD_REFERENCE,
         "Field 'twicePlusOne' used by derived field 'twice' (line 5) is in no dictionary."},
        {"a local field may not hide a document field", "name=\"twicePlusOne\"", "name=\"twice\"",
         Errors::ERR_DUPLICATE_FIELD,
         "Field 'twice' is declared twice in LocalTransformations (line 10)."},
    };
    for (const auto& row : rows) {
        std::string text = kModelTransformations;
        text.replace(text.find(row.replaced), std::string(row.replaced).size(), row.by);
        const XmlTestDocument doc = XmlTestDocument::FromText(text);
        TestPMMLTranslator translator;
        // Read outside the lambda, so a refusal of the data dictionary cannot pass for the
        // expected one.
        std::unique_ptr<ScoreDictionary> data(
            translator.ParseDictionary(doc.Element("DataDictionary"), true));
        const auto error = CatchRefusal([&] { modelTransformations(doc, *data); });
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name;
        EXPECT_EQ(error->GetMessage(), row.message) << row.name;
    }
}

TEST(PMMLTransformationsTest, AnElementWithoutDerivedFieldsGivesNoDictionary) {
    const XmlTestDocument doc = XmlTestDocument::FromText(
        "<PMML><DataDictionary/><TransformationDictionary><Extension/></TransformationDictionary>"
        "</PMML>");
    // An Extension is no derived field, so the result is null rather than an empty dictionary.
    // Whoever reads such an element has to check for that before using the result.
    EXPECT_EQ(parse(doc, "TransformationDictionary").derived, nullptr);
}

// Each row puts one or two derived fields next to the data field x. The faults lie in the field
// itself, in its expression, in a field it reads, or in its name, which may match neither a data
// field nor an earlier derived one.
TEST(PMMLTransformationsTest, RefusesDerivedFieldsItCannotComputeNamingThem) {
    const struct {
        const char* name;
        // Inserted as the whole content of TransformationDictionary. A reference to a field
        // declared further down is not a fault in itself: in the cycle row a reads b before b is
        // declared, and the refusal is for the cycle, not for an unknown field.
        const char* fields;
        long code;
        const char* message;
    } rows[] = {
        {"NormContinuous",
         "<DerivedField name='d' optype='continuous' dataType='double'>\n"
         "<NormContinuous field='x'><LinearNorm orig='0' norm='0'/></NormContinuous>"
         "</DerivedField>",
         Errors::ERR_BAD_EXPRESSION,
         "NormContinuous of derived field 'd' (line 5) cannot be computed: it needs two "
         "LinearNorm elements or more."},
        {"Apply without arguments",
         "<DerivedField name='d' optype='continuous' dataType='double'>"
         "<Apply function='+'/></DerivedField>",
         Errors::ERR_ARGUMENT_COUNT,
         "Function '+' applied by derived field 'd' (line 4) is given 0 arguments; it takes 2."},
        {"TextIndex",
         "<DerivedField name='d' optype='continuous' dataType='double'>"
         "<TextIndex textField='x'/></DerivedField>",
         Errors::ERR_UNKNOWN_EXPRESSION,
         "Element TextIndex (line 4) of derived field 'd' is not supported."},
        {"unknown field",
         "<DerivedField name='d' optype='continuous' dataType='double'>\n"
         "<FieldRef field='z'/></DerivedField>",
         Errors::ERR_UNKNOWN_FIELD_REFERENCE,
         "Field 'z' used by derived field 'd' (line 5) is in no dictionary."},
        {"no field attribute",
         "<DerivedField name='d' optype='continuous' dataType='double'><FieldRef/></DerivedField>",
         Errors::ERR_MISSING_ATTRIBUTE,
         "Attribute 'field' of element FieldRef (line 4) is missing."},
        {"no expression",
         "<DerivedField name='d' optype='continuous' dataType='double'><Extension/></DerivedField>",
         Errors::ERR_MISSING_CHILD,
         "Element DerivedField 'd' (line 4) has no child element expression (FieldRef, Constant, "
         "...)."},
        {"cycle",
         "<DerivedField name='a' optype='continuous' dataType='double'><FieldRef field='b'/>"
         "</DerivedField>\n<DerivedField name='b' optype='continuous' dataType='double'>"
         "<FieldRef field='a'/></DerivedField>",
         Errors::ERR_DERIVED_FIELD_CYCLE,
         "Derived field 'a' depends on itself through its field references."},
        {"self",
         "<DerivedField name='a' optype='continuous' dataType='double'><FieldRef field='a'/>"
         "</DerivedField>",
         Errors::ERR_DERIVED_FIELD_CYCLE,
         "Derived field 'a' depends on itself through its field references."},
        {"no name",
         "<DerivedField optype='continuous' dataType='double'><Constant>1</Constant>"
         "</DerivedField>",
         Errors::ERR_FIELD_WITHOUT_NAME,
         "A DerivedField in TransformationDictionary (line 4) has no name."},
        {"hides a data field",
         "<DerivedField name='x' optype='continuous' dataType='double'><Constant>1</Constant>"
         "</DerivedField>",
         Errors::ERR_DUPLICATE_FIELD,
         "Field 'x' is declared twice in TransformationDictionary (line 4)."},
        {"twice",
         "<DerivedField name='a' optype='continuous' dataType='double'><Constant>1</Constant>"
         "</DerivedField>\n<DerivedField name='a' optype='continuous' dataType='double'>"
         "<Constant>2</Constant></DerivedField>",
         Errors::ERR_DUPLICATE_FIELD,
         "Field 'a' is declared twice in TransformationDictionary (line 5)."},
        {"unknown optype",
         "<DerivedField name='a' optype='nominal' dataType='double'><Constant>1</Constant>"
         "</DerivedField>",
         Errors::ERR_UNKNOWN_OPTYPE, "Unknown optype 'nominal' of field 'a' (line 4)."},
        {"unknown dataType",
         "<DerivedField name='a' optype='continuous' dataType='real'><Constant>1</Constant>"
         "</DerivedField>",
         Errors::ERR_UNKNOWN_DATATYPE, "Unknown dataType 'real' of field 'a' (line 4)."},
        {"Constant not a number",
         "<DerivedField name='a' optype='continuous' dataType='double'><Constant>one</Constant>"
         "</DerivedField>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'one' of Constant in derived field 'a' (line 4) is not a number."},
        {"Constant of unknown dataType",
         "<DerivedField name='a' optype='continuous' dataType='double'>"
         "<Constant dataType='real'>1</Constant></DerivedField>",
         Errors::ERR_UNKNOWN_DATATYPE, "Unknown dataType 'real' of field 'a' (line 4)."},
        {"mapMissingTo not a number",
         "<DerivedField name='a' optype='continuous' dataType='double'>"
         "<FieldRef field='x' mapMissingTo='none'/></DerivedField>",
         Errors::ERR_NOT_A_NUMBER,
         "Text 'none' of mapMissingTo of FieldRef in derived field 'a' (line 4) is not a "
         "number."},
        {"Value without value",
         "<DerivedField name='a' optype='categorical' dataType='string'><Value/>"
         "<Constant>1</Constant></DerivedField>",
         Errors::ERR_VALUE_WITHOUT_VALUE, "A Value (line 4) of field 'a' has no value attribute."},
    };
    for (const auto& row : rows) {
        const XmlTestDocument doc = XmlTestDocument::FromText(
            std::string("<PMML xmlns='http://www.dmg.org/PMML-4_3' version='4.3'>\n<DataDictionary>"
                        "<DataField name='x' optype='continuous' dataType='double'/>"
                        "</DataDictionary>\n<TransformationDictionary>\n") +
            row.fields + "\n</TransformationDictionary></PMML>");
        const auto error = CatchRefusal([&] { parse(doc, "TransformationDictionary"); });
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name;
        EXPECT_EQ(error->GetMessage(), row.message) << row.name;
    }
}

TEST(PMMLTransformationsTest, ComputesTheRattleNormContinuousFields) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const XmlTestDocument doc = XmlTestDocument::FromFile(
        std::string(QUILLON_SHARED_DIR) + "/conformance/rattle-xformauto-gaussian/model.pmml");
    const Parsed parsed = parse(doc, "LocalTransformations");
    ASSERT_NE(parsed.derived, nullptr);
    parsed.derived->SetUpDerivedCaseRecord();
    BaseCaseRecord record(*parsed.data);
    const int displacement = record.GetIndex("displacement");
    // Inside the points and beyond them, where the segment extends:
    // (250 - 194.411989795918) / (299.055993704823 - 194.411989795918).
    const struct {
        double x;
        // The result rises from 0 at the first point to 1 at the second. For 90 the same line is
        // carried on below the first point: (90 - 194.411989795918) / 104.644003908905 is about
        // -0.99778, and it is not cut off at 0.
        double expected;
    } rows[] = {{194.411989795918, 0.0},
                {299.055993704823, 1.0},
                {250.0, 0.531210658304633},
                {90.0, -0.9977828245831558}};
    for (const auto& row : rows) {
        record.SetNumber(displacement, row.x);
        // No data dictionary is passed, and a value is still expected for each x, so this
        // computation must work from the record alone.
        const ScoreCaseRecord* values = parsed.derived->GetValuesForDerivedVars(&record, nullptr);
        ASSERT_NE(values->GetValue("derived_displacement"), nullptr) << row.x;
        // The tolerance is a few units in the last place of a double near 1, where neighbouring
        // values lie about 2.2e-16 apart, so it allows for rounding and little else.
        EXPECT_NEAR(values->GetValue("derived_displacement")->GetDouble(), row.expected, 1e-15)
            << row.x;
    }
}

std::unique_ptr<ScoreDictionary> withTargets(const std::string& targets) {
    const XmlTestDocument doc =
        XmlTestDocument::FromText("<PMML version='4.3'>\n<DataDictionary>\n"
                                  "<DataField name='y' optype='categorical' dataType='string'/>\n"
                                  "<DataField name='z' optype='categorical' "
                                  "dataType='string'><Value value='a'/></DataField>\n"
                                  "<DataField name='w' optype='continuous' dataType='double'/>\n"
                                  "</DataDictionary>\n<Targets>\n" +
                                  targets + "\n</Targets></PMML>");
    TestPMMLTranslator translator;
    std::unique_ptr<ScoreDictionary> dictionary(
        translator.ParseDictionary(doc.Element("DataDictionary"), true));
    // HandleTargets changes the dictionary in place. A refusal leaves as an exception, which
    // passes through this function to CatchRefusal.
    EXPECT_TRUE(translator.HandleTargets(doc.Element("Targets"), dictionary.get()));
    return dictionary;
}

TEST(PMMLTransformationsTest, TargetValuesGiveCategoriesToATargetDeclaredWithout) {
    // y gets its categories from the two TargetValue elements that have a value; the third has a
    // prior probability alone and adds none. The rescale settings of w are accepted: a factor of 1
    // and a constant of 0 leave a prediction as it is.
    const auto dictionary =
        withTargets("<Target field='y'><TargetValue value='no' displayValue='No'/>"
                    "<TargetValue value='yes'/><TargetValue priorProbability='0.5'/></Target>"
                    "<Target field='z'><TargetValue value='b'/></Target>"
                    "<Target field='w' rescaleFactor='1' rescaleConstant='0'/>");
    const ScoreDictVar* y = dictionary->GetVar("y");
    ASSERT_EQ(y->GetNumCategories(), 2);
    // displayValue becomes the label, while value stays the category's text.
    EXPECT_EQ(y->GetCategorySet()->GetCategories()[0].GetLabel(), "No");
    EXPECT_EQ(y->GetCategorySet()->GetCategories()[1].GetString(), "yes");
    // A complete Value list stays as the data dictionary declared it.
    EXPECT_EQ(dictionary->GetVar("z")->GetNumCategories(), 1);
}

TEST(PMMLTransformationsTest, RefusesTargetsThatWouldChangeThePrediction) {
    const struct {
        // Settings that alter a prediction are refused with the attribute and its text in the
        // message: a factor of 2, a constant of 0.5, a min even at 0, and castInteger. The
        // castInteger row has no field attribute; the setting is what gets reported, with an empty
        // target name, not the missing field.
        const char* target;
        long code;
        const char* message;
    } rows[] = {
        {"<Target field='w' rescaleFactor='2'/>", Errors::ERR_UNSUPPORTED_TARGET_SETTING,
         "Attribute rescaleFactor = '2' of Target 'w' (line 8) is not supported: no model "
         "applies it to the prediction."},
        {"<Target field='w' rescaleConstant='0.5'/>", Errors::ERR_UNSUPPORTED_TARGET_SETTING,
         "Attribute rescaleConstant = '0.5' of Target 'w' (line 8) is not supported: no model "
         "applies it to the prediction."},
        {"<Target field='w' min='0'/>", Errors::ERR_UNSUPPORTED_TARGET_SETTING,
         "Attribute min = '0' of Target 'w' (line 8) is not supported: no model applies it to "
         "the prediction."},
        {"<Target castInteger='round'/>", Errors::ERR_UNSUPPORTED_TARGET_SETTING,
         "Attribute castInteger = 'round' of Target '' (line 8) is not supported: no model "
         "applies it to the prediction."},
        {"<Target field='w' rescaleFactor='x'/>", Errors::ERR_NOT_A_NUMBER,
         "Text 'x' of rescaleFactor of Target 'w' (line 8) is not a number."},
        {"<Target field='v'/>", Errors::ERR_UNKNOWN_FIELD_REFERENCE,
         "Field 'v' used by Target (line 8) is in no dictionary."},
    };
    for (const auto& row : rows) {
        const auto error = CatchRefusal([&] { withTargets(row.target); });
        ASSERT_TRUE(error) << row.target;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.target;
        EXPECT_EQ(error->GetMessage(), row.message) << row.target;
    }
}

} // namespace

namespace {

// Every published document, the refused ones included: each data
// dictionary and each transformations element is read, or refused with a
// QLException that names its fault; nothing else escapes and nothing
// crashes.
TEST(PMMLTransformationsTest, EveryPublishedTransformationIsReadOrRefusedByName) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const std::filesystem::path root = std::filesystem::path(QUILLON_SHARED_DIR) / "conformance";
    std::vector<std::filesystem::path> documents;
    // Goes down into the subdirectories and takes files by extension, whatever their name.
    // Extensions are compared exactly, so .XML would be left out.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".pmml" || extension == ".xml"))
            documents.push_back(entry.path());
    }
    ASSERT_FALSE(documents.empty()) << "no published documents under " << root;
    for (const auto& path : documents) {
        // Stands outside the try block, so a file that cannot be parsed as XML is not taken for a
        // named refusal.
        const XmlTestDocument doc = XmlTestDocument::FromFile(path.string());
        TestPMMLTranslator translator;
        // One try covers the whole document: the first refusal ends its reading, and the
        // transformations after it are not looked at. An exception of another type is not caught
        // here and fails the test.
        try {
            // Stays null for a document without a DataDictionary; the transformations are then
            // read with a null data dictionary.
            std::unique_ptr<ScoreDictionary> data;
            const auto dictionaries =
                BaseTranslator::GetElementsByTagName(doc.Root(), "DataDictionary");
            if (dictionaries->getLength() > 0)
                data.reset(translator.ParseDictionary(dictionaries->item(0), true));
            // Elements are read one by one against the data dictionary. A LocalTransformations is
            // not given the document's derived fields here, so a reference to one of them may end
            // as a refusal, which this test accepts.
            for (const char* tag : {"TransformationDictionary", "LocalTransformations"}) {
                const auto elements = BaseTranslator::GetElementsByTagName(doc.Root(), tag);
                // The result matters no further than having been built; the temporary unique_ptr
                // frees it at the end of the statement.
                for (XMLSize_t i = 0; i < elements->getLength(); ++i)
                    std::unique_ptr<TransformationDictionary>(
                        translator.HandleTransformationDictionary(
                            static_cast<const xercesc::DOMElement*>(elements->item(i)),
                            data.get()));
            }
        } catch (const QLException& error) {
            // A refusal must carry parameters and give a line in its message, so that the faulty
            // place in the document can be found.
            EXPECT_FALSE(error.GetParameters().empty()) << path;
            EXPECT_NE(error.GetMessage().find("(line "), std::string::npos)
                << path << ": " << error.GetMessage();
        }
    }
}

} // namespace
