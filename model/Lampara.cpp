/*
 * Implements one lamp set: copying, comparison, label text and archive storage, plus helpers for
 * arrays of owned lamp sets. Copy construction and assignment carry over the texts, count and
 * figures but not m_nSchema, which only a load sets. Serialize stores and loads the fields in one
 * fixed order. LoadOldVersion reads the same order but turns a per-lamp flux into the set's total.
 */
#include "model/Lampara.h"

#include <cmath>
#include <cstdlib>

#include "platform/Numbers.h"

// Serialize's load branch reads the schema given here back with GetObjectSchema.
ORV_IMPLEMENT_SERIAL(CLampara, CObject, 1 | VERSIONABLE_SCHEMA)

CLampara::CLampara() = default;

// m_nSchema is left out, so a copy starts with the default of 0.
CLampara::CLampara(const CLampara& other)
    : CObject(other),
      m_strType(other.m_strType),
      m_strCode(other.m_strCode),
      m_strExtra(other.m_strExtra),
      m_strColour(other.m_strColour),
      m_strColourRendering(other.m_strColourRendering),
      m_nCount(other.m_nCount),
      m_dLampFlux(other.m_dLampFlux),
      m_dWatts(other.m_dWatts),
      m_dInputWatts(other.m_dInputWatts)
{
}

CLampara& CLampara::operator=(const CLampara& other)
{
    // The schema belongs to the last load of this object, not to the source.
    m_strType = other.m_strType;
    m_strCode = other.m_strCode;
    m_strExtra = other.m_strExtra;
    m_strColour = other.m_strColour;
    m_strColourRendering = other.m_strColourRendering;
    m_nCount = other.m_nCount;
    m_dLampFlux = other.m_dLampFlux;
    m_dWatts = other.m_dWatts;
    m_dInputWatts = other.m_dInputWatts;
    return *this;
}

CLampara::~CLampara() = default;

bool CLampara::operator==(const CLampara& o) const
{
    // Doubles are compared with an absolute 1e-6, so a flux of 1000.0000005 equals 1000 whatever
    // the size of the values.
    return m_strType == o.m_strType && m_strCode == o.m_strCode && m_strExtra == o.m_strExtra &&
           m_strColour == o.m_strColour && m_strColourRendering == o.m_strColourRendering &&
           m_nCount == o.m_nCount && std::fabs(m_dLampFlux - o.m_dLampFlux) < 1e-6 &&
           std::fabs(m_dWatts - o.m_dWatts) < 1e-6 &&
           std::fabs(m_dInputWatts - o.m_dInputWatts) < 1e-6;
}

std::string CLampara::GetLabel() const
{
    // With type "A" and code "B", 7.5 W gives "A-7.50-B", 58 W gives "A-58.0-B" and 150 W gives
    // "A-150-B"; a NaN fails both tests and takes "%.0f".
    const char* format = m_dWatts < 10 ? "%s-%.2f-%s" : m_dWatts < 100 ? "%s-%.1f-%s" : "%s-%.0f-%s";
    return FormatC(format, m_strType.c_str(), m_dWatts, m_strCode.c_str());
}

std::string CLampara::GetDescription() const
{
    // Written as a long so that the count of INT_MIN has a magnitude too.
    return FormatC("%ld x ", std::labs(static_cast<long>(m_nCount))) + GetLabel();
}

void CLampara::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strType << m_strCode << m_strExtra << m_strColour << m_strColourRendering
           << m_nCount << m_dLampFlux << m_dWatts << m_dInputWatts;
    } else {
        unsigned schema = ar.GetObjectSchema();
        // A schema of 0x7FFF or more leaves m_nSchema as it was.
        if (schema < 0x7FFF)
            m_nSchema = static_cast<int>(schema);
        ar >> m_strType >> m_strCode >> m_strExtra >> m_strColour >> m_strColourRendering >>
            m_nCount >> m_dLampFlux >> m_dWatts >> m_dInputWatts;
    }
}

void CLampara::LoadOldVersion(CArchive& ar)
{
    double fluxPerLamp = 0;
    ar >> m_strType >> m_strCode >> m_strExtra >> m_strColour >> m_strColourRendering >>
        m_nCount >> fluxPerLamp >> m_dWatts >> m_dInputWatts;
    // The count's sign is dropped, so a count of -3 with 500 lm per lamp gives a set flux of 1500
    // lm.
    m_dLampFlux = std::fabs(static_cast<double>(m_nCount)) * fluxPerLamp;
}

void CopyLampArray(const CLampArray& source, CLampArray& target)
{
    // Emptying the target first would empty the source too.
    if (&source == &target)
        return;
    // Null source elements become default sets, so the target never holds a null.
    target.clear();
    target.reserve(source.size());
    for (const auto& p : source)
        target.push_back(p ? std::make_unique<CLampara>(*p) : std::make_unique<CLampara>());
}

double SumLampFlux(const CLampArray& lamps)
{
    double sum = 0.0;
    for (const auto& p : lamps)
        if (p)
            sum += p->m_dLampFlux;
    return sum;
}

void SerializeLampArray(CArchive& ar, CLampArray& lamps)
{
    if (ar.IsStoring()) {
        ar.WriteCount(lamps.size());
        for (const auto& p : lamps)
            ar.WriteObject(p.get());
    } else {
        // An object record takes at least its 4-byte class tag.
        std::size_t n = ar.ReadCount(4);
        // Sets held before the load are destroyed before any record is read.
        lamps.clear();
        lamps.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            lamps.emplace_back(static_cast<CLampara*>(ar.ReadObject(RUNTIME_CLASS(CLampara))));
    }
}
