#pragma once
// A photometry as the characteristic sheets use it: three factors in [0, 1]
// whose product scales every intensity taken through a luminaire placement
// or a calculation grid, and a few values that travel with it.

#include <string>

#include "model/Fotometria.h"

class CModelo : public CFotometria
{
    ORV_DECLARE_SERIAL(CModelo)
public:
    CModelo();
    // Copies the photometry but never its window: the model neither owns
    // nor refers to the window of the photometry it was built from.
    explicit CModelo(const CFotometria& fotometria);
    CModelo(const CModelo&) = delete;
    CModelo& operator=(const CModelo&) = delete;
    ~CModelo() override;

    // The photometry record, then the model's own values. Loaded factors
    // are made non-negative and capped at 1.
    void Serialize(CArchive& ar) override;

    int m_nData1 = 0;
    int m_nData2 = 0;
    std::string m_strData1;
    std::string m_strData2;
    std::string m_strData3;
    int m_nIndex = -1;
    double m_dFactor1 = 1.0;   // the three factors, each in [0, 1]
    double m_dFactor2 = 1.0;
    double m_dFactor3 = 1.0;
    int m_nData3 = 0;
    int m_nData4 = 0;          // kept with the model; not stored
    int m_nData5 = 0;          // kept with the model; not stored
};
