#include "model/AngleSystems.h"

#include <cmath>

AngleTrig TrigOf(double degrees)
{
    const double r = degrees * kDegToRad;
    return {std::sin(r), std::cos(r)};
}

void TypeCToTypeB(double C, double gamma, double& V, double& H)
{
    TypeCToTypeB(C, gamma, TrigOf(C), TrigOf(gamma), V, H);
}

void TypeCToTypeB(double C, double gamma, const AngleTrig& c, const AngleTrig& g, double& V,
                  double& H)
{
    V = std::asin(c.cos * g.sin) * kRadToDeg;
    // sin(180 degrees) is not exactly 0 in doubles; the horizontal C0-C180
    // directions lie in the plane H = 0 by definition.
    if ((C == 0.0 || C == 180.0) && gamma == 90.0)
        H = 0.0;
    else
        H = std::atan2(c.sin * g.sin, g.cos) * kRadToDeg;
}

void TypeBToTypeC(double H, double V, double& gamma, double& C)
{
    if (H == 0.0 && V == 0.0) {
        gamma = 0.0;
        C = 0.0;
        return;
    }
    const double h = H * kDegToRad;
    const double v = V * kDegToRad;
    // Rounding can push the product a hair past 1; acos would give NaN.
    double cosGamma = std::cos(h) * std::cos(v);
    cosGamma = cosGamma > 1.0 ? 1.0 : cosGamma < -1.0 ? -1.0 : cosGamma;
    gamma = std::acos(cosGamma) * kRadToDeg;
    C = std::atan2(std::cos(v) * std::sin(h), std::sin(v)) * kRadToDeg;
}
