#pragma once
// The drawing sink of the calculations on immediate-mode OpenGL: what the
// photometric solid and a grid outline emit goes into the current context
// (and into the display list being compiled, if any).
//
// Quads are held back until Flush and then drawn with the normals of the
// surface itself: at each corner the mean of the faces that meet there, so
// that the light shades the solid smoothly whatever its shape. At the
// origin, where the faces of every direction of zero intensity meet, each
// face keeps its own normal; where a face has none, the normal emitted with
// the corner is kept. Lines go out as they come.

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "calc/DrawSink.h"

class CGLSink : public CDrawSink
{
public:
    // Every vertex is drawn `scale` times as far from the origin: OpenGL
    // works in floats, which a solid of 1e300 cd/klm would overflow.
    explicit CGLSink(double scale = 1.0) : m_dScale(scale) {}
    ~CGLSink() override;

    void Begin(Primitive primitive) override;
    void End() override;
    void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char alpha) override;
    void Normal(double x, double y, double z) override;
    void Vertex(double x, double y, double z) override;
    void LineWidth(double width) override;

    // Draws the quads held back.
    void Flush();

private:
    struct Corner
    {
        double p[3];
        double n[3];              // the normal given with the corner
        double f[3];              // the normal of its face
        unsigned char c[4];
        int key;                  // index into m_aNormals
    };
    int KeyOf(const double p[3]);

    double m_dScale;
    Primitive m_nPrimitive = Quads;
    bool m_bInside = false;
    double m_dNormal[3] = {0.0, 0.0, 1.0};
    unsigned char m_acColour[4] = {255, 255, 255, 255};
    std::vector<Corner> m_aCorners;    // four per quad
    std::vector<Corner> m_aPending;    // the quad being given
    std::vector<std::array<double, 3>> m_aNormals;   // summed face normals per point
    std::map<std::tuple<long long, long long, long long>, int> m_mapKeys;
};
