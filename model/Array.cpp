/*
 * Holds arrays of doubles whose element records are shared by reference count: copying an Array
 * shares its ArrayRep, and writing through At or Normalize first calls Detach. Resizing, inserting
 * and removing always build a fresh record and hand it over with Attach, which releases the old
 * one. Array2 adds a row and column count over the same storage in column-major order, so element
 * (r, c) lies at r + c * rows. Matrix adds arithmetic and an inverse on top of that. The archive
 * operators write a count followed by either the raw doubles or an index into a table list the
 * archive keeps, and reading checks every count before it allocates.
 */
#include "model/Array.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// Sizes come from callers and from archives; refuse anything that is not a
// valid int element count instead of allocating something else.
int CheckedSize(long long n)
{
    // Taking long long lets callers pass n + 1LL, so a sum past INT_MAX is refused here instead of
    // wrapping to a negative int.
    if (n < 0 || n > INT_MAX)
        AfxThrowUserException("invalid container size");
    return static_cast<int>(n);
}

int CheckedArea(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        AfxThrowUserException("negative matrix dimension");
    // The product is formed in long long: for example 70000 by 70000 gives 4.9e9, which is refused
    // instead of wrapping to some other int.
    return CheckedSize(static_cast<long long>(rows) * cols);
}

void CheckIndex(int i, int size)
{
    // The valid range is 0 to size - 1, so a size of 0 refuses every index.
    if (i < 0 || i >= size)
        AfxThrowUserException("index out of range");
}

// The upper-left block that two shapes have in common keeps its place.
void CopyBlock(const double* pFrom, int fromRows, int fromCols,
               double* pTo, int toRows, int toCols)
{
    const int rows = std::min(fromRows, toRows);
    const int cols = std::min(fromCols, toCols);
    // Column c starts at c times the row count in each buffer. Copying a 3x2 block into a 2x3 one
    // copies from[0..1] to to[0..1] and from[3..4] to to[2..3]. The rest of the target keeps
    // whatever it held before.
    for (int c = 0; c < cols; ++c)
        std::copy(pFrom + c * fromRows, pFrom + c * fromRows + rows, pTo + c * toRows);
}

// The data go with the new record, or are freed when the sizes are refused.
ArrayRep* AdoptDoubles(std::unique_ptr<double[]> data, int rows, int cols)
{
    // The sizes are checked before the record is built; if CheckedArea throws, the unique_ptr
    // parameter frees the data as the stack unwinds. A count of 0 with data is accepted.
    const int n = CheckedArea(rows, cols);
    if (n > 0 && data == nullptr)
        AfxThrowUserException("no matrix data");
    return new ArrayRep(std::move(data), n);
}

} // namespace

// --- ArrayRep ---------------------------------------------------------------

ArrayRep::ArrayRep(int n)
{
    // With n of 0, m_pData stays null. Otherwise make_unique value-initializes every element to
    // 0.0.
    n = CheckedSize(n);
    if (n > 0)
        m_pData = std::make_unique<double[]>(static_cast<std::size_t>(n));
    m_nSize = n;
}

// n is taken as given; AdoptDoubles checks it against the dimensions before calling this.
ArrayRep::ArrayRep(std::unique_ptr<double[]> data, int n) : m_pData(std::move(data)), m_nSize(n) {}

// This is a deep copy of the elements: DuplicateDoubles returns null for a size of 0.
ArrayRep::ArrayRep(const ArrayRep& other)
    : m_pData(DuplicateDoubles(other.m_nSize, other.m_pData.get())), m_nSize(other.m_nSize)
{
}

ArrayRep::~ArrayRep() = default;

// --- Array ------------------------------------------------------------------

Array::Array() : m_pRep(new ArrayRep()) {}

Array::Array(int n) : m_pRep(new ArrayRep(n)) {}

Array::Array(int n, double value) : m_pRep(new ArrayRep(n))
{
    std::fill_n(m_pRep->m_pData.get(), m_pRep->m_nSize, value);
}

Array::Array(const Array& other) : m_pRep(other.m_pRep) { ++m_pRep->m_nRefs; }

Array& Array::operator=(const Array& other)
{
    // Counting the new user first makes assignment to itself harmless.
    ++other.m_pRep->m_nRefs;
    // Release may delete the old record; other's record survives because it was counted first.
    Release();
    m_pRep = other.m_pRep;
    return *this;
}

Array::~Array() { Release(); }

void Array::Release()
{
    // The record is freed only by its last user. m_pRep is then left pointing at freed memory, so
    // every caller replaces it or is the destructor.
    if (--m_pRep->m_nRefs == 0)
        delete m_pRep;
}

void Array::Attach(ArrayRep* pRep)
{
    // pRep is handed over as it is and not counted again here, so it must be a record no other
    // Array holds.
    Release();
    m_pRep = pRep;
}

void Array::CopyRep()
{
    // The old record is not deleted here: only this Array's share of it is given up.
    ArrayRep* pCopy = new ArrayRep(*m_pRep);
    --m_pRep->m_nRefs;
    m_pRep = pCopy;
}

void Array::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

bool Array::IsStrictlyIncreasing() const
{
    const ArrayRep* r = m_pRep;
    // The order is recomputed only when m_nWrites has moved since the last check. The cached
    // answer lives in the shared record, so it serves every Array that shares it.
    if (r->m_nOrderStamp != r->m_nWrites) {
        bool increasing = true;
        // Empty and one-element arrays count as increasing. A NaN fails every comparison, so it
        // makes the answer false.
        for (int i = 1; i < r->m_nSize && increasing; ++i)
            increasing = r->m_pData[i - 1] < r->m_pData[i];
        r->m_bIncreasing = increasing;
        r->m_nOrderStamp = r->m_nWrites;
    }
    return r->m_bIncreasing;
}

double Array::At(int i) const
{
    CheckIndex(i, Size());
    return m_pRep->m_pData[i];
}

double& Array::At(int i)
{
    // The index is checked before Detach, so a bad index never costs a copy, and writes through
    // the returned reference do not show in other sharers.
    CheckIndex(i, Size());
    Detach();
    return m_pRep->m_pData[i];
}

void Array::Resize(int n)
{
    n = CheckedSize(n);
    if (n == Size())
        return;
    auto* pRep = new ArrayRep(n);
    // Elements past the old size start as zero. For example, resizing {1,2,3} to 5 gives
    // {1,2,3,0,0}.
    std::copy_n(m_pRep->m_pData.get(), std::min(n, Size()), pRep->m_pData.get());
    Attach(pRep);
}

void Array::Resize(int n, double value)
{
    n = CheckedSize(n);
    const int nOld = Size();
    if (n == nOld)
        return;
    auto* pRep = new ArrayRep(n);
    std::copy_n(m_pRep->m_pData.get(), std::min(n, nOld), pRep->m_pData.get());
    // Only the grown tail gets value; shrinking just drops the last elements.
    if (n > nOld)
        std::fill(pRep->m_pData.get() + nOld, pRep->m_pData.get() + n, value);
    Attach(pRep);
}

void Array::InsertAt(int i, double value)
{
    const int n = Size();
    // i may equal the size, which appends the value.
    if (i < 0 || i > n)
        AfxThrowUserException("insert position out of range");
    auto* pRep = new ArrayRep(CheckedSize(n + 1LL));
    const double* pOld = m_pRep->m_pData.get();
    std::copy_n(pOld, i, pRep->m_pData.get());
    pRep->m_pData[i] = value;
    std::copy(pOld + i, pOld + n, pRep->m_pData.get() + i + 1);
    Attach(pRep);
}

void Array::RemoveAt(int i)
{
    const int n = Size();
    CheckIndex(i, n);
    // CheckIndex has already ensured n is at least 1, so n - 1 is not negative.
    auto* pRep = new ArrayRep(n - 1);
    const double* pOld = m_pRep->m_pData.get();
    std::copy_n(pOld, i, pRep->m_pData.get());
    std::copy(pOld + i + 1, pOld + n, pRep->m_pData.get() + i);
    Attach(pRep);
}

double Array::SquaredLength() const
{
    // Only the first three elements count, as for a 3D vector: {3,4,12,99} gives 9 + 16 + 144 =
    // 169, and Length returns 13.
    const int n = std::min(Size(), 3);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += m_pRep->m_pData[i] * m_pRep->m_pData[i];
    return sum;
}

double Array::Length() const { return std::sqrt(SquaredLength()); }

void Array::Normalize()
{
    const double length = Length();
    // A zero-length vector is left as it is and is not detached. Elements after the third are not
    // divided.
    if (length == 0.0)
        return;
    Detach();
    const int n = std::min(Size(), 3);
    for (int i = 0; i < n; ++i)
        m_pRep->m_pData[i] /= length;
}

ColumnVector Array::SubVector(int i, int j) const
{
    // The bounds are inclusive and may come in either order: (4, 2) copies elements 2, 3 and 4.
    const int first = std::min(i, j);
    const int last = std::max(i, j);
    // Out-of-range indices would read past the storage.
    if (first < 0 || last >= Size())
        AfxThrowUserException("sub-vector out of range");
    ColumnVector v(last - first + 1);
    std::copy(m_pRep->m_pData.get() + first, m_pRep->m_pData.get() + last + 1, v.m_pRep->m_pData.get());
    return v;
}

// --- Vectors ----------------------------------------------------------------

namespace {

template <class V, class Op>
V MapElements(const Array& a, Op op)
{
    V v(a.Size());
    const double* pFrom = a.Data();
    // An empty result has no element 0 to address, and the loop below then does not run.
    double* pTo = v.Size() > 0 ? &v.Element(0) : nullptr;
    for (int i = 0; i < a.Size(); ++i)
        pTo[i] = op(pFrom[i]);
    return v;
}

template <class V>
V CopyAs(const Array& a)
{
    // A fresh record, not a shared one: the result is a separate vector.
    V v(a.Size());
    if (a.Size() > 0)
        std::copy_n(a.Data(), a.Size(), &v.Element(0));
    return v;
}

} // namespace

ColumnVector ColumnVector::operator*(double s) const
{
    return MapElements<ColumnVector>(*this, [s](double x) { return x * s; });
}

ColumnVector ColumnVector::operator/(double s) const
{
    return MapElements<ColumnVector>(*this, [s](double x) { return x / s; });
}

RowVector ColumnVector::Transpose() const { return CopyAs<RowVector>(*this); }

RowVector RowVector::operator*(double s) const
{
    return MapElements<RowVector>(*this, [s](double x) { return x * s; });
}

RowVector RowVector::operator/(double s) const
{
    return MapElements<RowVector>(*this, [s](double x) { return x / s; });
}

RowVector RowVector::operator-() const
{
    return MapElements<RowVector>(*this, [](double x) { return -x; });
}

double RowVector::operator*(const ColumnVector& v) const
{
    if (Size() != v.Size())
        AfxThrowUserException("vector sizes differ");
    double sum = 0.0;
    // Two empty vectors give 0.
    for (int i = 0; i < Size(); ++i)
        sum += (*this)[i] * v[i];
    return sum;
}

RowVector RowVector::operator*(const Matrix& m) const
{
    if (Size() != m.Rows())
        AfxThrowUserException("vector and matrix sizes differ");
    RowVector result(m.Cols());
    // Element j of the result is the sum over i of this[i] times m(i, j), so the vector's size
    // must equal the matrix's row count.
    for (int j = 0; j < m.Cols(); ++j) {
        double sum = 0.0;
        for (int i = 0; i < m.Rows(); ++i)
            sum += (*this)[i] * m.Get(i, j);
        result.m_pRep->m_pData[j] = sum;
    }
    return result;
}

ColumnVector RowVector::Transpose() const { return CopyAs<ColumnVector>(*this); }

Array CrossProduct(const Array& a, const Array& b)
{
    const int n = a.Size();
    if (n < 3 || b.Size() != n)
        AfxThrowUserException("cross product needs two vectors of equal size >= 3");
    // Only the first three elements enter the product; any further elements of r stay zero. For
    // example (1,0,0) crossed with (0,1,0) gives (0,0,1).
    Array r(n);
    r.Element(0) = a[1] * b[2] - a[2] * b[1];
    r.Element(1) = a[2] * b[0] - a[0] * b[2];
    r.Element(2) = a[0] * b[1] - a[1] * b[0];
    return r;
}

std::unique_ptr<double[]> DuplicateDoubles(int n, const double* pSource)
{
    // A count of zero or less returns null even when pSource is given, and a null pSource is only
    // refused when there is something to copy.
    if (n <= 0)
        return nullptr;
    if (pSource == nullptr)
        AfxThrowUserException("no data to copy");
    std::unique_ptr<double[]> p(new double[static_cast<std::size_t>(n)]);
    std::copy_n(pSource, n, p.get());
    return p;
}

// --- Array2 -----------------------------------------------------------------

Array2::Array2(int rows, int cols)
    : Array(CheckedArea(rows, cols)), m_nRows(rows), m_nCols(cols)
{
}

// The caller must pass a record that holds rows times cols elements; Matrix does this through
// AdoptDoubles.
Array2::Array2(ArrayRep* pRep, int rows, int cols)
    : Array(pRep), m_nRows(rows), m_nCols(cols)
{
}

void Array2::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

double Array2::At(int r, int c) const
{
    // Each index is checked on its own. In a 3x4 matrix, (5, 0) maps to flat index 5, which lies
    // inside the storage, but it is still refused.
    CheckIndex(r, m_nRows);
    CheckIndex(c, m_nCols);
    return Get(r, c);
}

double& Array2::At(int r, int c)
{
    CheckIndex(r, m_nRows);
    CheckIndex(c, m_nCols);
    return Element(r, c);
}

void Array2::Resize(int rows, int cols)
{
    const int n = CheckedArea(rows, cols);
    if (rows == m_nRows && cols == m_nCols)
        return;
    auto* pRep = new ArrayRep(n);
    CopyBlock(m_pRep->m_pData.get(), m_nRows, m_nCols, pRep->m_pData.get(), rows, cols);
    Attach(pRep);
    m_nRows = rows;
    m_nCols = cols;
}

void Array2::Resize(int rows, int cols, double value)
{
    const int n = CheckedArea(rows, cols);
    if (rows == m_nRows && cols == m_nCols)
        return;
    auto* pRep = new ArrayRep(n);
    // The fill comes first, so only the cells outside the kept block end up holding value.
    std::fill_n(pRep->m_pData.get(), n, value);
    CopyBlock(m_pRep->m_pData.get(), m_nRows, m_nCols, pRep->m_pData.get(), rows, cols);
    Attach(pRep);
    m_nRows = rows;
    m_nCols = cols;
}

void Array2::InsertAt(int r, int c, const Array& values)
{
    const double* pOld = m_pRep->m_pData.get();
    // A negative r means a new column goes in at c; otherwise a row goes in at r and c is not
    // used. Extra values beyond the needed count are ignored.
    if (r < 0) {
        if (c < 0 || c > m_nCols)
            AfxThrowUserException("column position out of range");
        if (values.Size() < m_nRows)
            AfxThrowUserException("too few values for the new column");
        const int cols = CheckedSize(m_nCols + 1LL);
        auto* pRep = new ArrayRep(CheckedArea(m_nRows, cols));
        // Column-major: the columns before c, the new one and the rest
        // lie one after the other.
        double* pNew = std::copy_n(pOld, c * m_nRows, pRep->m_pData.get());
        pNew = std::copy_n(values.Data(), m_nRows, pNew);
        std::copy(pOld + c * m_nRows, pOld + m_nCols * m_nRows, pNew);
        Attach(pRep);
        m_nCols = cols;
    } else {
        if (r > m_nRows)
            AfxThrowUserException("row position out of range");
        if (values.Size() < m_nCols)
            AfxThrowUserException("too few values for the new row");
        const int rows = CheckedSize(m_nRows + 1LL);
        auto* pRep = new ArrayRep(CheckedArea(rows, m_nCols));
        // Column-major storage puts one element of the new row in each column, so each column is
        // copied around its inserted value.
        for (int j = 0; j < m_nCols; ++j) {
            const double* pFrom = pOld + j * m_nRows;
            double* pTo = pRep->m_pData.get() + j * rows;
            std::copy_n(pFrom, r, pTo);
            pTo[r] = values[j];
            std::copy(pFrom + r, pFrom + m_nRows, pTo + r + 1);
        }
        Attach(pRep);
        m_nRows = rows;
    }
}

void Array2::RemoveAt(int r, int c)
{
    const double* pOld = m_pRep->m_pData.get();
    // The same rule applies as for InsertAt: a negative r removes column c, otherwise row r goes.
    // Removing the last column or row leaves the other dimension as it was.
    if (r < 0) {
        CheckIndex(c, m_nCols);
        const int cols = m_nCols - 1;
        // The new area is smaller than the old one, so this product cannot overflow.
        auto* pRep = new ArrayRep(m_nRows * cols);
        double* pNew = std::copy_n(pOld, c * m_nRows, pRep->m_pData.get());
        std::copy(pOld + (c + 1) * m_nRows, pOld + m_nCols * m_nRows, pNew);
        Attach(pRep);
        m_nCols = cols;
    } else {
        CheckIndex(r, m_nRows);
        const int rows = m_nRows - 1;
        auto* pRep = new ArrayRep(rows * m_nCols);
        for (int j = 0; j < m_nCols; ++j) {
            const double* pFrom = pOld + j * m_nRows;
            double* pTo = pRep->m_pData.get() + j * rows;
            std::copy_n(pFrom, r, pTo);
            std::copy(pFrom + r + 1, pFrom + m_nRows, pTo + r);
        }
        Attach(pRep);
        m_nRows = rows;
    }
}

RowVector Array2::Row(int r) const
{
    CheckIndex(r, m_nRows);
    RowVector v(m_nCols);
    for (int c = 0; c < m_nCols; ++c)
        v.Element(c) = Get(r, c);
    return v;
}

// --- Matrix -----------------------------------------------------------------

Matrix::Matrix(int rows, int cols, const double* values) : Array2(rows, cols)
{
    // Null values pass only with a size of 0, and copy_n then copies nothing.
    if (Size() > 0 && values == nullptr)
        AfxThrowUserException("no matrix data");
    std::copy_n(values, Size(), m_pRep->m_pData.get());
}

Matrix::Matrix(const DiagMatrix& d) : Array2(d.Rows(), d.Cols())
{
    // Diagonal element i sits at flat index i + i * rows; every other cell stays at the zero the
    // constructor gave it.
    const int n = std::min({m_nRows, m_nCols, d.Size()});
    for (int i = 0; i < n; ++i)
        m_pRep->m_pData[i + i * m_nRows] = d[i];
}

Matrix::Matrix(std::unique_ptr<double[]> data, int rows, int cols)
    : Array2(AdoptDoubles(std::move(data), rows, cols), rows, cols)
{
}

Matrix Matrix::Transpose() const
{
    Matrix t(m_nCols, m_nRows);
    for (int c = 0; c < m_nCols; ++c)
        for (int r = 0; r < m_nRows; ++r)
            t.m_pRep->m_pData[c + r * m_nCols] = Get(r, c);
    return t;
}

Matrix Matrix::operator*(double s) const
{
    Matrix m(m_nRows, m_nCols);
    for (int i = 0; i < Size(); ++i)
        m.m_pRep->m_pData[i] = (*this)[i] * s;
    return m;
}

Matrix Matrix::operator-(const Matrix& b) const
{
    if (m_nRows != b.m_nRows || m_nCols != b.m_nCols)
        AfxThrowUserException("matrix dimensions differ");
    Matrix m(m_nRows, m_nCols);
    for (int i = 0; i < Size(); ++i)
        m.m_pRep->m_pData[i] = (*this)[i] - b[i];
    return m;
}

ColumnVector Matrix::operator*(const ColumnVector& v) const
{
    if (m_nCols != v.Size())
        AfxThrowUserException("matrix and vector sizes differ");
    // The early return keeps Element(0) from being called on an empty result.
    if (m_nRows == 0 || m_nCols == 0)
        return ColumnVector();
    // Column by column for contiguous reads; each sum still runs over j
    // in ascending order.
    std::unique_ptr<double[]> sums(new double[m_nRows]());
    for (int j = 0; j < m_nCols; ++j)
        for (int i = 0; i < m_nRows; ++i)
            sums[i] += Get(i, j) * v[j];
    ColumnVector result(m_nRows);
    std::copy_n(sums.get(), m_nRows, &result.Element(0));
    return result;
}

Matrix Matrix::operator*(const Matrix& b) const
{
    if (m_nCols != b.m_nRows)
        AfxThrowUserException("matrix dimensions do not chain");
    if (m_nRows == 0 || m_nCols == 0 || b.m_nCols == 0)
        return Matrix();
    Matrix m(m_nRows, b.m_nCols);
    double* pOut = m.m_pRep->m_pData.get();
    // The result starts zeroed and accumulates. The product of an r x c matrix and a c x k matrix
    // is r x k, with each column k built from the columns of this matrix scaled by b(j, k).
    for (int k = 0; k < b.m_nCols; ++k)
        for (int j = 0; j < m_nCols; ++j) {
            const double f = b.Get(j, k);
            for (int i = 0; i < m_nRows; ++i)
                pOut[i + k * m_nRows] += Get(i, j) * f;
        }
    return m;
}

Matrix Matrix::Inverse(int& nStatus) const
{
    // Failure is reported as -1 with an empty matrix: for a matrix that is not square, one that is
    // empty, or a pivot below 1e-10 in absolute size.
    nStatus = -1;
    if (m_nRows != m_nCols || m_nRows == 0)
        return Matrix();

    const int n = m_nRows;
    Matrix a(*this);
    Matrix r(DiagMatrix(n, 1.0));
    // a is detached so the row operations below never reach the storage *this shares.
    a.Detach();
    double* pA = a.m_pRep->m_pData.get();
    double* pR = r.m_pRep->m_pData.get();
    auto at = [n](double* p, int row, int col) -> double& { return p[row + col * n]; };

    for (int i = 0; i < n; ++i) {
        // Partial pivoting: the row with the largest entry in column i at or below the diagonal
        // swaps into place in both a and r. The last row has nothing below it to search.
        if (i < n - 1) {
            // The first of equally large candidates is kept.
            int p = i;
            double best = std::fabs(at(pA, i, i));
            for (int m = i + 1; m < n; ++m) {
                if (std::fabs(at(pA, m, i)) > best) {
                    best = std::fabs(at(pA, m, i));
                    p = m;
                }
            }
            if (p != i)
                for (int k = 0; k < n; ++k) {
                    std::swap(at(pA, i, k), at(pA, p, k));
                    std::swap(at(pR, i, k), at(pR, p, k));
                }
        }

        const double pivot = at(pA, i, i);
        if (std::fabs(pivot) < 1e-10)
            return Matrix();

        // This is Gauss-Jordan elimination. r starts as the matrix built from DiagMatrix(n, 1.0)
        // and takes every row operation applied to a, so it ends as the inverse once a reaches the
        // identity. Example: a diagonal 2, 4 gives a diagonal 0.5, 0.25.
        for (int k = 0; k < n; ++k) {
            at(pA, i, k) /= pivot;
            at(pR, i, k) /= pivot;
        }
        for (int m = 0; m < n; ++m) {
            if (m == i)
                continue;
            const double f = at(pA, m, i);
            for (int k = 0; k < n; ++k) {
                at(pA, m, k) -= f * at(pA, i, k);
                at(pR, m, k) -= f * at(pR, i, k);
            }
        }
    }
    nStatus = 1;
    return r;
}

// --- Archive form -----------------------------------------------------------

namespace {

// Lists shorter than this are copied into an archive's bytes even where it
// could keep them by reference: a reference would save nothing.
constexpr int kShareFrom = 64;

} // namespace

CArchive& operator<<(CArchive& ar, const Array& a)
{
    ar << static_cast<std::int32_t>(a.Size());
    // When the archive offers a table list and the array holds at least kShareFrom elements, only
    // the index of its place in that list follows the count, and the list keeps a shared copy.
    // Otherwise the doubles follow as raw memory.
    if (std::vector<Array>* tables = ar.TablesToStore(); tables && a.Size() >= kShareFrom) {
        ar << static_cast<std::uint32_t>(tables->size());
        tables->push_back(a);
        return ar;
    }
    if (a.Size() > 0)
        ar.Write(a.Data(), sizeof(double) * static_cast<std::size_t>(a.Size()));
    return ar;
}

CArchive& operator>>(CArchive& ar, Array& a)
{
    std::int32_t n = 0;
    ar >> n;
    if (n < 0)
        AfxThrowUserException("negative element count in archive");
    // Reading must take the same branch that writing took: a table list and a count of at least
    // kShareFrom mean an index follows.
    if (const std::vector<Array>* tables = ar.TablesToLoad(); tables && n >= kShareFrom) {
        std::uint32_t index = 0;
        ar >> index;
        if (index >= tables->size() || (*tables)[index].Size() != n)
            AfxThrowArchiveException(CArchiveException::generic, "no such table in the archive");
        // Shares the storage: the first write gives the container a copy.
        a = (*tables)[index];
        return ar;
    }
    // A damaged count must fail before anything is allocated for it.
    if (static_cast<std::size_t>(n) > ar.Remaining() / sizeof(double))
        AfxThrowArchiveException(CArchiveException::endOfFile,
                                 "stored count exceeds the record");
    // The unique_ptr owns the record until Attach, so a Read that throws frees it.
    std::unique_ptr<ArrayRep> pRep(new ArrayRep(n));
    if (n > 0)
        ar.Read(pRep->m_pData.get(), sizeof(double) * static_cast<std::size_t>(n));
    a.Attach(pRep.release());
    return ar;
}

CArchive& operator<<(CArchive& ar, const Array2& a)
{
    ar << static_cast<std::int32_t>(a.Rows()) << static_cast<std::int32_t>(a.Cols());
    return ar << static_cast<const Array&>(a);
}

CArchive& operator>>(CArchive& ar, Array2& a)
{
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    ar >> rows >> cols;
    if (rows < 0 || cols < 0)
        AfxThrowUserException("negative matrix dimension in archive");
    // Reading into a local first leaves a unchanged if anything below throws.
    Array values;
    ar >> values;
    // Dimensions that do not match the stored elements would let later
    // element access run past the storage.
    if (static_cast<long long>(rows) * cols != values.Size())
        AfxThrowArchiveException(CArchiveException::generic,
                                 "matrix dimensions do not match its elements");
    static_cast<Array&>(a) = values;
    a.m_nRows = rows;
    a.m_nCols = cols;
    return ar;
}
