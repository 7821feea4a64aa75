#pragma once
// Searching the angle vectors of an intensity table, and sampling a table
// along many directions at once.

#include <memory>
#include <vector>

class Array;
class CFotometria;

// Index of the last angle not greater than x in an ascending vector, found
// by a linear walk from the start; with equal angles, the first of them.
// -1 when the vector is empty, when x lies below the first angle, or when x
// lies 720 degrees or more above it.
int FindAngleIndex(const Array& angles, double x);

// A type-C table whose planes begin at neither 0 nor 90 degrees (45 to
// 135, 180 to 360): it stands for none of the symmetries that planes
// ending at 90, 180 or 270 stand for, and the lookup reads it in the
// directions its planes name and in no other.
bool PlanesNameTheirDirections(const CFotometria& f);

// Intensities of a photometry on cones of constant gamma, each at the same
// list of C planes: what the integrations over the sphere ask for, cell
// after cell. Every value is exactly GetIntensityC(C, gamma); the work that
// depends on the plane alone (folding and bracketing a type-C plane, the
// sine and cosine of the plane for the type-B conversion) is done once per
// plane instead of once per cell. The photometry must not change while the
// sampler is in use.
class CConeSampler
{
public:
    CConeSampler(const CFotometria& f, std::vector<double> planes);
    ~CConeSampler();
    CConeSampler(const CConeSampler&) = delete;
    CConeSampler& operator=(const CConeSampler&) = delete;

    // GetIntensityC(planes[j], gamma) for every plane j, in the planes'
    // order; valid until the next call.
    const std::vector<double>& Sample(double gamma);
    // The same values into out[0] to out[planes - 1], for callers that hold
    // several cones at once.
    void Sample(double gamma, double* out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};
