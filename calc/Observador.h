#pragma once
// A point of view for the calculation grid: the observer's eye from which
// road luminance, veiling luminance and the values along the observer's
// line are computed. CPosCamara is an observer read back as a camera
// position.

#include <string>

#include "model/Array.h"
#include "platform/Object.h"

class CArchive;

class CObservador : public CObject
{
    ORV_DECLARE_SERIAL(CObservador)
public:
    CObservador();
    // Copies the position and the name and shares the vector (copy on write).
    CObservador(const CObservador&) = default;
    CObservador& operator=(const CObservador&) = default;
    ~CObservador() override;

    // x, y, z, the vector (count and doubles), the name.
    void Serialize(CArchive& ar) override;

    // (x, y, z, 1).
    virtual ColumnVector GetHomogeneous() const;
    // Takes the other observer's position; vector and name stay.
    virtual void CopyPosition(const CObservador& other);

    double m_dX = 0.0;           // position of the observer's eye
    double m_dY = 0.0;
    double m_dZ = 0.0;
    ColumnVector m_vDirection;   // four components carried with the observer
    std::string m_strName;
};

class CPosCamara : public CObservador
{
    ORV_DECLARE_SERIAL(CPosCamara)
public:
    // Read only: x, y, z and the name, no vector. Storing writes nothing.
    void Serialize(CArchive& ar) override;
};
