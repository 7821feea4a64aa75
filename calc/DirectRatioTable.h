#pragma once
// Coefficients that turn the CIE flux code into the direct ratio (the share
// of the downward flux reaching the work plane directly) of a room index:
// DR = (N1 c1 + N2 c2 + N3 c3 + N4 c4) / 100. The first ten rows are the
// standard room indices of the EULUMDAT direct ratios; the last two extend
// the interpolation to larger rooms.

struct stDirectRatioRow
{
    double k;       // room index
    double c[4];    // c1..c4
};

constexpr int kDirectRatioTableRows = 12;

// The c4 of k = 3 is +0.016: the column runs -0.002, 0.016, 0.061 between
// k = 2.5 and 4, and a negative value there would make the direct ratio of
// a plain downlight fall from k = 2.5 to k = 3.
constexpr stDirectRatioRow kDirectRatioTable[kDirectRatioTableRows] = {
    {0.6, {0.943, -0.318, 0.145, -0.027}},
    {0.8, {0.752, -0.033, 0.082, -0.016}},
    {1.0, {0.636, 0.12, 0.089, -0.015}},
    {1.25, {0.51, 0.238, 0.131, -0.016}},
    {1.5, {0.429, 0.274, 0.202, -0.018}},
    {2.0, {0.338, 0.263, 0.343, -0.014}},
    {2.5, {0.301, 0.19, 0.469, -0.002}},
    {3.0, {0.282, 0.118, 0.562, 0.016}},
    {4.0, {0.256, -0.005, 0.682, 0.061}},
    {5.0, {0.245, -0.095, 0.745, 0.108}},
    {10.0, {0.222, -0.279, 0.78, 0.297}},
    {20.0, {0.186, -0.311, 0.651, 0.499}},
};
