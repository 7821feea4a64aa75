#pragma once
// Small value containers of doubles for every table of numbers in the
// program: angle lists, intensity tables, tilt data, homogeneous
// coordinates, calculation grids.
//
// Containers share one storage record and count its users; a copy costs a
// counter increment. Every writing operation first gives the container a
// private copy when the record is shared (copy on write). Reading through
// operator[], Data(), Get() or the const At() never copies, so lookup loops
// can read shared tables freely.
//
// Bad indices and size mismatches in the checked operations throw
// CUserException; a failed check leaves the container as it was.
// New storage is zero-filled.
//
// Matrices are column-major: element (r, c) lies at r + c * rows.

#include <cassert>
#include <memory>

class CArchive;
class CPunto3D;
class ColumnVector;
class RowVector;
class Matrix;

// The shared storage record. m_pData is null when the record is empty.
struct ArrayRep
{
    std::unique_ptr<double[]> m_pData;
    int m_nSize = 0;
    int m_nRefs = 1;    // single-threaded use: a plain count
    // Every write passes through Array::Detach, which counts it here; the
    // order cache below is valid while its stamp equals this count.
    unsigned m_nWrites = 0;
    mutable unsigned m_nOrderStamp = ~0u;
    mutable bool m_bIncreasing = false;

    // n zero-filled doubles (n >= 0).
    explicit ArrayRep(int n = 0);
    // Takes the n doubles of `data`.
    ArrayRep(std::unique_ptr<double[]> data, int n);
    // Deep copy of size and values; the copy has one user.
    ArrayRep(const ArrayRep& other);
    ArrayRep& operator=(const ArrayRep&) = delete;
    ~ArrayRep();
};

class Array
{
public:
    Array();
    explicit Array(int n);
    Array(int n, double value);
    Array(const Array& other);
    Array& operator=(const Array& other);
    // Virtual as Serialize is: a container held through its base is
    // destroyed as what it is.
    virtual ~Array();

    virtual void Serialize(CArchive& ar);

    // Read-only access; never copies shared storage.
    int Size() const { return m_pRep->m_nSize; }
    bool IsEmpty() const { return m_pRep->m_nSize == 0; }
    const double* Data() const { return m_pRep->m_pData.get(); }
    double operator[](int i) const
    {
        assert(i >= 0 && i < m_pRep->m_nSize);
        return m_pRep->m_pData[i];
    }
    double At(int i) const;                 // checked

    // Writable access; detaches shared storage first.
    double& Element(int i)                  // unchecked, for loops
    {
        assert(i >= 0 && i < m_pRep->m_nSize);
        Detach();
        return m_pRep->m_pData[i];
    }
    double& At(int i);                      // checked

    void Resize(int n);
    void Resize(int n, double value);
    void InsertAt(int i, double value);     // 0 <= i <= size
    void RemoveAt(int i);                   // 0 <= i < size

    // Vector geometry over the first three elements (fewer when shorter).
    double SquaredLength() const;
    double Length() const;
    void Normalize();                       // a zero vector stays as it is

    // Elements min(i, j) .. max(i, j) inclusive.
    ColumnVector SubVector(int i, int j) const;

    // Gives this container a private copy of shared storage. Every writing
    // operation calls it before it writes.
    void Detach()
    {
        if (m_pRep->m_nRefs > 1)
            CopyRep();
        ++m_pRep->m_nWrites;
    }

    // True when every element is larger than the one before (an empty or
    // one-element array is). Remembered until the next write, so lookups
    // in angle lists may test it on every call.
    bool IsStrictlyIncreasing() const;

    // The storage record, for callers that need to know whether two
    // containers share it.
    const ArrayRep* Rep() const { return m_pRep; }

    friend CArchive& operator>>(CArchive& ar, Array& a);

protected:
    // Adopts pRep (which must have one user) as storage.
    explicit Array(ArrayRep* pRep) : m_pRep(pRep) {}
    // Replaces the own record by pRep (which must have one user).
    void Attach(ArrayRep* pRep);

    ArrayRep* m_pRep;

private:
    void CopyRep();
    void Release();
};

class ColumnVector : public Array
{
public:
    ColumnVector() = default;
    explicit ColumnVector(int n) : Array(n) {}
    ColumnVector(int n, double value) : Array(n, value) {}
    explicit ColumnVector(const Array& a) : Array(a) {}
    // Homogeneous form of a point: (x, y, z, 0).
    ColumnVector(const CPunto3D& pt);

    ColumnVector operator*(double s) const;
    ColumnVector operator/(double s) const;
    RowVector Transpose() const;
};

class RowVector : public Array
{
public:
    RowVector() = default;
    explicit RowVector(int n) : Array(n) {}
    RowVector(int n, double value) : Array(n, value) {}
    explicit RowVector(const Array& a) : Array(a) {}

    RowVector operator*(double s) const;
    RowVector operator/(double s) const;
    RowVector operator-() const;
    double operator*(const ColumnVector& v) const;     // inner product
    RowVector operator*(const Matrix& m) const;
    ColumnVector Transpose() const;
};

// A rows x columns table, column-major. The shape operations live here;
// the algebra is in Matrix.
class Array2 : public Array
{
public:
    Array2() = default;
    Array2(int rows, int cols);

    void Serialize(CArchive& ar) override;

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }

    double Get(int r, int c) const          // unchecked, never copies
    {
        assert(r >= 0 && r < m_nRows && c >= 0 && c < m_nCols);
        return m_pRep->m_pData[r + c * m_nRows];
    }
    double At(int r, int c) const;          // checked
    double& Element(int r, int c)           // unchecked, detaches
    {
        assert(r >= 0 && r < m_nRows && c >= 0 && c < m_nCols);
        Detach();
        return m_pRep->m_pData[r + c * m_nRows];
    }
    double& At(int r, int c);               // checked, detaches

    // Flat access in storage order stays available.
    using Array::At;
    using Array::Element;

    // Keeps the common upper-left block in place; new cells are 0 or value.
    void Resize(int rows, int cols);
    void Resize(int rows, int cols, double value);

    // r < 0: a column at c (0..cols), cell i from values[i];
    // otherwise a row at r (0..rows), cell j from values[j].
    void InsertAt(int r, int c, const Array& values);
    // r < 0: column c; otherwise row r.
    void RemoveAt(int r, int c);

    RowVector Row(int r) const;

    friend CArchive& operator>>(CArchive& ar, Array2& a);

protected:
    // Adopts pRep as storage for rows x cols.
    Array2(ArrayRep* pRep, int rows, int cols);

    int m_nRows = 0;
    int m_nCols = 0;
};

class DiagArray : public Array
{
public:
    DiagArray() = default;
    explicit DiagArray(int n) : Array(n) {}
    DiagArray(int n, double value) : Array(n, value) {}
};

// A square matrix that stores only its diagonal.
class DiagMatrix : public DiagArray
{
public:
    DiagMatrix() = default;
    DiagMatrix(int n, double value) : DiagArray(n, value), m_nRows(n), m_nCols(n) {}

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }

private:
    int m_nRows = 0;
    int m_nCols = 0;
};

class Matrix : public Array2
{
public:
    Matrix() = default;
    Matrix(int rows, int cols) : Array2(rows, cols) {}
    // Copies rows x cols doubles in column-major order.
    Matrix(int rows, int cols, const double* values);
    // Zeros with the diagonal values on the diagonal.
    explicit Matrix(const DiagMatrix& d);
    // Takes the rows x cols doubles of `data` (column-major) as its
    // storage, without copying; they are freed also when the sizes are
    // refused.
    Matrix(std::unique_ptr<double[]> data, int rows, int cols);

    Matrix Transpose() const;
    Matrix operator*(double s) const;
    Matrix operator-(const Matrix& b) const;
    ColumnVector operator*(const ColumnVector& v) const;
    Matrix operator*(const Matrix& b) const;

    // Gauss-Jordan elimination with partial pivoting. nStatus is 1 on
    // success; -1 for a non-square, empty or singular matrix, which gives
    // an empty 0 x 0 result.
    Matrix Inverse(int& nStatus) const;
};

// Cross product of the first three elements; sizes must agree and be at
// least 3. Further elements of the result are 0.
Array CrossProduct(const Array& a, const Array& b);

// A copy of n doubles; null when n <= 0.
std::unique_ptr<double[]> DuplicateDoubles(int n, const double* pSource);

// Archive form: int32 count, then the doubles. A matrix stores int32 rows
// and int32 columns before that.
CArchive& operator<<(CArchive& ar, const Array& a);
CArchive& operator>>(CArchive& ar, Array& a);
CArchive& operator<<(CArchive& ar, const Array2& a);
CArchive& operator>>(CArchive& ar, Array2& a);
