/*
 * Tests the matrix type: column-major storage, checked access, shared copies that detach on write,
 * refused dimensions, resizing, inserting and removing rows and columns, row extraction and
 * transpose, products, Gauss-Jordan inversion, identity from a diagonal matrix, and archive round
 * trips. The helpers M and T convert between row tables and matrices, so each expectation compares
 * a whole matrix, shape included, with one EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "model/Array.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/core/TestUtil.h"

namespace {

using Table = std::vector<std::vector<double>>;

// Builds a matrix from its rows as written on paper.
Matrix M(const Table& rows)
{
    // An empty table gives a 0x0 matrix; the column count comes from the first row, so every row
    // must be at least that long.
    const int nRows = static_cast<int>(rows.size());
    const int nCols = nRows > 0 ? static_cast<int>(rows[0].size()) : 0;
    Matrix m(nRows, nCols);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            m.Element(r, c) = rows[r][c];
    return m;
}

// Reads every element through Get, so a mismatch in shape or any single value fails the comparison
// with an expected table.
Table T(const Array2& m)
{
    Table t(m.Rows(), std::vector<double>(m.Cols()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            t[r][c] = m.Get(r, c);
    return t;
}

// Copies the array's storage in storage order, which for a vector is its element order.
std::vector<double> Values(const Array& a)
{
    return std::vector<double>(a.Data(), a.Data() + a.Size());
}

Array A(std::initializer_list<double> values) { return MakeVector<Array>(values); }

// Also checks that Size equals rows times cols.
void ExpectShape(const Array2& m, int rows, int cols)
{
    EXPECT_EQ(m.Rows(), rows);
    EXPECT_EQ(m.Cols(), cols);
    EXPECT_EQ(m.Size(), rows * cols);
}

} // namespace

TEST(MatrixTest, ElementsAreColumnMajor)
{
    const double values[] = {1, 2, 3, 4, 5, 6};
    // Six values fill a 2x3 matrix one column at a time: column 0 is 1, 2, so row 0 reads 1, 3, 5.
    Matrix m(2, 3, values);
    EXPECT_EQ(T(m), (Table{{1, 3, 5}, {2, 4, 6}}));
    // Element (1, 2) sits at flat index 1 + 2 * 2 = 5.
    m.Element(1, 2) = 60;
    EXPECT_EQ(m[5], 60.0);

    Matrix adopted(DuplicateDoubles(4, values), 2, 2);
    EXPECT_EQ(T(adopted), (Table{{1, 3}, {2, 4}}));
}

TEST(MatrixTest, AtChecksRowAndColumn)
{
    Matrix m = M({{1, 2, 3}, {4, 5, 6}});
    const Matrix& cm = m;
    // Each pair is out of range on one side: row -1, row equal to Rows, column -1, column equal to
    // Cols, then both.
    const int bad[][2] = {{-1, 0}, {2, 0}, {0, -1}, {0, 3}, {2, 3}};
    for (const auto& rc : bad) {
        SCOPED_TRACE(testing::Message() << rc[0] << "," << rc[1]);
        EXPECT_THROW(m.At(rc[0], rc[1]), CUserException);
        EXPECT_THROW(cm.At(rc[0], rc[1]), CUserException);
    }
    EXPECT_EQ(cm.At(1, 2), 6.0);
}

TEST(MatrixTest, WritingASharedMatrixDetaches)
{
    Matrix a = M({{1, 2}, {3, 4}});
    Matrix b = a;
    // A copy shares its representation, and a read through Get keeps it shared.
    EXPECT_EQ(a.Rep(), b.Rep());
    EXPECT_EQ(b.Get(1, 0), 3.0);
    EXPECT_EQ(a.Rep(), b.Rep());
    // Writing through the non-const At gives b its own storage and leaves a unchanged.
    b.At(1, 0) = 30;
    EXPECT_NE(a.Rep(), b.Rep());
    EXPECT_EQ(T(a), (Table{{1, 2}, {3, 4}}));
    EXPECT_EQ(T(b), (Table{{1, 2}, {30, 4}}));
}

TEST(MatrixTest, BadDimensionsAreRefused)
{
    EXPECT_THROW(Matrix(-1, 2), CUserException);
    EXPECT_THROW(Matrix(2, -1), CUserException);
    // 100000 * 100000 = 1e10, beyond the 32-bit int limit of about 2.1e9.
    EXPECT_THROW(Matrix(100000, 100000), CUserException);   // overflows int
    EXPECT_THROW(Matrix(2, 2, nullptr), CUserException);
    EXPECT_THROW(Matrix(std::unique_ptr<double[]>(), 2, 2), CUserException);
    EXPECT_THROW(Matrix(std::make_unique<double[]>(4), -2, -2), CUserException);   // freed, not leaked
    // Zero rows are allowed and keep the column count.
    ExpectShape(Matrix(0, 5), 0, 5);
}

TEST(MatrixTest, ResizeKeepsTheCommonBlockInPlace)
{
    Matrix m = M({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    Matrix shared = m;

    // Resizing to the current shape does not detach the shared copy.
    m.Resize(3, 3);
    EXPECT_EQ(m.Rep(), shared.Rep());

    // Rows are dropped and a column added: the common top-left 2x3 block keeps its values and the
    // new column is filled with 0.
    m.Resize(2, 4);
    EXPECT_EQ(T(m), (Table{{1, 2, 3, 0}, {4, 5, 6, 0}}));
    EXPECT_EQ(T(shared), (Table{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));

    // The third argument is the fill value for new cells, here the added fourth row.
    shared.Resize(4, 2, -1);
    EXPECT_EQ(T(shared), (Table{{1, 2}, {4, 5}, {7, 8}, {-1, -1}}));

    for (auto [r, c] : {std::pair{-1, 2}, std::pair{2, -1}}) {
        EXPECT_THROW(m.Resize(r, c), CUserException);
        EXPECT_THROW(m.Resize(r, c, 0.0), CUserException);
    }
    ExpectShape(m, 2, 4);
}

TEST(MatrixTest, InsertRowsAndColumns)
{
    struct Case {
        const char* name;
        int r, c;
        Array values;
        Table expected;     // empty: must throw
    };
    // A row insert uses r >= 0 and ignores c; a column insert uses r = -1 and position c. The
    // position may equal the count, appending, but not exceed it; extra values are ignored and too
    // few throw.
    const Case cases[] = {
        {"row at 0", 0, -1, A({7, 8}), {{7, 8}, {1, 2}, {3, 4}}},
        {"row appended", 2, 0, A({7, 8, 99}), {{1, 2}, {3, 4}, {7, 8}}},
        {"row past end", 3, 0, A({7, 8}), {}},
        {"row values short", 1, 0, A({7}), {}},
        {"column at 1", -1, 1, A({7, 8}), {{1, 7, 2}, {3, 8, 4}}},
        {"column appended", -1, 2, A({7, 8}), {{1, 2, 7}, {3, 4, 8}}},
        {"column past end", -1, 3, A({7, 8}), {}},
        {"column negative", -1, -1, A({7, 8}), {}},
        {"column values short", -1, 0, A({7}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m = M({{1, 2}, {3, 4}});
        Matrix shared = m;
        // A refused insert leaves the matrix as it was, and no insert ever changes the shared
        // copy.
        if (c.expected.empty()) {
            EXPECT_THROW(m.InsertAt(c.r, c.c, c.values), CUserException);
            EXPECT_EQ(T(m), (Table{{1, 2}, {3, 4}}));
        } else {
            m.InsertAt(c.r, c.c, c.values);
            EXPECT_EQ(T(m), c.expected);
        }
        EXPECT_EQ(T(shared), (Table{{1, 2}, {3, 4}}));
    }

    Matrix empty;
    // Inserting a column into a 0x0 matrix with no values gives 0 rows and 1 column.
    empty.InsertAt(-1, 0, Array());
    ExpectShape(empty, 0, 1);
}

TEST(MatrixTest, RemoveRowsAndColumns)
{
    Matrix m = M({{1, 2, 3}, {4, 5, 6}});
    Matrix rowRemoved = m;
    // With r >= 0 a row is removed and the column argument is ignored; with r = -1 the column c is
    // removed.
    rowRemoved.RemoveAt(0, 99);
    EXPECT_EQ(T(rowRemoved), (Table{{4, 5, 6}}));
    Matrix colRemoved = m;
    colRemoved.RemoveAt(-1, 1);
    EXPECT_EQ(T(colRemoved), (Table{{1, 3}, {4, 6}}));
    EXPECT_EQ(T(m), (Table{{1, 2, 3}, {4, 5, 6}}));

    // Row 2 is past 2 rows, column 3 is past 3 columns, and -1, -1 names neither.
    for (auto [r, c] : {std::pair{2, 0}, std::pair{-1, 3}, std::pair{-1, -1}}) {
        EXPECT_THROW(m.RemoveAt(r, c), CUserException);
        ExpectShape(m, 2, 3);
    }

    Matrix single = M({{1}, {2}, {3}});
    // Removing the only column leaves the rows with no columns.
    single.RemoveAt(-1, 0);
    ExpectShape(single, 3, 0);
}

TEST(MatrixTest, RowAndTranspose)
{
    Matrix m = M({{1, 2, 3}, {4, 5, 6}});
    static_assert(std::is_same_v<decltype(m.Row(0)), RowVector>);
    EXPECT_EQ(Values(m.Row(1)), (std::vector<double>{4, 5, 6}));
    EXPECT_THROW(m.Row(2), CUserException);
    EXPECT_THROW(m.Row(-1), CUserException);
    EXPECT_EQ(T(m.Transpose()), (Table{{1, 4}, {2, 5}, {3, 6}}));
}

TEST(MatrixTest, Products)
{
    Matrix a = M({{1, 2, 3}, {4, 5, 6}});
    Matrix b = M({{1, 0}, {0, 1}, {2, -1}});

    EXPECT_EQ(T(a * 2.0), (Table{{2, 4, 6}, {8, 10, 12}}));
    // Row 0 times b: 1*1 + 2*0 + 3*2 = 7 and 1*0 + 2*1 + 3*(-1) = -1; row 1 gives 4 + 12 = 16 and
    // 5 - 6 = -1.
    EXPECT_EQ(T(a * b), (Table{{7, -1}, {16, -1}}));
    EXPECT_EQ(Values(a * ColumnVector(A({1, 1, 1}))), (std::vector<double>{6, 15}));
    RowVector r(A({1, -1}));
    static_assert(std::is_same_v<decltype(r * a), RowVector>);
    // Each column of a gives its top value minus its bottom one: 1 - 4, 2 - 5, 3 - 6, all -3.
    EXPECT_EQ(Values(r * a), (std::vector<double>{-3, -3, -3}));
    EXPECT_EQ(T(a - a * 2.0), (Table{{-1, -2, -3}, {-4, -5, -6}}));

    // Inner dimensions differ, 3 against 2; a - b has shapes 2x3 against 3x2.
    EXPECT_THROW(a * a, CUserException);
    EXPECT_THROW(a * ColumnVector(A({1, 1})), CUserException);
    EXPECT_THROW(RowVector(A({1, 2, 3})) * a, CUserException);
    EXPECT_THROW(a - b, CUserException);

    // Empty dimensions give empty results.
    ExpectShape(Matrix() - Matrix(), 0, 0);
    // An empty inner dimension gives a 0x0 result, not a 2x3 of zeros.
    ExpectShape(Matrix(2, 0) * Matrix(0, 3), 0, 0);
    EXPECT_TRUE((Matrix(2, 0) * ColumnVector()).IsEmpty());
}

TEST(MatrixTest, InverseByGaussJordan)
{
    struct Case {
        const char* name;
        Table m;
        Table inverse;
    };
    // Two cases have 0 at (0, 0), so elimination must swap rows before dividing by the pivot.
    const Case cases[] = {
        {"swap needs pivoting", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},
        {"diagonal", {{2, 0}, {0, 4}}, {{0.5, 0}, {0, 0.25}}},
        {"3x3", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}},
         {{0.75, 0.5, 0.25}, {0.5, 1, 0.5}, {0.25, 0.5, 0.75}}},
        {"zero leading pivot 3x3", {{0, 2, 1}, {1, 0, 0}, {0, 1, 1}},
         {{0, 1, 0}, {1, 0, -1}, {-1, 0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m = M(c.m);
        int status = 0;
        Matrix inv = m.Inverse(status);
        // Status is 1 for a successful inversion.
        EXPECT_EQ(status, 1);
        ASSERT_EQ(inv.Rows(), m.Rows());
        ASSERT_EQ(inv.Cols(), m.Cols());
        for (int r = 0; r < m.Rows(); ++r)
            for (int k = 0; k < m.Cols(); ++k)
                EXPECT_NEAR(inv.Get(r, k), c.inverse[r][k], 1e-12);
        EXPECT_EQ(T(m), c.m) << "the matrix itself is left alone";
    }
}

TEST(MatrixTest, InverseRefusesSingularAndNonSquare)
{
    // Equal rows, a row twice another, a diagonal of 1e-11 too small to serve as a pivot, a
    // non-square 3x2 and an empty table are all refused.
    const Table cases[] = {
        {{1, 2}, {1, 2}},
        {{1, 2, 3}, {2, 4, 6}, {0, 0, 1}},
        {{1e-11, 0}, {0, 1e-11}},
        {{1, 2}, {3, 4}, {5, 6}},
        {},
    };
    for (const Table& t : cases) {
        Matrix m = M(t);
        int status = 0;
        Matrix inv = m.Inverse(status);
        // A refusal sets status to -1 and returns a 0x0 matrix.
        EXPECT_EQ(status, -1);
        ExpectShape(inv, 0, 0);
    }
}

TEST(MatrixTest, IdentityFromDiagMatrix)
{
    // A 3x3 diagonal of ones converts to the full identity.
    EXPECT_EQ(T(Matrix(DiagMatrix(3, 1.0))), (Table{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    ExpectShape(Matrix(DiagMatrix()), 0, 0);
}

TEST(MatrixArchiveTest, RowsColumnsThenTheArrayForm)
{
    std::vector<unsigned char> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        Matrix().Serialize(ar);
    }
    // Twelve zero bytes: rows, cols and element count as three 32-bit integers.
    EXPECT_EQ(bytes, std::vector<unsigned char>(12, 0)) << "empty matrix: 0, 0 and a count of 0";

    bytes.clear();
    Matrix m = M({{1, 2, 3}, {4, 5, 6}});
    {
        CArchive ar(bytes, CArchive::store);
        m.Serialize(ar);
        ar << m;    // the stream operator writes the same matrix form
    }
    // Each record is a 12-byte header plus 6 doubles of 8 bytes, 60 bytes, written twice.
    ASSERT_EQ(bytes.size(), 2u * (12 + 6 * 8));
    std::int32_t head[3];
    std::memcpy(head, bytes.data(), 12);
    EXPECT_EQ(head[0], 2);
    EXPECT_EQ(head[1], 3);
    // The count equals rows times cols, 2 * 3.
    EXPECT_EQ(head[2], 6);
    double first[2];
    std::memcpy(first, bytes.data() + 12, 16);
    EXPECT_EQ(first[0], 1.0);
    EXPECT_EQ(first[1], 4.0) << "column-major";

    CArchive in(bytes, CArchive::load);
    // b starts as 1x1 and loading replaces its shape and values.
    Matrix a, b = M({{9}});
    a.Serialize(in);
    in >> b;
    EXPECT_EQ(T(a), T(m));
    EXPECT_EQ(T(b), T(m));
}

TEST(MatrixArchiveTest, DamagedRecordsAreRefused)
{
    struct Case {
        const char* name;
        std::int32_t rows, cols, count;
        bool userError;
    };
    // Negative figures raise a user error; an inconsistent count, 65536 * 65536 = 2^32 overflowing
    // int, or a count needing far more than the 16 data bytes present raise an archive error.
    const Case cases[] = {
        {"negative rows", -1, 2, 0, true},
        {"negative count", 0, 0, -1, true},
        {"count differs from rows x cols", 2, 2, 2, false},
        {"overflowing dimensions", 65536, 65536, 0, false},
        {"huge count", 1, INT32_MAX, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes(12 + 2 * 8, 0);
        std::memcpy(bytes.data(), &c.rows, 4);
        std::memcpy(bytes.data() + 4, &c.cols, 4);
        std::memcpy(bytes.data() + 8, &c.count, 4);
        CArchive ar(bytes, CArchive::load);
        Matrix m = M({{5}});
        if (c.userError)
            EXPECT_THROW(m.Serialize(ar), CUserException);
        else
            EXPECT_THROW(m.Serialize(ar), CArchiveException);
        // A refused load leaves the matrix at its previous 1x1 value.
        EXPECT_EQ(T(m), (Table{{5}}));
    }
}
