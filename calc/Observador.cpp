/*
 * Writes and reads observers through an archive in one fixed field order, gives the eye position
 * as a homogeneous point, and copies positions between observers; a camera position loads only its
 * position and name.
 */
#include "calc/Observador.h"

#include "platform/Archive.h"

ORV_IMPLEMENT_SERIAL(CObservador, CObject, 1 | VERSIONABLE_SCHEMA)
ORV_IMPLEMENT_SERIAL(CPosCamara, CObservador, 1 | VERSIONABLE_SCHEMA)

CObservador::CObservador() : m_vDirection(4, 0.0) {}

CObservador::~CObservador() = default;

void CObservador::Serialize(CArchive& ar)
{
    // The loading branch must read the same fields in the same order as this storing branch writes
    // them.
    if (ar.IsStoring()) {
        ar << m_dX << m_dY << m_dZ;
        ar << m_vDirection;
        ar << m_strName;
    } else {
        ar >> m_dX >> m_dY >> m_dZ;
        ar >> m_vDirection;
        ar >> m_strName;
    }
}

ColumnVector CObservador::GetHomogeneous() const
{
    ColumnVector v(4);
    v.Element(0) = m_dX;
    v.Element(1) = m_dY;
    v.Element(2) = m_dZ;
    // A fourth component of 1 lets a 4x4 transform apply translation as well as rotation to the
    // eye.
    v.Element(3) = 1.0;
    return v;
}

void CObservador::CopyPosition(const CObservador& other)
{
    m_dX = other.m_dX;
    m_dY = other.m_dY;
    m_dZ = other.m_dZ;
}

void CPosCamara::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        ar >> m_dX >> m_dY >> m_dZ;
        ar >> m_strName;
    }
}
