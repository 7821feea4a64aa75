#include "model/Modelo.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

ORV_IMPLEMENT_SERIAL(CModelo, CFotometria, 4 | VERSIONABLE_SCHEMA)

namespace {
constexpr int kModelSchema = 4;

// A factor scales intensities down, never up, and never flips their sign.
double BoundFactor(double f)
{
    return std::min(std::fabs(f), 1.0);
}
} // namespace

CModelo::CModelo()
{
    m_nSchema = kModelSchema;
}

CModelo::CModelo(const CFotometria& fotometria) : CFotometria(fotometria)
{
    m_nSchema = kModelSchema;
}

CModelo::~CModelo() = default;

void CModelo::Serialize(CArchive& ar)
{
    CFotometria::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strData3 << m_strData2 << m_nData2 << m_nData1 << m_strData1 << m_dFactor3
           << m_dFactor1 << m_dFactor2 << m_nIndex << m_nData3;
        return;
    }
    // The photometry record has just taken the schema of this record.
    if (m_nSchema == 4)
        ar >> m_strData3 >> m_strData2;
    if (m_nSchema >= 2 && m_nSchema <= 4)
        ar >> m_nData2 >> m_nData1;
    ar >> m_strData1 >> m_dFactor3 >> m_dFactor1 >> m_dFactor2 >> m_nIndex >> m_nData3;
    m_dFactor1 = BoundFactor(m_dFactor1);
    m_dFactor2 = BoundFactor(m_dFactor2);
    m_dFactor3 = BoundFactor(m_dFactor3);
}
