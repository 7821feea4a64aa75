#include "calc/Solid.h"

#include <cmath>

#include "calc/DrawSink.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"

CPunto3D SolidDirection(double C, double gamma)
{
    const double c = C * kDegToRad;
    const double g = gamma * kDegToRad;
    return CPunto3D(std::sin(g) * std::sin(c), std::sin(g) * std::cos(c), -std::cos(g));
}

void CFotometria::DrawSolid(CDrawSink& sink, std::uint32_t colour) const
{
    if (!m_bHasData)
        return;
    const unsigned char r = ColourRed(colour);
    const unsigned char g = ColourGreen(colour);
    const unsigned char b = ColourBlue(colour);

    for (int ic = 0; ic < kSolidStepsC; ++ic) {
        const double c0 = ic * kSolidStep;
        const double c1 = c0 + kSolidStep;
        for (int ig = 0; ig < kSolidStepsGamma; ++ig) {
            const double g0 = ig * kSolidStep;
            const double g1 = g0 + kSolidStep;
            // Counter-clockwise seen from outside, so the outer faces are
            // the front faces.
            const double corners[4][2] = {{c0, g0}, {c0, g1}, {c1, g1}, {c1, g0}};
            sink.Begin(CDrawSink::Quads);
            for (const auto& corner : corners) {
                const CPunto3D dir = SolidDirection(corner[0], corner[1]);
                const double radius = GetIntensityC(corner[0], corner[1]) / kSolidScale;
                sink.Colour(r, g, b, kSolidAlpha);
                // The normal is the corner's direction, which exists also
                // where the intensity is 0 and the corner sits at the
                // origin; it must precede its vertex to apply to it.
                sink.Normal(dir.m_dX, dir.m_dY, dir.m_dZ);
                sink.Vertex(radius * dir.m_dX, radius * dir.m_dY, radius * dir.m_dZ);
            }
            sink.End();
        }
    }
}
