#pragma once
// One lamp set of a luminaire: lamp texts, number of lamps, flux and wattage.

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/Object.h"

// The most lamps a lamp set counts, either way (a negative EULUMDAT count
// marks absolute photometry): every reader refuses a file that counts more,
// so that what one format opens every other format can hold.
constexpr int kMaxLamps = 100000;

class CLampara : public CObject
{
    ORV_DECLARE_SERIAL(CLampara)
public:
    CLampara();
    CLampara(const CLampara& other);
    CLampara& operator=(const CLampara& other);
    ~CLampara() override;

    void Serialize(CArchive& ar) override;
    // The layout of an earlier version, whose flux was per lamp.
    virtual void LoadOldVersion(CArchive& ar);

    // Texts equal character for character, counts equal, doubles within 1e-6.
    bool operator==(const CLampara& other) const;
    bool operator!=(const CLampara& other) const { return !(*this == other); }

    // "type-watts-code", the watts with 2, 1 or 0 decimals by size.
    std::string GetLabel() const;
    // "n x " and the label; n is the number of lamps without its sign.
    std::string GetDescription() const;

    std::string m_strType;            // lamp type text
    std::string m_strCode;            // lamp designation
    std::string m_strExtra;           // a further text, kept but in no file format
    std::string m_strColour;          // colour temperature or appearance
    std::string m_strColourRendering; // colour rendering index
    int m_nCount = 0;                 // number of lamps; negative: absolute photometry
    double m_dLampFlux = 1000.0;      // total flux of the set, lm
    double m_dWatts = 0.0;            // wattage per lamp, W
    double m_dInputWatts = 0.0;       // input power of the set with control gear, W
    int m_nSchema = 0;                // schema of the last archive load; not stored
};

// The lamp sets of a photometry, each owned by the array.
using CLampArray = std::vector<std::unique_ptr<CLampara>>;

// Deep copy: empties `target`, then one new set per source element (a
// default set for a null element).
void CopyLampArray(const CLampArray& source, CLampArray& target);

// Total flux of the lamp sets, lm; a missing set counts as none.
double SumLampFlux(const CLampArray& lamps);

// The framework's array form: the count, then each set as an object.
void SerializeLampArray(CArchive& ar, CLampArray& lamps);
