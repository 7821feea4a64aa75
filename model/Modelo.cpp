#include "model/Modelo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Archive.h"

ORV_IMPLEMENT_SERIAL(CModelo, CFotometria, 4 | VERSIONABLE_SCHEMA)

namespace {
constexpr int kModelSchema = 4;

void LoadInt(CArchive& ar, int& v)
{
    std::int32_t n = 0;
    ar >> n;
    v = n;
}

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
    m_pDlg = nullptr;
    m_nSchema = kModelSchema;
}

CModelo::~CModelo() = default;

void CModelo::Serialize(CArchive& ar)
{
    CFotometria::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strData3 << m_strData2 << static_cast<std::int32_t>(m_nData2)
           << static_cast<std::int32_t>(m_nData1) << m_strData1 << m_dFactor3 << m_dFactor1
           << m_dFactor2 << static_cast<std::int32_t>(m_nIndex)
           << static_cast<std::int32_t>(m_nData3);
        return;
    }
    // The photometry record has just taken the schema of this record.
    if (m_nSchema == 2 || m_nSchema == 3) {
        LoadInt(ar, m_nData2);
        LoadInt(ar, m_nData1);
    } else if (m_nSchema == 4) {
        ar >> m_strData3 >> m_strData2;
        LoadInt(ar, m_nData2);
        LoadInt(ar, m_nData1);
    }
    ar >> m_strData1 >> m_dFactor3 >> m_dFactor1 >> m_dFactor2;
    LoadInt(ar, m_nIndex);
    LoadInt(ar, m_nData3);
    m_dFactor1 = BoundFactor(m_dFactor1);
    m_dFactor2 = BoundFactor(m_dFactor2);
    m_dFactor3 = BoundFactor(m_dFactor3);
}
