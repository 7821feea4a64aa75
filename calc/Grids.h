#pragma once
// Positions of angles in sorted angle vectors, for inserting planes and
// angles.

class Array;

// Index of the last angle strictly below x in an ascending vector; -1 when
// the vector is empty, when x is not above the first angle, or when x lies
// 720 degrees or more above it.
int FindAngleIndexBelow(const Array& angles, double x);
