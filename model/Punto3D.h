#pragma once
// A point in space: grid corners, luminaire positions, isoline vertices,
// spline control points and the extents of the 3D view.

#include <vector>

#include "model/Array.h"
#include "platform/Object.h"

class CArchive;

class CPunto3D : public CObject
{
    ORV_DECLARE_SERIAL(CPunto3D)

public:
    CPunto3D() = default;
    CPunto3D(double x, double y, double z) : m_dX(x), m_dY(y), m_dZ(z) {}
    CPunto3D(const CPunto3D&) = default;
    CPunto3D& operator=(const CPunto3D&) = default;
    ~CPunto3D() override = default;
    void Serialize(CArchive& ar) override;

    // Adds the first three elements of a (homogeneous) vector.
    CPunto3D operator+(const ColumnVector& v) const;
    // Adds component by component; a vector shorter than three elements
    // throws at the first missing one, after the earlier ones were added.
    CPunto3D& operator+=(const ColumnVector& v);
    CPunto3D operator-(const CPunto3D& b) const;
    CPunto3D operator/(double s) const;
    // Points closer than 1e-6 in every coordinate count as the same.
    bool operator!=(const CPunto3D& b) const;

    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
};

// Array form of points held by value: a count, then each point as an
// object record (class record first), read back as CPunto3D objects.
void SerializeElements(CArchive& ar, std::vector<CPunto3D>& points);
