#pragma once
// Figures that cannot be computed (no luminous area, no lamp flux, a zero
// mean) are "not available": a negative value that every caller tests with
// IsAvailable and shows as "-". No figure shown to a user is ever inf or NaN.

#include <cmath>

constexpr double kNotAvailable = -1.0;
// How a figure that is not available is printed.
constexpr const char* kNotAvailableText = "-";

inline bool IsAvailable(double value) { return value >= 0.0 && std::isfinite(value); }

// numerator / denominator, or kNotAvailable when the quotient has no meaning.
inline double RatioOrNotAvailable(double numerator, double denominator)
{
    if (denominator == 0.0 || !std::isfinite(numerator) || !std::isfinite(denominator))
        return kNotAvailable;
    double q = numerator / denominator;
    return std::isfinite(q) ? q : kNotAvailable;
}
