/*
 * Checks a set of derived fields that may read one another. Fields are entered first and given
 * their expressions afterwards; setup then works out an order of computation, so that each case
 * yields a record with all the derived values. The tests also cover a very long chain, a cycle,
 * and a dictionary used before setup.
 */
#include "core_interface/transformations/TransformationDictionary.h"

#include "CatchRefusal.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/transformations/ConstantExpression.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/transformations/TransformVar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Enters a numeric field that has no expression yet. The returned pointer lets the caller set the
// expression later, which is how a field can read one that is entered after it.
TransformVar* numberField(TransformationDictionary& dictionary, const std::string& name) {
    auto* field = new TransformVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    dictionary.AddVar(name, field);
    return field;
}

// Entry order is the reverse of the order of computation: a has to come first, then b, then c.
// Computing in entry order would leave c without a value on the first case.
TEST(TransformationDictionaryTest, ComputesEachFieldAfterTheFieldsItReads) {
    const ScoreDictVar x("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    TransformationDictionary dictionary;
    // Entered as c, b, a with c reading b and b reading a.
    TransformVar* c = numberField(dictionary, "c");
    TransformVar* b = numberField(dictionary, "b");
    TransformVar* a = numberField(dictionary, "a");
    c->SetExpression(std::make_unique<FieldRefExpression>(b, nullptr));
    b->SetExpression(std::make_unique<FieldRefExpression>(a, nullptr));
    a->SetExpression(std::make_unique<FieldRefExpression>(&x, nullptr));
    // Comes after all the expressions are set, because the order is derived from the fields they
    // read.
    dictionary.SetUpDerivedCaseRecord();

    // Slots follow entry order and are the fields' case positions.
    EXPECT_EQ(c->GetCaseIndex(), 0);
    EXPECT_EQ(a->GetCaseIndex(), 2);

    BaseCaseRecord record(std::vector<std::string>{"x"});
    // The second value would expose results left over from the first case: every slot has to
    // change from 3 to -8.25.
    for (const double value : {3.0, -8.25}) {
        record.SetNumber(0, value);
        const ScoreCaseRecord* derived = dictionary.GetValuesForDerivedVars(&record, nullptr);
        ASSERT_NE(derived, nullptr);
        ASSERT_EQ(derived->GetValues().size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_NE(derived->GetValue(slot), nullptr) << slot;
            EXPECT_EQ(derived->GetValue(slot)->GetDouble(), value) << slot;
        }
    }
    // With x absent, a has no value, and this passes through b to c. The -8.25 of the case before
    // must be gone.
    record.SetAbsent(0);
    const ScoreCaseRecord* derived = dictionary.GetValuesForDerivedVars(&record, nullptr);
    EXPECT_EQ(derived->GetValue("c"), nullptr);
}

// Each field reads the one before it, so the last depends on all the others. Following the chain
// with one nested call per field would risk exhausting the stack at this length.
TEST(TransformationDictionaryTest, ALongChainNeedsNoDeepRecursion) {
    const ScoreDictVar x("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    TransformationDictionary dictionary;
    const int length = 100000;
    TransformVar* previous = nullptr;
    for (int i = 0; i < length; ++i) {
        TransformVar* field = numberField(dictionary, "f" + std::to_string(i));
        // The first field has no predecessor and reads x, which is where the chain ends.
        field->SetExpression(std::make_unique<FieldRefExpression>(
            previous != nullptr ? static_cast<const ScoreDictVar*>(previous) : &x, nullptr));
        previous = field;
    }
    dictionary.SetUpDerivedCaseRecord();
    BaseCaseRecord record(std::vector<std::string>{"x"});
    record.SetNumber(0, 5.0);
    // Asks only the last field for its value. The dictionary is passed along so that the fields it
    // depends on are computed for this record first; the 5 then travels unchanged through the
    // chain.
    const ScoreValue* last = previous->GetTransformedValue(&record, nullptr, &dictionary);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetDouble(), 5.0);
}

// Here a and b read each other, so neither can come first, while "fine" depends on nothing and
// must not be blamed.
TEST(TransformationDictionaryTest, RefusesAFieldThatDependsOnItself) {
    TransformationDictionary dictionary;
    TransformVar* fine = numberField(dictionary, "fine");
    TransformVar* a = numberField(dictionary, "a");
    TransformVar* b = numberField(dictionary, "b");
    fine->SetExpression(std::make_unique<ConstantExpression>(new NumericValue(1.0)));
    a->SetExpression(std::make_unique<FieldRefExpression>(b, nullptr));
    b->SetExpression(std::make_unique<FieldRefExpression>(a, nullptr));
    // The cycle is found while preparing, with no case involved.
    const auto error = CatchRefusal([&] { dictionary.PrepareEvaluation(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), ScoreContext::ErrorFormater::ERR_DERIVED_FIELD_CYCLE);
    // One field of the cycle is named, the one entered first, and not both.
    EXPECT_EQ(error->GetParameters(), std::vector<std::string>{"a"});
}

// Without SetUpDerivedCaseRecord there is no record to fill, so the caller gets null even though a
// field has been entered.
TEST(TransformationDictionaryTest, GivesNoRecordBeforeItIsSetUp) {
    TransformationDictionary dictionary;
    numberField(dictionary, "a");
    BaseCaseRecord record(std::vector<std::string>{"x"});
    EXPECT_EQ(dictionary.GetValuesForDerivedVars(&record, nullptr), nullptr);
}

} // namespace
