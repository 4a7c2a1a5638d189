#include "model/PPCMatrix.h"

#include "ProbeModel.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <sstream>

namespace MCQuillon_931::testing {
namespace {

class PPCMatrixTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.AddParameter("p0", "");
        model.AddParameter("p1", "");
        model.AddPredictor("x");
        model.AddPredictor("colour");
        model.Setup();
    }
    ProbeModel model;
};

TEST_F(PPCMatrixTest, StartsEmpty) {
    const PPCMatrix& matrix = *model.GetPPCMatrix();
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(matrix.GetCell(p, k), nullptr) << p << ", " << k;
        }
    }
}

TEST_F(PPCMatrixTest, StoresByNamesAndKeepsTheLastValue) {
    PPCMatrix& matrix = *model.GetPPCMatrix();
    EXPECT_TRUE(matrix.SetCell("p1", "colour", new StringValue("red")));
    EXPECT_TRUE(matrix.SetCell("p1", "colour", new StringValue("blue")));
    ASSERT_NE(matrix.GetCell(1, 1), nullptr);
    EXPECT_EQ(matrix.GetCell(1, 1)->GetString(), "blue");
    EXPECT_EQ(matrix.GetCell("p1", "colour"), matrix.GetCell(1, 1));
}

TEST_F(PPCMatrixTest, UnknownNamesAreRefusedAndTheValueReleased) {
    // The leak check of the sanitizer run sees a value that is not released.
    PPCMatrix& matrix = *model.GetPPCMatrix();
    EXPECT_FALSE(matrix.SetCell("p0", "nope", new NumericValue(1.0)));
    EXPECT_FALSE(matrix.SetCell("nope", "x", new NumericValue(1.0)));
    EXPECT_EQ(matrix.GetCell("p0", "nope"), nullptr);
    EXPECT_EQ(matrix.GetCell(2, 0), nullptr);
    EXPECT_EQ(matrix.GetCell(0, -1), nullptr);
}

TEST_F(PPCMatrixTest, DisplayShowsValuesAndEmptyCells) {
    model.GetPPCMatrix()->SetCell("p0", "x", new NumericValue(2.0));
    std::ostringstream out;
    model.GetPPCMatrix()->Display(out);
    EXPECT_EQ(out.str(), "Begin display of PPCMatrix object.\n"
                         "Number of parameters = 2, number of predictors = 2\n"
                         "\t2\t Null\t\n"
                         "\t Null\t\t Null\t\n"
                         "\n"
                         "End display of PPCMatrix object.\n");
}

} // namespace
} // namespace MCQuillon_931::testing
