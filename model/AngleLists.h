#pragma once
// What every reader asks of the angle lists of an intensity table: the
// table's rows and columns must run through distinct directions in rising
// order, or the intensity lookup brackets an angle between the wrong
// neighbours (or between two equal ones).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The largest plane angle (C, or the B-plane angle H) and the largest angle
// within a plane (gamma, or V), either way, that a list may hold.
constexpr double kMaxPlaneAngle = 360.0;
constexpr double kMaxGammaAngle = 180.0;

struct AngleListRule
{
    std::string what;    // one angle as messages name it: "C angle"
    double limit;        // kMaxPlaneAngle or kMaxGammaAngle
    // The file's line of angle i of the list; 0 when not known.
    std::function<int(std::size_t)> line;
};

// Checks the angles `first` to `first` + `count` of a list: `angles` as the
// reader keeps it (unwrapped where the format lets a list wrap past 360),
// `read` as the file gives it. Each must be finite and within -limit..limit
// and above the one before it, and together they must lie within one turn.
// Throws CFileFormatException naming the first angle at fault in the file's
// own terms, with its line. A reader that keeps part of a list checks that
// part: the file may list the rest as it likes.
void CheckAngleList(const std::vector<double>& read, const std::vector<double>& angles,
                    const AngleListRule& rule, std::size_t first = 0, std::size_t count = SIZE_MAX);
