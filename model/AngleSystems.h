#pragma once
// Directions in the two angle systems of photometry, in degrees.
// Type C: C-plane angle C and gamma from the nadir. Type B: B-plane angle H
// (rotation about the C0-C180 axis, from the nadir towards C90) and V (the
// angle towards C0 within the plane). Results are not folded: H and C come
// out in -180..180, V in -90..90, gamma in 0..180.

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// (C, gamma) -> (V, H); H is exactly 0 at C 0 or 180 with gamma 90.
void TypeCToTypeB(double C, double gamma, double& V, double& H);
// Sine and cosine of an angle in degrees, for loops that convert many
// directions sharing a C or a gamma angle: each is taken once.
struct AngleTrig
{
    double sin;
    double cos;
};
AngleTrig TrigOf(double degrees);
// The same conversion from the sines and cosines of C and gamma (TrigOf),
// with the same result to the bit.
void TypeCToTypeB(double C, double gamma, const AngleTrig& c, const AngleTrig& g, double& V,
                  double& H);
// (H, V) -> (gamma, C); both 0 when H and V are both 0.
void TypeBToTypeC(double H, double V, double& gamma, double& C);
