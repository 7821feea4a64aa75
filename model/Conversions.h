#pragma once
// Helpers of the format conversions besides the ConvertTo members of
// CFotometria.

class CFotometria;

// Step of the type-C grid a table is taken over onto (degrees).
constexpr double kTypeCGridStep = 2.5;

// Replaces the table by a type-C one over C 0, 2.5, ..., 357.5 and gamma 0,
// 2.5, ..., 180, each cell the photometry's intensity in that direction
// (read through the type-B angles when the table is type B).
void ResampleToTypeC(CFotometria& f);
