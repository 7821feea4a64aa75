#pragma once
// EULUMDAT helpers besides the reader and writer members of CFotometria.

#include <string>

// Splits an EULUMDAT lamp-type text of the form "2 TC-L 36 W 840 LED spare"
// into the lamp count n (set only when the text begins with an integer),
// the lamp word w1, the watts per lamp, the code w2 and the rest.
// w1, w2 and rest start empty and watts at 0.
void SplitLampText(const std::string& text, int& n, std::string& w1, double& watts,
                   std::string& w2, std::string& rest);

// Limits beyond which a count read from an EULUMDAT file is taken as a sign
// of a damaged file rather than allocated: a 0.1-degree grid over the whole
// sphere has 3600 planes of 1801 angles.
constexpr int kMaxEulumdatPlanes = 36000;
constexpr int kMaxEulumdatAngles = 18001;
constexpr int kMaxEulumdatLampSets = 1000;
constexpr double kMaxEulumdatCells = 20.0e6;
