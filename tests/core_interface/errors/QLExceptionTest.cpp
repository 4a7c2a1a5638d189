/*
 * Checks the exception that carries an error code, its parameters as texts, and the finished
 * message. PutErrorMessage fills all three at once, and what() returns the same text as
 * GetMessage.
 */
#include "core_interface/errors/QLException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QLExceptionTest, CarriesCodeParametersAndMessage) {
    QLException error(ScoreContext::gErrorFormater);
    const std::string name = "age";
    // The 3 after the code is the first parameter, not a count. Integers, literals and std::string
    // may be mixed, and each is stored as text.
    error.PutErrorMessage(260251, 3, "X-BasePoint", "referencePoint", 4L, name, "ParameterList");
    EXPECT_EQ(error.GetErrorCode(), 260251);
    const std::vector<std::string> expected = {"3", "X-BasePoint", "referencePoint",
                                               "4", "age",         "ParameterList"};
    EXPECT_EQ(error.GetParameters(), expected);
    EXPECT_EQ(error.GetMessage(),
              "3 reference points (X-BasePoint, referencePoint) are given for 4 parameters "
              "(age in ParameterList).");
    EXPECT_STREQ(error.what(), error.GetMessage().c_str());
}

TEST(QLExceptionTest, ThrownCopyKeepsEverything) {
    try {
        QLException error;
        error.PutErrorMessage(260304);
        // Throwing copies or moves the local object, so code and message must survive that.
        // Catching by the standard base class shows that general handlers see the message too.
        throw error;
    } catch (const std::exception& caught) {
        const auto* error = dynamic_cast<const QLException*>(&caught);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->GetErrorCode(), 260304);
        EXPECT_TRUE(error->GetParameters().empty());
        EXPECT_STREQ(caught.what(), "The model could not be set up from the document.");
    }
}

TEST(QLExceptionTest, NullTextParameterIsEmpty) {
    QLException error;
    // Building a std::string from a null pointer is undefined, so null has to be handled before
    // the conversion.
    const char* absent = nullptr;
    error.PutErrorMessage(260204, absent);
    EXPECT_EQ(error.GetMessage(), "Field '' is a second target field.");
}

} // namespace
