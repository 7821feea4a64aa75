/*
 * Holds a placed luminaire's flux and powers per lamp set and moves them through archives.
 * Serialize writes flux, input power and lamp power in that order and reads them back in the same
 * order. LoadOldVersion reads schema 1 and 2 records. SetFromFotometria rebuilds all three arrays
 * from the photometry's lamp sets. SerializeElements stores a vector of states as a count followed
 * by one object record each.
 */
#include "model/Encendido.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "model/Fotometria.h"
#include "platform/Exceptions.h"

ORV_IMPLEMENT_SERIAL(CEncendido, CObject, 1 | VERSIONABLE_SCHEMA)

int CEncendido::m_nSchema = 1;

namespace {
void KeepSchema(const CArchive& ar)
{
    // A schema of 0x7FFF or more is not recorded, so m_nSchema keeps the value from the previous
    // load.
    const unsigned schema = ar.GetObjectSchema();
    if (schema < 0x7FFF)
        CEncendido::m_nSchema = static_cast<int>(schema);
}
} // namespace

CEncendido::CEncendido() : m_aFlux(1, 0.0), m_aPower(1, 0.0), m_aInputPower(1, 0.0) {}

CEncendido::~CEncendido() = default;

void CEncendido::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading())
        KeepSchema(ar);
    SerializeDoubles(ar, m_aFlux);
    SerializeDoubles(ar, m_aInputPower);
    SerializeDoubles(ar, m_aPower);
}

void CEncendido::LoadOldVersion(CArchive& ar)
{
    KeepSchema(ar);
    // Any schema other than 1 or 2 leaves the three arrays as they were.
    if (m_nSchema == 1) {
        m_aFlux.assign(1, 0.0);
        m_aInputPower.assign(1, 0.0);
        m_aPower.assign(1, 0.0);
        ar >> m_aFlux[0] >> m_aInputPower[0] >> m_aPower[0];
    } else if (m_nSchema == 2) {
        SerializeDoubles(ar, m_aFlux);
        SerializeDoubles(ar, m_aInputPower);
        SerializeDoubles(ar, m_aPower);
    }
}

void CEncendido::SetFromFotometria(const CFotometria& fotometria)
{
    const std::size_t n = fotometria.m_aLamps.size();
    m_aFlux.assign(n, 0.0);
    m_aPower.assign(n, 0.0);
    m_aInputPower.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const CLampara& lamp = *fotometria.m_aLamps[i];
        // Stored in klm: a 12000 lm lamp set gives 12.0.
        m_aFlux[i] = lamp.m_dLampFlux / 1000.0;
        // Written as a long so that the count of INT_MIN has a magnitude too.
        m_aPower[i] = static_cast<double>(std::labs(static_cast<long>(lamp.m_nCount))) * lamp.m_dWatts;
        // An input power below the lamps' total means the file gave the
        // wattage of the whole set, not of one lamp.
        if (lamp.m_dInputWatts < m_aPower[i])
            m_aPower[i] = lamp.m_dWatts;
        m_aInputPower[i] = lamp.m_dInputWatts;
    }
}

void SerializeElements(CArchive& ar, std::vector<CEncendido>& states)
{
    if (ar.IsStoring()) {
        ar.WriteCount(states.size());
        for (const CEncendido& s : states)
            ar.WriteObject(&s);
        return;
    }
    // Every stored state takes at least a class tag and three counts.
    const std::size_t n = ar.ReadCount(4 * sizeof(std::uint32_t));
    // The records are read into a separate vector and swapped in only at the end, so an exception
    // part-way leaves `states` unchanged.
    std::vector<CEncendido> loaded(n);
    for (CEncendido& s : loaded) {
        std::unique_ptr<CObject> pObject(ar.ReadObject(RUNTIME_CLASS(CEncendido)));
        if (!pObject)
            AfxThrowArchiveException(CArchiveException::badClass, "missing switching record");
        auto* pRead = static_cast<CEncendido*>(pObject.get());
        // Swapping takes over the arrays of the object just read without copying them; unique_ptr
        // then frees that emptied object.
        s.m_aFlux.swap(pRead->m_aFlux);
        s.m_aPower.swap(pRead->m_aPower);
        s.m_aInputPower.swap(pRead->m_aInputPower);
    }
    states.swap(loaded);
}
