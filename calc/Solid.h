#pragma once
// The photometric solid: a closed surface whose distance from the origin in
// every direction is the intensity in that direction, one unit of length per
// 1000 cd/klm. CFotometria::DrawSolid emits it through a CDrawSink.
//
// Axes: C 0 along +y, C 90 along +x, gamma 0 (the nadir) along -z.

#include "model/Punto3D.h"

// Cells of 5 x 5 degrees: C 0..360 in 72 steps, gamma 0..180 in 36.
constexpr int kSolidStepsC = 72;
constexpr int kSolidStepsGamma = 36;
constexpr double kSolidStep = 5.0;
// Intensity (cd/klm) per unit of length in the solid.
constexpr double kSolidScale = 1000.0;
// The solid is drawn see-through so that several can be compared.
constexpr unsigned char kSolidAlpha = 128;

// Unit vector of the direction (C, gamma), degrees.
CPunto3D SolidDirection(double C, double gamma);
