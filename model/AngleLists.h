#pragma once
// What every reader asks of the angle lists of an intensity table: the
// table's rows and columns must run through distinct directions in rising
// order, or the intensity lookup brackets an angle between the wrong
// neighbours (or between two equal ones).

#include <cstddef>
#include <functional>
#include <vector>

// The largest plane angle (C, or the B-plane angle H) and the largest angle
// within a plane (gamma, or V), either way, that a list may hold.
constexpr double kMaxPlaneAngle = 360.0;
constexpr double kMaxGammaAngle = 180.0;

struct AngleListRule
{
    const char* what;    // one angle as messages name it: "C angle"
    double limit;        // kMaxPlaneAngle or kMaxGammaAngle
    // The file's line of angle i of the list checked; 0 when not known.
    std::function<int(std::size_t)> line;
    // The list checked may be part of the file's list: its first angle is
    // angle `first` + 1 of `total` there (0: the list checked is the whole).
    std::size_t first = 0;
    std::size_t total = 0;
};

// Checks `angles`, a list as the reader keeps it (unwrapped where the format
// lets a list wrap past 360), against `read`, the same list as the file
// gives it: every angle finite and within -limit..limit, each above the one
// before it, and the whole list within one turn. Throws CFileFormatException
// naming the first angle at fault in the file's own terms, with its line.
void CheckAngleList(const std::vector<double>& read, const std::vector<double>& angles,
                    const AngleListRule& rule);
