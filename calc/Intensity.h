#pragma once
// Searching the angle vectors of an intensity table.

class Array;

// Index of the last angle not greater than x in an ascending vector, found
// by a linear walk from the start; with equal angles, the first of them.
// -1 when the vector is empty, when x lies below the first angle, or when x
// lies 720 degrees or more above it.
int FindAngleIndex(const Array& angles, double x);
