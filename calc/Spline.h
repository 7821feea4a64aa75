#pragma once
// Smooths a polyline (usually a traced isoline) into a curve of many points
// in the plane, every output point at the given level: a plain copy, an
// interpolating cubic spline through the points, or a uniform B-spline
// (what the sheets use).

#include <vector>

#include "model/Punto3D.h"
#include "platform/Object.h"

enum SplineMode
{
    SPLINE_COPY = 0,
    SPLINE_CUBIC = 1,
    SPLINE_BSPLINE = 2,
};

class CSpline : public CObject
{
public:
    CSpline() = default;
    CSpline(const CSpline&) = default;
    CSpline& operator=(const CSpline&) = default;
    ~CSpline() override = default;

    // Replaces m_aOutput by the curve of m_aInput in m_nMode. No input
    // leaves everything as it is; fewer than two points give no curve in
    // the spline modes.
    void Compute();

    std::vector<CPunto3D> m_aInput;    // control points
    std::vector<CPunto3D> m_aOutput;   // result
    int m_bOpen = 1;                   // 1 open curve, 0 closed
    int m_nDegree = 3;                 // B-spline degree; lowered to points - 1
    int m_nTotal = 1000;               // wanted output points, chooses the steps
    int m_nMode = SPLINE_CUBIC;
    double m_dLevel = 0.0;             // z of every output point (spline modes)
    int m_nSteps = 0;                  // output points per segment or knot span, 1..5

private:
    void BuildBasis();
    void ComputeCubic();
    void ComputeBSpline();

    // Cubic Hermite basis h00, h01, h10, h11 per step, 4 values each.
    std::vector<double> m_aBasis;
};
