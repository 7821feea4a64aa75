#pragma once
// PHILLUM helpers besides the reader, writer and key members of CFotometria.

#include <string>

// PHILLUM GEOTYPE / OPTTYPE code to the internal shape type (0 when unknown).
int ShapeTypeFromPhillumCode(int code);
// Internal shape type to the PHILLUM code written (3, a box, for the shapes
// PHILLUM has no code of its own for).
int PhillumCodeFromShapeType(int shape);

// Limits beyond which a count read from a PHILLUM file is taken as a sign of
// a damaged file rather than allocated.
constexpr int kMaxPhillumAngles = 36001;
constexpr double kMaxPhillumCells = 20.0e6;

// A list of numbers breaks its line once more characters than this are on it.
constexpr int kPhillumLineChars = 80;
