// Intensities on fixed regular grids whatever grid the file used, and
// access to a photometry in the type-B system whatever system it is
// stored in.

#include "calc/Grids.h"

#include <algorithm>

#include "model/AngleSystems.h"
#include "model/Fotometria.h"

namespace
{

constexpr int kGridCRows = 37;   // C 270..355, then 0..90, step 5
constexpr int kGridCCols = 19;   // gamma 0..90, step 5
constexpr int kGridBSize = 33;   // H 80..-80 and V -80..80, step 5

} // namespace

int FindAngleIndexBelow(const Array& angles, double x)
{
    const double* v = angles.Data();
    int n = angles.Size();
    if (n == 0)
        return -1;
    double last = 720.0;
    int i = 0;
    while (i < n)
    {
        double d = x - v[i];
        if (!(d > 0.0 && d < last))
            break;
        last = d;
        ++i;
    }
    return i - 1;
}

const Matrix& CFotometria::GetIntensityGridC(Matrix& grid) const
{
    // A fresh matrix per call: a grid handed out earlier keeps its values.
    Matrix result(kGridCRows, kGridCCols);
    for (int i = 0; i < kGridCRows; ++i)
    {
        double C = 270.0 + 5.0 * i;
        if (C >= 360.0)
            C -= 360.0;
        for (int j = 0; j < kGridCCols; ++j)
            result.Element(i, j) = GetIntensityC(C, 5.0 * j);
    }
    grid = result;
    return grid;
}

const Matrix& CFotometria::GetIntensityGridB(Matrix& grid) const
{
    Matrix result(kGridBSize, kGridBSize);
    for (int i = 0; i < kGridBSize; ++i)
    {
        double H = 80.0 - 5.0 * i;
        for (int j = 0; j < kGridBSize; ++j)
        {
            double V = 5.0 * j - 80.0;
            double gamma = 0.0;
            double C = 0.0;
            TypeBToTypeC(H, V, gamma, C);
            result.Element(i, j) = GetIntensity(H, V, C, gamma);
        }
    }
    grid = result;
    return grid;
}

double CFotometria::GetIntensityB(double H, double V) const
{
    if (!m_bTypeB)
    {
        double gamma = 0.0;
        double C = 0.0;
        TypeBToTypeC(H, V, gamma, C);
        return GetIntensity(H, V, C, gamma);
    }
    // Beyond the pole of the B-plane the direction lies in the opposite
    // plane.
    if (V > 90.0)
    {
        V = 180.0 - V;
        H += 180.0;
    }
    else if (V < -90.0)
    {
        V = -180.0 - V;
        H += 180.0;
    }
    return GetIntensity(H, V, 0.0, 0.0);
}

double CFotometria::GetMaxIntensityB(double& H, double& V) const
{
    int rows = std::min(m_vC.Size(), m_mI.Rows());
    int cols = std::min(m_vGamma.Size(), m_mI.Cols());
    double best = 0.0;
    double a = 0.0;
    double b = 0.0;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            double value = m_mI.Get(r, c);
            if (value > best)
            {
                best = value;
                a = m_vC[r];
                b = m_vGamma[c];
            }
        }
    }
    if (best <= 0.0 || m_bTypeB)
    {
        H = a;
        V = b;
    }
    else
    {
        TypeCToTypeB(a, b, V, H);
    }
    return best;
}
