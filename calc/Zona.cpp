// The calculation grid: construction, geometry, archive form and outline.
// Evaluations are in ZonaEval.cpp, summaries in ZonaStats.cpp.

#include "calc/Zona.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "calc/DrawSink.h"
#include "platform/Archive.h"

// Schema 2 is the layout Serialize reads and writes; LoadOldVersion reads the layouts before it.
ORV_IMPLEMENT_SERIAL(CZona, CObject, 2 | VERSIONABLE_SCHEMA)

namespace {

// A schema from GetObjectSchema at or above this counts as none reported, and m_nSchema then keeps
// the value it already had.
constexpr unsigned kNoSchema = 0x7FFF;

// Reads an object of `cls` and gives it to `assign`; an archive that holds
// a null object leaves the member as it was.
template <class T, class F>
void ReadObjectInto(CArchive& ar, const CRuntimeClass* cls, F assign)
{
    // The read object is owned here and destroyed on return. `assign` copies from it, and a null
    // or wrongly typed object leaves the target untouched.
    std::unique_ptr<CObject> obj(ar.ReadObject(cls));
    if (auto* p = dynamic_cast<T*>(obj.get()))
        assign(*p);
}

void ReadObserver(CArchive& ar, CObservador& observer)
{
    ReadObjectInto<CObservador>(ar, RUNTIME_CLASS(CObservador),
                                [&](const CObservador& o) { observer = o; });
}

void ReadPoint(CArchive& ar, CPunto3D& point)
{
    // Only the three coordinates are copied into the existing point.
    ReadObjectInto<CPunto3D>(ar, RUNTIME_CLASS(CPunto3D), [&](const CPunto3D& p) {
        point.m_dX = p.m_dX;
        point.m_dY = p.m_dY;
        point.m_dZ = p.m_dZ;
    });
}

void WriteByte(CArchive& ar, int value)
{
    // Only the low byte goes out: flags 0x1F5 are written as 0xF5.
    const unsigned char b = static_cast<unsigned char>(value & 0xFF);
    ar.Write(&b, 1);
}

unsigned char ReadByte(CArchive& ar)
{
    unsigned char b = 0;
    ar.Read(&b, 1);
    return b;
}

// What every layout begins with: the margins and the point counts. The
// schema of the record, when the archive reports one, is kept first.
void ReadLeadingFields(CArchive& ar, CZona& zona)
{
    const unsigned schema = ar.GetObjectSchema();
    if (schema < kNoSchema)
        zona.m_nSchema = static_cast<int>(schema);
    // Counts go through a fixed 32-bit integer, so the archived width does not depend on the size
    // of int.
    std::int32_t n;
    ar >> zona.m_dMarginU >> zona.m_dMarginV;
    ar >> n;
    zona.m_nPointsU = n;
    ar >> n;
    zona.m_nPointsV = n;
}

// The loaded flags of the grid and of its records drop their transient bits.
constexpr int kGridTransientBits = 0xC0;   // bits 6 and 7
constexpr int kRecordTransientBit = 0x02;  // bit 1

int CountComponents(const ColumnVector& v)
{
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(v.At(k)) > 1e-6)
            ++n;
    return n;
}

// Worked example: an edge of length 10 with margin 1 and 5 points gives (10 - 2) / 4 = 2 m between
// points, returned as 0.2 of the edge. With one point only index 0 is used, so the 1e10 step is
// never multiplied by anything but 0.
double Step(const ColumnVector& edge, double margin, int points)
{
    if (points <= 1)
        return 1e10;
    const double length = edge.Length();
    // An edge of no length puts every point on the corner.
    if (length == 0.0)
        return 0.0;
    return ((length - 2.0 * margin) / (points - 1)) / length;
}

} // namespace

CZona::CZona() : m_vU(4, 0.0), m_vV(4, 0.0)
{
    m_aResults[0].nFlags = 5;
    m_aResults[1].nFlags = 0;
}

CZona::~CZona() = default;

void CZona::Serialize(CArchive& ar)
{
    // The order of the writes here must match the order of the reads in the loading branch below.
    if (ar.IsStoring()) {
        ar << m_dMarginU << m_dMarginV;
        ar << static_cast<std::int32_t>(m_nPointsU) << static_cast<std::int32_t>(m_nPointsV);
        ar.WriteObject(&m_Observer);
        ar.WriteObject(&m_ptOrigin);
        ar << m_vU << m_vV;
        ar << static_cast<std::int32_t>(m_nTag);
        ar << m_strName;
        for (const stGridResult& r : m_aResults) {
            WriteByte(ar, r.nFlags);
            ar.WriteObject(&r.Observer);
        }
        ar << static_cast<std::int32_t>(m_nFlags);
        ar << m_dExtra;
        return;
    }

    ReadLeadingFields(ar, *this);
    std::int32_t n;
    ReadObserver(ar, m_Observer);
    ReadPoint(ar, m_ptOrigin);
    ar >> m_vU >> m_vV;
    ar >> n;
    m_nTag = n;
    ar >> m_strName;
    for (stGridResult& r : m_aResults) {
        // The bits above the low byte keep their current value, and the archived byte replaces the
        // low byte.
        r.nFlags = (r.nFlags & ~0xFF) | ReadByte(ar);
        r.nFlags &= ~kRecordTransientBit;
        ReadObserver(ar, r.Observer);
    }
    ar >> n;
    // Bits 6 and 7 are cleared, so an archived 0x2C5 loads as 0x205.
    m_nFlags = n & ~kGridTransientBits;
    ar >> m_dExtra;
}

void CZona::LoadOldVersion(CArchive& ar)
{
    ReadLeadingFields(ar, *this);
    std::int32_t n;

    // Schemas 0 to 2 stored V's margin and count first and kept the observer as three bare
    // coordinates.
    if (m_nSchema < 3) {
        // The oldest layouts stored V's values before U's.
        std::swap(m_dMarginU, m_dMarginV);
        std::swap(m_nPointsU, m_nPointsV);
        ar >> m_Observer.m_dX >> m_Observer.m_dY >> m_Observer.m_dZ;
    } else {
        ReadObserver(ar, m_Observer);
    }

    // Schemas 0 and 1 kept the origin as three doubles and the rectangle as extents a, b, c. With
    // a = 4, b = 3, c = 0 this gives U = (4, 0, 0) and V = (0, 3, 0); with c = 2 it gives U = (4,
    // 3, 0) and V = (0, 0, 2). Components not written keep their earlier values.
    if (m_nSchema <= 1) {
        ar >> m_ptOrigin.m_dX >> m_ptOrigin.m_dY >> m_ptOrigin.m_dZ;
        double a, b, c;
        ar >> a >> b >> c;
        // Axis-aligned rectangles only: a floor (c = 0) or a wall.
        if (c == 0.0) {
            m_vU.At(0) = a;
            m_vV.At(1) = b;
        } else {
            m_vU.At(0) = a;
            m_vU.At(1) = b;
            m_vV.At(2) = c;
        }
    } else {
        ReadPoint(ar, m_ptOrigin);
        ar >> m_vU >> m_vV;
    }

    ar >> n;
    m_nTag = n;
    ar >> m_strName;

    // The flags are one byte in schema 0, an int in schema 1, and an int followed by m_dExtra from
    // schema 2 on.
    if (m_nSchema <= 0) {
        m_nFlags = (m_nFlags & ~0xFF) | ReadByte(ar);
    } else if (m_nSchema == 1) {
        ar >> n;
        m_nFlags = n;
    } else {
        ar >> n;
        m_nFlags = n;
        ar >> m_dExtra;
    }
    m_nFlags &= ~kGridTransientBits;
}

void CZona::DrawOutline(CDrawSink& sink) const
{
    const ColumnVector n = GetNormal();
    const CPunto3D& p0 = m_ptOrigin;
    // The corners are taken in order around the rectangle, so the line loop does not cross itself.
    const CPunto3D p1 = p0 + m_vU;
    const CPunto3D p2 = p1 + m_vV;
    const CPunto3D p3 = p0 + m_vV;

    sink.LineWidth(3.0);
    sink.Begin(CDrawSink::LineLoop);
    sink.Colour(0, 0, 255, 255);
    sink.Normal(n[0], n[1], n[2]);
    for (const CPunto3D* p : {&p0, &p1, &p2, &p3})
        sink.Vertex(p->m_dX, p->m_dY, p->m_dZ);
    sink.End();
    sink.LineWidth(1.0);
}

bool CZona::IsHorizontal() const
{
    // This test has a tolerance, while IsVertical compares the normal's z exactly with 0.
    return std::fabs(m_vU.At(2)) < 1e-6 && std::fabs(m_vV.At(2)) < 1e-6;
}

bool CZona::IsVertical() const
{
    return GetNormal().At(2) == 0.0;
}

ColumnVector CZona::GetNormal() const
{
    ColumnVector n(CrossProduct(m_vU, m_vV));
    n.Normalize();
    return n;
}

double CZona::GetStepU() const
{
    return Step(m_vU, m_dMarginU, m_nPointsU);
}

double CZona::GetStepV() const
{
    return Step(m_vV, m_dMarginV, m_nPointsV);
}

CPunto3D CZona::GetFirstPoint() const
{
    // The margins are in metres, so each edge is scaled by margin over length. For a U of length
    // 10 and a margin of 1, the point moves 0.1 of U; a zero edge adds nothing.
    CPunto3D p = m_ptOrigin;
    const double lu = m_vU.Length();
    if (lu > 0.0)
        p += m_vU * (m_dMarginU / lu);
    const double lv = m_vV.Length();
    if (lv > 0.0)
        p += m_vV * (m_dMarginV / lv);
    return p;
}

int CZona::CountComponentsV() const
{
    return CountComponents(m_vV);
}

int CZona::CountComponentsU() const
{
    return CountComponents(m_vU);
}

const stCalcSettings& CZona::SettingsOr(const stCalcSettings* settings) const
{
    // The default is built once and shared, so the returned reference stays valid after the call.
    static const stCalcSettings kWorkspaceDefaults;
    if (settings)
        return *settings;
    if (m_pSettings)
        return *m_pSettings;
    return kWorkspaceDefaults;
}

Matrix CZona::NotEvaluatedGrid() const
{
    // Negative counts are clamped to 0 and give an empty matrix.
    Matrix m(std::max(m_nPointsV, 0), std::max(m_nPointsU, 0));
    for (int i = 0; i < m.Size(); ++i)
        m.Element(i) = kNotEvaluated;
    return m;
}
