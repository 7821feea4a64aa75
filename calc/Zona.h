#pragma once
// A rectangular calculation grid in space: a corner point, two edge vectors
// U and V, a margin and a number of points along each edge. The evaluations
// fill a matrix with one value per grid point for one placed luminaire
// (plane, hemispherical and semi-cylindrical illuminance, luminance of a
// diffuse surface, road luminance from an r-table); the summaries give
// uniformities, extremes and averages of such matrices, the values along
// the road observer's line, and the veiling luminance in the observer's eye.
//
// Result matrices have m_nPointsV rows and m_nPointsU columns; the point of
// row i and column j is GetFirstPoint() + (j GetStepU()) U + (i GetStepV()) V.
// A negative cell is a point that is not evaluated (kNotEvaluated): every
// summary skips it, and a summary over no evaluated cell gives
// kNotEvaluated. Values are per klm of lamp flux (lux, cd/m2 with lengths
// in metres and intensities in cd/klm).

#include <array>
#include <string>

#include "calc/Observador.h"
#include "calc/Orientacion.h"
#include "model/Array.h"
#include "model/Punto3D.h"
#include "platform/Object.h"

class CArchive;
class CDrawSink;

// A grid point, or a figure over grid points, that has no value.
constexpr double kNotEvaluated = -1.0;

// Results of one observer. Record 1 of a grid belongs to the road observer:
// its mValues masks the points of the road luminance (negative = not
// evaluated), and the longitudinal uniformity and the veiling luminance
// write into it.
struct stGridResult
{
    int nFlags = 0;            // only the low byte is archived
    CObservador Observer;
    Matrix mValues;            // one value per grid point
    Matrix mValues2;           // carried; nothing reads it
    ColumnVector vLineValues;  // values along the observer's line
    double dVeilingLuminance = 0.0;   // running sum over luminaires
    double dVeilingPerFlux = 0.0;     // running sum of the flux-related term
    // Carried with the record; nothing reads them.
    RowVector vData1;
    RowVector vData2;
    double dData1 = -1.0;
    double dData2 = -1.0;
    double dData3 = -1.0;
    double dData4 = 0.0;
    double dData5 = 0.0;
    double dData6 = 0.0;
    ColumnVector vData3;
    ColumnVector vData4;
    int nData1 = 0;
    int nData2 = 0;
    int nData3 = 0;
    int nData4 = 0;
    int nData5 = -1;
};

class CZona : public CObject
{
    ORV_DECLARE_SERIAL(CZona)
public:
    CZona();
    CZona(const CZona&) = default;
    CZona& operator=(const CZona&) = default;
    ~CZona() override;

    // Margins, counts, observer, origin, U, V, tag, name, the two records'
    // flag bytes and observers, flags, m_dExtra. Loading keeps m_pSettings.
    void Serialize(CArchive& ar) override;
    // The layouts before schema 2 (schema taken from the archive when it
    // reports one, else m_nSchema); the result records are not read.
    virtual void LoadOldVersion(CArchive& ar);

    // The rectangle P0, P0 + U, P0 + U + V, P0 + V as a blue line loop of
    // width 3 (width 1 again afterwards).
    virtual void DrawOutline(CDrawSink& sink) const;

    // ---- evaluations (calc/ZonaEval.cpp)
    // `settings` null: the grid's own (m_pSettings), or a new workspace's
    // defaults when the grid has none either. Without a placement, or for
    // a grid without a normal (U parallel to V, or a zero edge), every cell
    // is kNotEvaluated.
    virtual Matrix ComputeIlluminance(COrientacion* placement,
                                      const stCalcSettings* settings = nullptr) const;
    virtual Matrix ComputeHemisphericalIlluminance(COrientacion* placement,
                                                   const stCalcSettings* settings = nullptr) const;
    // Also kNotEvaluated everywhere when the observer's direction has no
    // horizontal part.
    virtual Matrix ComputeSemiCylindricalIlluminance(COrientacion* placement,
                                                     const stCalcSettings* settings = nullptr) const;
    // Illuminance x reflectance / pi; kNotEvaluated cells stay so.
    virtual Matrix ComputeDiffuseLuminance(double reflectance, const Matrix& illuminance) const;
    // Road luminance from `table` (29 x 20 as LoadRTable gives it) and the
    // illuminance of the same placement, times `factor`. Cells masked by
    // record 1's mValues, and cells whose illuminance is not evaluated, are
    // kNotEvaluated. Throws CUserException when the table, the illuminance or
    // record 1's mValues is smaller than needed.
    virtual Matrix ComputeRoadLuminance(const Matrix& table, double factor,
                                        const Matrix& illuminance,
                                        COrientacion* placement) const;
    // Vertical illuminance on a plane square to x at ground points in line
    // with the luminaire, one per grid column (row 0).
    virtual RowVector ComputeObserverLineValues(COrientacion* placement) const;
    // Whether something stands between the luminaire and the point; nothing
    // does in a plain grid.
    virtual bool IsObstructed(double lx, double ly, double lz, double px, double py,
                              double pz) const;

    // ---- geometry
    virtual bool IsHorizontal() const;      // |U[2]| and |V[2]| below 1e-6
    virtual bool IsVertical() const;        // the normal's z is exactly 0
    virtual ColumnVector GetNormal() const; // U x V normalised; zero when U // V
    virtual const stCalcSettings* GetSettings() const { return m_pSettings; }
    virtual void SetSettings(const stCalcSettings* settings) { m_pSettings = settings; }
    // Step between points as a fraction of the edge; 1e10 with one point or
    // none, 0 for an edge of zero length.
    virtual double GetStepU() const;
    virtual double GetStepV() const;
    // The corner moved inward by the margins.
    virtual CPunto3D GetFirstPoint() const;
    // How many of the first three components exceed 1e-6 in magnitude.
    virtual int CountComponentsV() const;
    virtual int CountComponentsU() const;

    // ---- summaries (calc/ZonaStats.cpp); negative cells are skipped
    // min / max of each row (column); kNotEvaluated for a row (column)
    // without an evaluated cell or whose maximum is 0.
    virtual RowVector GetRowUniformity(const Matrix& m) const;
    virtual RowVector GetColumnUniformity(const Matrix& m) const;
    virtual void GetStatistics(const Matrix& m, double* max, double* min, double* average) const;
    // Columns firstCol..colEnd-1, rows firstRow..rowEnd-1, clipped to the
    // matrix; all three kNotEvaluated when no cell is evaluated.
    virtual void GetStatisticsInRange(const Matrix& m, int firstCol, int colEnd, int firstRow,
                                      int rowEnd, double* max, double* min,
                                      double* average) const;
    // min / max along the road observer's line over columns
    // firstStep..stepEnd-1, reading record 1's mValues at the observer's
    // position; the line values go to record 1's vLineValues.
    // kNotEvaluated for a grid that is not horizontal, an observer beyond
    // the last row, or no evaluated value.
    virtual double GetLongitudinalUniformityInRange(int firstStep, int stepEnd);
    virtual double GetLongitudinalUniformity();
    // Adds one luminaire's veiling luminance in the road observer's eye
    // (record 1) to record 1's sums; `nearLineOfSight` admits luminaires
    // within 1.5 degrees of the line of sight. The flux-related sum uses the
    // lamp flux of the settings' switching element (the grid's settings, or
    // a new workspace's) and stays as it is when that flux is 0.
    virtual void AddVeilingLuminance(COrientacion* placement, bool nearLineOfSight);

    // ------------------------------------------------------------ data
    // Set by the caller before evaluating.
    ColumnVector m_vU;             // first edge; only x, y, z are used
    ColumnVector m_vV;             // second edge
    CPunto3D m_ptOrigin;           // corner P0
    double m_dMarginU = 0.0;       // first and last point this far from each end of U
    double m_dMarginV = 0.0;
    int m_nPointsU = 10;           // points along U: columns of the results
    int m_nPointsV = 10;           // points along V: rows of the results
    int m_nData1 = 0;              // carried; nothing reads it
    int m_nSchema = 0;             // object schema of the last load
    CObservador m_Observer;        // road luminance, observer line, semi-cylindrical direction
    std::string m_strName;
    double m_dExtra = 0.0;         // archived; nothing reads it
    double m_dData1 = 0.0;         // carried; neither read nor archived
    std::array<stGridResult, 2> m_aResults;
    double m_dData2 = 0.0;         // carried
    double m_dData3 = 0.0;         // carried
    int m_nTag = 0;                // archived; nothing reads it
    int m_nData2 = 0;              // carried
    int m_nFlags = 0x200;          // archived; loading clears bits 6 and 7
    // The workspace settings the evaluations read; not owned.
    const stCalcSettings* m_pSettings = nullptr;

private:
    const stCalcSettings& SettingsOr(const stCalcSettings* settings) const;
    // Plane (hemispherical false) or hemispherical illuminance.
    Matrix PlaneIlluminance(COrientacion* placement, const stCalcSettings* settings,
                            bool hemispherical) const;
    // The normal, turned down for an upward-facing grid at or above the
    // ceiling height.
    ColumnVector FacingNormal(const stCalcSettings& settings) const;
    Matrix NotEvaluatedGrid() const;
};
