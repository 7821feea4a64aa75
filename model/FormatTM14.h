#pragma once
// CIBSE TM14 helpers besides the reader and writer members of CFotometria.

#include <cstddef>
#include <string>

// TM14 shape code of the file to the internal shape type (0 when unknown).
int ShapeTypeFromTM14Code(int code);
// Internal shape type to the TM14 code written (99 for "other").
int TM14CodeFromShapeType(int shape);

// The first line that marks a TM14 file: "CIBSE/1" in capitals or in lower
// case, nothing else.
bool IsTM14FirstLine(const std::string& line);

// The lamp factor of the first lamp set: 1.02 for 36 W input per lamp with
// 18 W lamps, 0.98 for 36 W input with 58 W lamps, 1 otherwise.
double TM14LampFactor(double inputWattsPerLamp, double wattsPerLamp);

// Limits beyond which a count read from a TM14 file is taken as a sign of a
// damaged file rather than allocated (a 0.1-degree grid over the sphere has
// 3600 planes of 1801 angles).
constexpr int kMaxTM14Angles = 36001;
constexpr double kMaxTM14Cells = 20.0e6;
// No luminaire has a luminous area of a square kilometre (m2).
constexpr double kMaxTM14Area = 1.0e6;

// A reader takes header lines in reads of at most this many characters, the
// line feed included: a header line written must be one character shorter
// to be read back as one line.
constexpr std::size_t kTM14HeaderChars = 79;
// A list of numbers breaks its line once more characters than this are on it.
constexpr int kTM14LineChars = 75;
