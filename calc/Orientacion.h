#pragma once
// Placement of one luminaire in space: where it hangs, how its own axes are
// turned, how its lamp sets are switched and which model it emits. The
// calculations ask it for the intensity the placed luminaire sends toward a
// point and for the direction of a point in the luminaire's own (C, gamma)
// system.
//
// Lengths are in any one unit (metres, or mounting heights on the road
// sheet), the placement's angles in degrees, intensities in cd/klm.

#include <string>
#include <vector>

#include "model/Array.h"
#include "model/Encendido.h"
#include "model/Punto3D.h"
#include "platform/Object.h"

class CModelo;

// What a calculation takes from the workspace besides the placement: the
// switching element whose lamp flux scales the per-flux figures, the
// height from which an upward-facing grid counts as a ceiling, and the
// road surface of the luminance calculations. Kept here so that
// calculations never depend on the application's document. The defaults
// are those of a new workspace (the road table itself is loaded by the
// workspace, see calc/RoadTables.h).
struct stCalcSettings
{
    int m_nSwitchIndex = 0;
    double m_dCeilingHeight = 5.0;
    // Road surface class (index of calc/RoadTables.h, 9 = "C2") and its
    // table of 29 x 20 coefficients divided by the class's Q0.
    int m_nRoadClass = 9;
    Matrix m_mRoadTable;
};

// The three road cut-off intensities, cd/klm with the model's factors.
// I80 and I88 are never 0 (0 becomes 0.01: they divide other figures).
struct stCutoffIntensities
{
    double dI80 = 0.0;
    double dI88 = 0.0;
    double dI90 = 0.0;
};

// Glare intensity class ("G1" .. "G6", "--") with the largest intensities
// (cd/klm, no factors) at and above 70, 80 and 90 degrees from the nadir.
struct stIntensityClass
{
    std::string strClass;
    double dMax70 = 0.0;
    double dMax80 = 0.0;
    double dMax90 = 0.0;
};

// The class rule alone, from the maxima at and above 70, 80, 90 and 95
// degrees; the first class whose limits all hold.
std::string IntensityClassText(double max70, double max80, double max90, double max95);

class COrientacion : public CObject
{
    ORV_DECLARE_SERIAL(COrientacion)
public:
    COrientacion();
    COrientacion(const COrientacion&) = default;
    COrientacion& operator=(const COrientacion&) = default;
    ~COrientacion() override;

    // World-to-luminaire transform (4 x 4, rows u, v, w of the luminaire's
    // axes with the translation in column 3), rebuilt only when an angle or
    // the position changed since it was last built.
    Matrix GetTransform();

    // The point in the luminaire's frame (the transform applied to it).
    void ToLocal(double x, double y, double z, double& lx, double& ly, double& lz);
    // Direction of the point in the luminaire's (C, gamma) system, radians.
    // False (outputs untouched) only for the luminaire's own position.
    bool GetDirectionTo(double& C, double& gamma, double x, double y, double z);
    // Intensity of the model toward the point, cd/klm, without the model's
    // factors; 0 toward the luminaire's own position or without a model.
    double GetRawIntensityToward(double x, double y, double z);
    // The same times the product of the model's three factors.
    double GetIntensityToward(double x, double y, double z);

    virtual CPunto3D GetReferencePoint() const;
    virtual CPunto3D GetPosition() const;
    // Toward the road 80 and 88 degrees from the nadir on the -x side and
    // horizontally toward -x; factors applied.
    virtual stCutoffIntensities GetCutoffIntensities();

    // Glare intensity class over gamma 70 to 180 and every C, in steps of
    // 2.5 degrees, measured from the world's nadir at the luminaire.
    stIntensityClass GetIntensityClass();

    // Lamp flux (klm) of switching element `index`; an index outside the
    // switching array throws CInvalidArgException.
    double GetStateFlux(int index) const;

    // ---- data, set by the caller before use
    double m_dPosX = 0.0, m_dPosY = 0.0, m_dPosZ = 0.0;   // luminaire position
    double m_dRefX = 0.0, m_dRefY = 0.0, m_dRefZ = 0.0;   // second point of the placement
    double m_dAzimuth = 0.0;    // degrees: turn about the vertical
    double m_dRotation = 0.0;   // degrees: turn about the luminaire's first axis
    double m_dTilt = 0.0;       // degrees: inclination of the luminaire's first axis
    // Carried with the placement for its callers; nothing here reads them.
    double m_dData1 = 0.0;
    int m_nData1 = 1;
    int m_nData2 = 1;
    bool m_bFlag1 = true;
    bool m_bFlag2 = false;
    int m_nData3 = 0;
    int m_nData4 = 0;
    // Switching state per lamp set; one element to start with.
    std::vector<CEncendido> m_aEncendido;
    // The model whose photometry the luminaire emits; not owned. A plain
    // photometry is placed through a CModelo built from it (factors 1).
    const CModelo* m_pModelo = nullptr;
    // The caller's calculation settings; not owned, not read by the placement.
    const stCalcSettings* m_pSettings = nullptr;

private:
    // Makes m_mTransform match the current angles and position.
    void UpdateTransform();
    void BuildTransform();

    Matrix m_mTransform;
    // Angles and position for which m_mTransform was built; the sentinels
    // make the first use of a placement build it.
    double m_dCacheAzimuth = 9999.0;
    double m_dCacheTilt = 9999.0;
    double m_dCacheRotation = 9999.0;
    CPunto3D m_ptCachePos{1e6, 1e6, 1e6};
};
