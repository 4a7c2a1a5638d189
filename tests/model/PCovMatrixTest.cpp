#include "model/PCovMatrix.h"

#include "ProbeModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace MCQuillon_931::testing {
namespace {

// Category names as strings: a string literal in the fourth place would
// pick the overload with the row flag.
const std::string c0 = "c0";
const std::string c1 = "c1";
const std::string c9 = "c9";

// Built by appending: g++ 12 at -O3 warns falsely on "c" + to_string(c).
std::string Numbered(char prefix, int index) {
    std::string name(1, prefix);
    name.append(std::to_string(index));
    return name;
}

// A model of the given type with parameters p0..p(P-1) and K target
// categories c0..c(K-1), whose target encodes them as codes 0..K-1.
class PCovMatrixTest : public ::testing::Test {
protected:
    PCovMatrix& Make(ScoreModel::ModelType type, int numParameters, int numCategories) {
        model = std::make_unique<ProbeModel>(type);
        auto* dictionary = new BaseDictionary();
        auto* target = Field("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        target->SetCategoryEncoder(new CategoryEncoder());
        std::vector<std::string> categories;
        for (int c = 0; c < numCategories; ++c) {
            categories.push_back(Numbered('c', c));
            target->GetCategoryEncoder()->AddCategory(categories.back());
        }
        dictionary->AddVar("y", target);
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetCategories(categories);
        for (int p = 0; p < numParameters; ++p) {
            model->AddParameter(Numbered('p', p), "");
        }
        model->Setup();
        return *model->GetPCovMatrix();
    }

    std::unique_ptr<ProbeModel> model;
};

TEST_F(PCovMatrixTest, LayoutAndDimensionFollowTheModelType) {
    struct Row {
        ScoreModel::ModelType type;
        int parameters, categories, layout, dimension;
    } rows[] = {
        {ScoreModel::MT_LR, 3, 1, PCovMatrix::PLAIN, 3},
        {ScoreModel::MT_GZLR, 2, 2, PCovMatrix::PLAIN, 2},
        {ScoreModel::MT_ORDINAL, 4, 3, PCovMatrix::ORDINAL, 5},
        {ScoreModel::MT_MLR, 3, 2, PCovMatrix::MULTINOMIAL, 6},
        // Too few categories for any threshold: never a negative size.
        {ScoreModel::MT_ORDINAL, 1, 0, PCovMatrix::ORDINAL, 0},
        {ScoreModel::MT_ORDINAL, 3, 1, PCovMatrix::ORDINAL, 2},
    };
    for (const Row& row : rows) {
        const PCovMatrix& matrix = Make(row.type, row.parameters, row.categories);
        EXPECT_EQ(matrix.GetLayout(), row.layout) << "type " << row.type;
        EXPECT_EQ(matrix.DenseEntries(), static_cast<std::size_t>(row.dimension * row.dimension))
            << "type " << row.type;
    }
}

// A linear regression with 20,000 parameters and no PCovMatrix held a
// 3.2 GB matrix of zeros. The cells come with the first
// one stored.
TEST_F(PCovMatrixTest, DenseCellsComeWithTheFirstCellStored) {
    PCovMatrix& matrix = Make(ScoreModel::MT_ORDINAL, 4, 3);
    EXPECT_FALSE(matrix.HasCells());
    EXPECT_TRUE(matrix.GetMatrix().empty());
    EXPECT_EQ(matrix.GetCell(0, 0), 0.0);
    EXPECT_FALSE(matrix.SetCell("p0", "unknown", 1.0));
    EXPECT_FALSE(matrix.HasCells()) << "a refused cell makes no matrix";
    EXPECT_TRUE(matrix.SetCell("p1", "p2", 0.5));
    ASSERT_EQ(matrix.GetMatrix().size(), 5u);
    for (const std::vector<double>& line : matrix.GetMatrix())
        EXPECT_EQ(line.size(), 5u);
    EXPECT_EQ(matrix.GetCell(2, 3), 0.5);
}

TEST_F(PCovMatrixTest, PlainCellsAreSymmetricAndReadByIndexOrName) {
    PCovMatrix& matrix = Make(ScoreModel::MT_LR, 3, 1);
    EXPECT_TRUE(matrix.SetCell("p0", "p2", 0.25));
    EXPECT_EQ(matrix.GetCell(0, 2), 0.25);
    EXPECT_EQ(matrix.GetCell(2, 0), 0.25);
    EXPECT_EQ(matrix.GetCell("p0", "p2"), 0.25);
    EXPECT_EQ(matrix.GetCell("p2", "p0"), 0.25);
    EXPECT_EQ(matrix.GetCell("p0", "unknown"), 0.0);
    EXPECT_FALSE(matrix.SetCell("p0", "unknown", 1.0));
    // Reads outside the parameter block are zero.
    EXPECT_EQ(matrix.GetCell(3, 0), 0.0);
    EXPECT_EQ(matrix.GetCell(-1, 0), 0.0);
    // Category forms do not fit the plain layout.
    EXPECT_FALSE(matrix.SetCell("p0", "p1", c0, c0, 1.0));
    EXPECT_FALSE(matrix.SetCell("p0", "p1", c0, true, 1.0));
}

// The reader remembers the names of the row before; any order of cells,
// and a name it does not know between them, must land every cell in its
// own place.
TEST_F(PCovMatrixTest, CellsLandInTheirPlacesInAnyOrder) {
    struct Cell {
        int column, row; // -1: a name that is not a parameter
    };
    struct Order {
        const char* name;
        std::vector<Cell> cells;
    } orders[] = {
        {"lower triangle by rows", {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"columns reversed in every other row", {{0, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"a row given again after another", {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}, {0, 0}}},
        {"an unknown name inside a row", {{0, 2}, {-1, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {0, 0}}},
        {"an unknown row between rows", {{0, 1}, {1, 1}, {0, -1}, {0, 2}, {1, 2}, {2, 2}, {0, 0}}},
        {"by columns", {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}},
    };
    const auto name = [](int p) { return p < 0 ? std::string("unknown") : Numbered('p', p); };
    const auto value = [](int a, int b) { return 1.0 + 10.0 * std::min(a, b) + std::max(a, b); };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        PCovMatrix& matrix = Make(ScoreModel::MT_LR, 3, 1);
        for (const Cell& cell : order.cells) {
            const bool known = cell.column >= 0 && cell.row >= 0;
            EXPECT_EQ(matrix.SetCell(name(cell.column), name(cell.row),
                                     known ? value(cell.column, cell.row) : 99.0),
                      known);
        }
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(matrix.GetCell(a, b), value(a, b)) << a << ", " << b;
    }
}

TEST_F(PCovMatrixTest, OrdinalLayoutPlacesThresholdsBeforeTheParameters) {
    PCovMatrix& matrix = Make(ScoreModel::MT_ORDINAL, 4, 3);
    EXPECT_TRUE(matrix.SetCell("p0", "p0", c1, c1, 0.5));
    EXPECT_TRUE(matrix.SetCell("p2", "p3", 0.75));
    EXPECT_TRUE(matrix.SetCell("p1", "p0", c0, true, 0.125));
    EXPECT_TRUE(matrix.SetCell("p0", "p3", c1, false, 0.0625));
    const auto& cells = matrix.GetMatrix();
    EXPECT_EQ(cells[1][1], 0.5);
    EXPECT_EQ(cells[3][4], 0.75);
    EXPECT_EQ(cells[4][3], 0.75);
    EXPECT_EQ(cells[2][0], 0.125);
    EXPECT_EQ(cells[0][2], 0.125);
    EXPECT_EQ(cells[1][4], 0.0625);
    EXPECT_EQ(cells[4][1], 0.0625);
    EXPECT_EQ(matrix.GetCell("p2", "p3"), 0.0);
    // Thresholds only on the first parameter; categories must be the target's.
    EXPECT_FALSE(matrix.SetCell("p1", "p0", c0, c0, 1.0));
    EXPECT_FALSE(matrix.SetCell("p0", "p0", c0, c9, 1.0));
    EXPECT_FALSE(matrix.SetCell("p0", "zz", c0, true, 1.0));
}

TEST_F(PCovMatrixTest, MultinomialLayoutHasOneBlockPerCategory) {
    PCovMatrix& matrix = Make(ScoreModel::MT_MLR, 3, 2);
    EXPECT_TRUE(matrix.SetCell("p1", "p2", c0, c1, 0.5));
    EXPECT_EQ(matrix.GetMatrix()[1][5], 0.5);
    EXPECT_EQ(matrix.GetMatrix()[5][1], 0.5);
    EXPECT_FALSE(matrix.SetCell("p1", "p2", 0.5));
    EXPECT_FALSE(matrix.SetCell("p1", "p2", c0, true, 0.5));
    EXPECT_EQ(matrix.GetCell("p1", "p2"), 0.0);
}

TEST_F(PCovMatrixTest, PositionsOutsideASmallOrdinalMatrixAreRefused) {
    // One category: the first parameter would land on row -1.
    PCovMatrix& matrix = Make(ScoreModel::MT_ORDINAL, 3, 1);
    EXPECT_FALSE(matrix.SetCell("p0", "p0", 1.0));
    EXPECT_TRUE(matrix.SetCell("p2", "p2", 1.0));
    EXPECT_EQ(matrix.GetMatrix()[1][1], 1.0);
    EXPECT_EQ(matrix.GetCell(2, 2), 0.0);
    EXPECT_FALSE(matrix.SetCell("p0", "p2", c0, true, 1.0));
}

} // namespace
} // namespace MCQuillon_931::testing
