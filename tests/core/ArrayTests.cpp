/*
 * Tests the reference-counted Array of doubles and its ColumnVector and RowVector kinds. Copies
 * share one record whose m_nRefs counts its holders. Reads through the const accessors and
 * operator[] keep the record shared; writes, resizes to a new size, inserts, removals and loads
 * first move the writer onto its own record. The tests also pin down the index checks, which raise
 * CUserException, the vector arithmetic over the first three elements, the archive layout of a
 * count followed by raw doubles, and how damaged counts fail without touching the target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "model/Array.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/core/TestUtil.h"

namespace {

Array MakeArray(std::initializer_list<double> values) { return MakeVector<Array>(values); }

// Copies the elements into a std::vector so whole contents can be compared; an empty Array with
// null Data() gives an empty vector.
std::vector<double> Values(const Array& a)
{
    return std::vector<double>(a.Data(), a.Data() + a.Size());
}

// Appends v's bytes in host byte order, the same way the expected doubles in CountThenRawDoubles
// are taken straight from memory.
void AppendInt32(std::vector<unsigned char>& bytes, std::int32_t v)
{
    unsigned char b[4];
    std::memcpy(b, &v, 4);
    bytes.insert(bytes.end(), b, b + 4);
}

} // namespace

TEST(ArrayTest, CopySharesUntilWrittenThenEachHasItsOwnRecord)
{
    Array a = MakeArray({1, 2, 3});
    Array b(a);
    EXPECT_EQ(a.Rep(), b.Rep());
    EXPECT_EQ(a.Rep()->m_nRefs, 2);

    // Reading a shared container through the const accessors never copies it.
    const Array& cb = b;
    // operator[] on the non-const b only reads, and the Rep check below shows it does not detach.
    EXPECT_EQ(b[1], 2.0);
    EXPECT_EQ(cb.At(2), 3.0);
    EXPECT_EQ(b.Data()[0], 1.0);
    EXPECT_EQ(a.Rep(), b.Rep());

    // Element hands out a writable reference, so b moves to its own copy first: a keeps 1, 2, 3,
    // and each record ends with a count of 1.
    b.Element(1) = 20.0;
    EXPECT_NE(a.Rep(), b.Rep());
    EXPECT_EQ(a.Rep()->m_nRefs, 1);
    EXPECT_EQ(b.Rep()->m_nRefs, 1);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(b), (std::vector<double>{1, 20, 3}));
}

TEST(ArrayTest, AssignmentReleasesTheOldRecordAndSelfAssignmentChangesNothing)
{
    Array a = MakeArray({1, 2});
    Array keep(a);
    Array b = MakeArray({7});
    // b drops its {7} record and joins a's, which a, keep and b now hold, giving a count of 3.
    b = a;
    EXPECT_EQ(b.Rep(), a.Rep());
    EXPECT_EQ(a.Rep()->m_nRefs, 3);

    Array& alias = a;
    a = alias;
    EXPECT_EQ(a.Rep()->m_nRefs, 3);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2}));
}

TEST(ArrayTest, ConstructionFillsAndRefusesNegativeSizes)
{
    EXPECT_TRUE(Array().IsEmpty());
    EXPECT_EQ(Array().Data(), nullptr);
    EXPECT_EQ(Values(Array(3)), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Values(Array(2, 1.5)), (std::vector<double>{1.5, 1.5}));
    EXPECT_THROW(Array(-1), CUserException);
    EXPECT_THROW(Array(-1, 0.0), CUserException);
}

TEST(ArrayTest, AtChecksBothEnds)
{
    Array a = MakeArray({1, 2, 3});
    const Array& ca = a;
    // Checks one below the start, the first index past the end and a far index, through both the
    // writable and the const At.
    for (int i : {-1, 3, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_THROW(a.At(i), CUserException);
        EXPECT_THROW(ca.At(i), CUserException);
    }
    a.At(2) = 9.0;
    EXPECT_EQ(a[2], 9.0);
}

TEST(ArrayTest, ResizeKeepsLeadingValues)
{
    Array a = MakeArray({1, 2, 3});
    Array shared(a);

    a.Resize(3);
    EXPECT_EQ(a.Rep(), shared.Rep()) << "same size must keep the record shared";

    // Growing detaches a onto its own record and pads it with zeros, leaving shared as the sole
    // holder of the old record.
    a.Resize(5);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Values(shared), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(shared.Rep()->m_nRefs, 1);

    a.Resize(2);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2}));
    // The fill value goes only into the slots added after the kept 1, 2.
    a.Resize(4, -1.0);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, -1, -1}));
    a.Resize(0);
    EXPECT_TRUE(a.IsEmpty());

    EXPECT_THROW(a.Resize(-1), CUserException);
    EXPECT_THROW(a.Resize(-1, 0.0), CUserException);
}

TEST(ArrayTest, InsertAtAndRemoveAt)
{
    struct Case {
        int index;
        std::vector<double> expected;   // empty: must throw
    };
    // Valid insert positions run from 0 to Size(), where 3 appends; -1 and 4 throw and leave the
    // values as they were.
    const Case inserts[] = {
        {0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {3, {1, 2, 3, 9}}, {-1, {}}, {4, {}},
    };
    for (const Case& c : inserts) {
        SCOPED_TRACE(c.index);
        Array a = MakeArray({1, 2, 3});
        Array shared(a);
        if (c.expected.empty()) {
            EXPECT_THROW(a.InsertAt(c.index, 9.0), CUserException);
            EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3}));
        } else {
            a.InsertAt(c.index, 9.0);
            EXPECT_EQ(Values(a), c.expected);
        }
        EXPECT_EQ(Values(shared), (std::vector<double>{1, 2, 3}));
    }

    const Case removals[] = {
        {0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}, {-1, {}}, {3, {}},
    };
    for (const Case& c : removals) {
        SCOPED_TRACE(c.index);
        Array a = MakeArray({1, 2, 3});
        if (c.expected.empty()) {
            EXPECT_THROW(a.RemoveAt(c.index), CUserException);
            EXPECT_EQ(a.Size(), 3);
        } else {
            a.RemoveAt(c.index);
            EXPECT_EQ(Values(a), c.expected);
        }
    }

    Array empty;
    // Removing from an empty array throws, while inserting at 0, which equals its size, is
    // allowed.
    EXPECT_THROW(empty.RemoveAt(0), CUserException);
    empty.InsertAt(0, 4.0);
    EXPECT_EQ(Values(empty), (std::vector<double>{4}));
}

TEST(ArrayTest, LengthAndNormalizeUseOnlyTheFirstThreeElements)
{
    Array a = MakeArray({3, 4, 0, 7});
    // Only 3, 4 and 0 count: 9 + 16 + 0 = 25, so the length is 5 and the trailing 7 plays no part.
    EXPECT_DOUBLE_EQ(a.SquaredLength(), 25.0);
    EXPECT_DOUBLE_EQ(a.Length(), 5.0);
    Array shared(a);
    // Dividing the first three by 5 gives 0.6, 0.8, 0; the 7 stays, and the write detaches a from
    // shared.
    a.Normalize();
    EXPECT_EQ(Values(a), (std::vector<double>{0.6, 0.8, 0, 7}));
    EXPECT_EQ(Values(shared), (std::vector<double>{3, 4, 0, 7}));

    Array zero(3);
    Array zeroShared(zero);
    // Normalize leaves a zero vector as it is and does not detach it.
    zero.Normalize();
    EXPECT_EQ(Values(zero), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(zero.Rep(), zeroShared.Rep());

    Array two = MakeArray({0, 2});
    // With only two elements the length is taken over those two, 2, giving 0, 1.
    two.Normalize();
    EXPECT_EQ(Values(two), (std::vector<double>{0, 1}));
}

TEST(ArrayTest, CrossProduct)
{
    Array x = MakeArray({1, 0, 0, 5});
    Array y = MakeArray({0, 1, 0, 6});
    // x cross y is the unit z; the fourth elements take no part, and the result keeps four slots
    // with 0 in the last.
    EXPECT_EQ(Values(CrossProduct(x, y)), (std::vector<double>{0, 0, 1, 0}));
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(Values(CrossProduct(MakeArray({1, 2, 3}), MakeArray({4, 5, 6}))),
              (std::vector<double>{-3, 6, -3}));

    EXPECT_THROW(CrossProduct(MakeArray({1, 2}), MakeArray({3, 4})), CUserException);
    EXPECT_THROW(CrossProduct(MakeArray({1, 2, 3}), MakeArray({1, 2, 3, 4})), CUserException);
}

TEST(ArrayTest, SubVectorTakesTheRangeInEitherOrder)
{
    Array a = MakeArray({1, 2, 3, 4});
    // Both ends are inclusive: (1, 2) takes indexes 1 and 2, and (3, 1) is swapped to 1..3.
    EXPECT_EQ(Values(a.SubVector(1, 2)), (std::vector<double>{2, 3}));
    EXPECT_EQ(Values(a.SubVector(3, 1)), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(Values(a.SubVector(0, 0)), (std::vector<double>{1}));
    EXPECT_THROW(a.SubVector(-1, 2), CUserException);
    EXPECT_THROW(a.SubVector(2, 4), CUserException);
}

TEST(VectorTest, ScalarOperationsKeepTheKind)
{
    ColumnVector c(MakeArray({2, -4}));
    RowVector r(MakeArray({2, -4}));

    // Scalar products, division and negation keep the vector's kind, and Transpose swaps row and
    // column.
    static_assert(std::is_same_v<decltype(c * 2.0), ColumnVector>);
    static_assert(std::is_same_v<decltype(c / 2.0), ColumnVector>);
    static_assert(std::is_same_v<decltype(r * 2.0), RowVector>);
    static_assert(std::is_same_v<decltype(-r), RowVector>);
    static_assert(std::is_same_v<decltype(c.Transpose()), RowVector>);
    static_assert(std::is_same_v<decltype(r.Transpose()), ColumnVector>);

    EXPECT_EQ(Values(c * 2.0), (std::vector<double>{4, -8}));
    EXPECT_EQ(Values(c / 2.0), (std::vector<double>{1, -2}));
    EXPECT_EQ(Values(r * 0.5), (std::vector<double>{1, -2}));
    EXPECT_EQ(Values(r / -2.0), (std::vector<double>{-1, 2}));
    EXPECT_EQ(Values(-r), (std::vector<double>{-2, 4}));

    // Transposes are copies, not shared records.
    RowVector t = c.Transpose();
    EXPECT_NE(t.Rep(), c.Rep());
    EXPECT_EQ(Values(t), Values(c));
    EXPECT_EQ(Values(r.Transpose()), Values(r));

    EXPECT_TRUE((ColumnVector() * 3.0).IsEmpty());
    EXPECT_TRUE(RowVector().Transpose().IsEmpty());
}

TEST(VectorTest, InnerProductNeedsEqualSizes)
{
    RowVector r(MakeArray({1, 2, 3}));
    ColumnVector c(MakeArray({4, 5, 6}));
    // Row times column is the inner product, 1*4 + 2*5 + 3*6 = 32; two empty vectors give 0.
    EXPECT_EQ(r * c, 32.0);
    EXPECT_EQ(RowVector() * ColumnVector(), 0.0);
    EXPECT_THROW(r * ColumnVector(MakeArray({1, 2})), CUserException);
}

TEST(ArrayTest, DuplicateDoubles)
{
    const double src[] = {1.5, -2.5};
    // A count of zero or below gives null rather than an empty buffer.
    EXPECT_EQ(DuplicateDoubles(0, src), nullptr);
    EXPECT_EQ(DuplicateDoubles(-3, src), nullptr);
    std::unique_ptr<double[]> p = DuplicateDoubles(2, src);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p.get(), src);
    EXPECT_EQ(p[0], 1.5);
    EXPECT_EQ(p[1], -2.5);
}

TEST(ArrayArchiveTest, CountThenRawDoubles)
{
    std::vector<unsigned char> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        Array a = MakeArray({1.25, -3});
        a.Serialize(ar);
        ar << Array();
    }
    std::vector<unsigned char> expected;
    // Expected bytes: a count of 2, the 16 bytes of two doubles as they lie in memory, then a
    // count of 0 for the empty Array.
    AppendInt32(expected, 2);
    const double d[] = {1.25, -3};
    expected.insert(expected.end(), reinterpret_cast<const unsigned char*>(d),
                    reinterpret_cast<const unsigned char*>(d) + 16);
    AppendInt32(expected, 0);
    EXPECT_EQ(bytes, expected);

    CArchive in(bytes, CArchive::load);
    Array a = MakeArray({9, 9, 9});
    Array shared(a);
    // Loading replaces a's values and detaches it first, so shared keeps 9, 9, 9.
    a.Serialize(in);
    EXPECT_EQ(Values(a), (std::vector<double>{1.25, -3}));
    EXPECT_EQ(Values(shared), (std::vector<double>{9, 9, 9}));
    Array b = MakeArray({1});
    in >> b;
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArrayArchiveTest, DamagedCountsFailBeforeAllocating)
{
    struct Case {
        const char* name;
        std::int32_t count;
        int doublesPresent;
        bool userError;     // else an archive error
    };
    // Negative counts raise CUserException; counts that ask for more doubles than follow raise
    // CArchiveException, as 3 does with only 16 of its 24 bytes present.
    const Case cases[] = {
        {"negative", -1, 0, true},
        {"very negative", INT32_MIN, 2, true},
        {"huge", INT32_MAX, 2, false},
        {"one more than stored", 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes;
        AppendInt32(bytes, c.count);
        // Adds 8 zero bytes for each double present, so the cases differ only in their count.
        bytes.resize(bytes.size() + 8 * c.doublesPresent);
        CArchive ar(bytes, CArchive::load);
        Array a = MakeArray({5, 6});
        if (c.userError)
            EXPECT_THROW(ar >> a, CUserException);
        else
            EXPECT_THROW(ar >> a, CArchiveException);
        EXPECT_EQ(Values(a), (std::vector<double>{5, 6})) << "a failed read leaves the array alone";
    }
}

namespace {
// Lookups bisect lists known to rise; the knowledge must not survive a write.
TEST(ArrayOrder, StrictlyIncreasingIsForgottenOnEveryWrite)
{
    // 0, 15, 30, 45 rises strictly; after each later kind of write the answer must follow the new
    // values.
    Array a = MakeVector<Array>({0, 15, 30, 45});
    EXPECT_TRUE(a.IsStrictlyIncreasing());
    Array shared = a;
    a.Element(2) = 10;                       // detaches: the copy keeps its order
    EXPECT_FALSE(a.IsStrictlyIncreasing());
    EXPECT_TRUE(shared.IsStrictlyIncreasing());
    // A write through At restores 0, 15, 30, 45, and the array is reported as rising again.
    a.At(2) = 30;
    EXPECT_TRUE(a.IsStrictlyIncreasing());
    a.InsertAt(4, 45);                       // a repeated angle does not rise
    EXPECT_FALSE(a.IsStrictlyIncreasing());
    a.RemoveAt(4);
    EXPECT_TRUE(a.IsStrictlyIncreasing());
    EXPECT_TRUE(Array().IsStrictlyIncreasing());
}
} // namespace
