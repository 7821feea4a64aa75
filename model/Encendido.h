#pragma once
// How a placed luminaire is switched on: per lamp set of its photometry the
// flux and the power it runs with. Placement keeps an array of these; the
// calculations that scale by lamp flux or report installed power read it.

#include <vector>

#include "platform/Archive.h"
#include "platform/Object.h"

class CFotometria;

class CEncendido : public CObject
{
    ORV_DECLARE_SERIAL(CEncendido)
public:
    // One lamp set switched off: one 0.0 in each array.
    CEncendido();
    CEncendido(const CEncendido&) = default;
    CEncendido& operator=(const CEncendido&) = default;
    ~CEncendido() override;

    void Serialize(CArchive& ar) override;
    // Records of earlier versions: schema 1 held one value per array,
    // schema 2 the arrays as they are stored now.
    virtual void LoadOldVersion(CArchive& ar);

    // One element per lamp set of `fotometria`, in the order of its sets.
    void SetFromFotometria(const CFotometria& fotometria);

    std::vector<double> m_aFlux;        // lamp-set flux, klm
    std::vector<double> m_aPower;       // lamp power of the set, W
    std::vector<double> m_aInputPower;  // input power of the set, W

    // Schema of the record read by the last archive load, for the class as
    // a whole.
    static int m_nSchema;
};

// Array form of switching states held by value: a count, then each as an
// object record, read back as CEncendido objects.
void SerializeElements(CArchive& ar, std::vector<CEncendido>& states);
