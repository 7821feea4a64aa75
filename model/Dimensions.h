#pragma once
// The bound of the luminaire and luminous-area dimensions a photometry holds
// (whole millimetres, m_nLength to m_nAreaHeightC270): the readers refuse a
// file beyond it and the header editors a value beyond it, so that what one
// takes the other takes back.

#include <cmath>

// No luminaire, nor its luminous area, measures more than 100 m: a larger
// figure is a damaged file or a slip of the keyboard. Within it every area
// made of two dimensions is exact in a double and any sum of dimensions
// stays far inside an int.
constexpr int kMaxLuminaireDimension = 100000;

// Whether `mm` is a dimension a luminaire can have: at most
// kMaxLuminaireDimension either way (a sign a file gives is kept).
inline bool IsLuminaireDimension(double mm)
{
    return std::fabs(mm) <= kMaxLuminaireDimension;
}
