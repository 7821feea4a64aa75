/*
 * Gives points the arithmetic the views and grids need with ColumnVector, and archives them: one
 * point as three doubles, a list of points as a count followed by one object record per point,
 * read back into a fresh vector.
 */
#include "model/Punto3D.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

ORV_IMPLEMENT_SERIAL(CPunto3D, CObject, 1 | VERSIONABLE_SCHEMA)

void CPunto3D::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dX << m_dY << m_dZ;
    else
        ar >> m_dX >> m_dY >> m_dZ;
}

CPunto3D CPunto3D::operator+(const ColumnVector& v) const
{
    if (v.Size() < 3)
        AfxThrowUserException("vector has fewer than three elements");
    return CPunto3D(m_dX + v[0], m_dY + v[1], m_dZ + v[2]);
}

CPunto3D& CPunto3D::operator+=(const ColumnVector& v)
{
    m_dX += v.At(0);
    m_dY += v.At(1);
    m_dZ += v.At(2);
    return *this;
}

CPunto3D CPunto3D::operator-(const CPunto3D& b) const
{
    return CPunto3D(m_dX - b.m_dX, m_dY - b.m_dY, m_dZ - b.m_dZ);
}

CPunto3D CPunto3D::operator/(double s) const
{
    return CPunto3D(m_dX / s, m_dY / s, m_dZ / s);
}

bool CPunto3D::operator!=(const CPunto3D& b) const
{
    return std::fabs(m_dX - b.m_dX) > 1e-6 || std::fabs(m_dY - b.m_dY) > 1e-6
        || std::fabs(m_dZ - b.m_dZ) > 1e-6;
}

ColumnVector::ColumnVector(const CPunto3D& pt) : Array(4)
{
    // The fourth, homogeneous element is 0; operator+ reads only the first three elements back.
    double* p = &Element(0);
    p[0] = pt.m_dX;
    p[1] = pt.m_dY;
    p[2] = pt.m_dZ;
    p[3] = 0.0;
}

void SerializeElements(CArchive& ar, std::vector<CPunto3D>& points)
{
    if (ar.IsStoring()) {
        ar.WriteCount(points.size());
        for (const CPunto3D& pt : points)
            ar.WriteObject(&pt);
        return;
    }
    // Every stored point takes at least a class tag and three doubles.
    const std::size_t n = ar.ReadCount(sizeof(std::uint32_t) + 3 * sizeof(double));
    // Points are read into a separate vector and swapped in at the end, so a throw leaves `points`
    // unchanged.
    std::vector<CPunto3D> loaded(n);
    for (CPunto3D& pt : loaded) {
        // ReadObject hands over a new object, freed here once its coordinates are copied or
        // something throws; an object of a derived class also passes its class check.
        std::unique_ptr<CObject> pObject(ar.ReadObject(RUNTIME_CLASS(CPunto3D)));
        if (!pObject)
            AfxThrowArchiveException(CArchiveException::badClass, "missing point record");
        const auto* pRead = static_cast<const CPunto3D*>(pObject.get());
        pt.m_dX = pRead->m_dX;
        pt.m_dY = pRead->m_dY;
        pt.m_dZ = pRead->m_dZ;
    }
    points.swap(loaded);
}
