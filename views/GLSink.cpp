/*
 * Holds back the quads a solid is drawn with, gives each corner the sum of the face normals of
 * every quad meeting at that point, and draws them all at Flush; lines go to OpenGL at once. Begin
 * opens a primitive, Colour and Normal set what each following Vertex takes, and End turns the
 * quad vertices given since Begin into corners. Flush, also run by the destructor, draws and then
 * clears the corners, sums and point keys, so each Flush starts a new surface.
 */
#include "views/GLSink.h"

#include <cmath>

#include <GL/gl.h>

namespace {

// Points closer than this are one corner of the surface (the same corner
// reached from neighbouring cells, C 0 and C 360 alike).
constexpr double kSamePoint = 1e-9;

} // namespace

// A sink that goes out of scope without Flush still draws its quads into the current context or
// the list being compiled.
CGLSink::~CGLSink()
{
    Flush();
}

void CGLSink::Begin(Primitive primitive)
{
    m_nPrimitive = primitive;
    m_bInside = true;
    // Vertices left over from an unfinished primitive are dropped.
    m_aPending.clear();
    if (primitive != Quads)
        glBegin(GL_LINE_LOOP);
}

void CGLSink::End()
{
    m_bInside = false;
    if (m_nPrimitive != Quads) {
        glEnd();
        return;
    }
    // Whole quads only; the face normal adds to each of its corners,
    // weighted by the face's size (the cross product of its diagonals).
    for (size_t q = 0; q + 4 <= m_aPending.size(); q += 4) {
        // For the unit square (0,0,0),(1,0,0),(1,1,0),(0,1,0): a = (1,1,0), b = (-1,1,0), n =
        // (0,0,2), twice its area. A last group of fewer than four vertices is skipped by the loop
        // bound.
        const Corner* v = &m_aPending[q];
        const double a[3] = {v[2].p[0] - v[0].p[0], v[2].p[1] - v[0].p[1], v[2].p[2] - v[0].p[2]};
        const double b[3] = {v[3].p[0] - v[1].p[0], v[3].p[1] - v[1].p[1], v[3].p[2] - v[1].p[2]};
        const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        for (int k = 0; k < 4; ++k) {
            Corner c = v[k];
            c.key = KeyOf(c.p);
            for (int i = 0; i < 3; ++i)
                c.f[i] = n[i];
            for (int i = 0; i < 3; ++i)
                m_aNormals[static_cast<size_t>(c.key)][static_cast<size_t>(i)] += n[i];
            m_aCorners.push_back(c);
        }
    }
    m_aPending.clear();
}

void CGLSink::Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char alpha)
{
    m_acColour[0] = r;
    m_acColour[1] = g;
    m_acColour[2] = b;
    m_acColour[3] = alpha;
    // Inside quads the colour is only stored; each Vertex copies it into its corner.
    if (m_bInside && m_nPrimitive != Quads)
        glColor4ub(r, g, b, alpha);
}

void CGLSink::Normal(double x, double y, double z)
{
    m_dNormal[0] = x;
    m_dNormal[1] = y;
    m_dNormal[2] = z;
    if (m_bInside && m_nPrimitive != Quads)
        glNormal3d(x, y, z);
}

void CGLSink::Vertex(double x, double y, double z)
{
    x *= m_dScale;
    y *= m_dScale;
    z *= m_dScale;
    // Outside Begin/End, or for lines, the scaled vertex goes straight to OpenGL with the colour
    // and normal current there.
    if (!m_bInside || m_nPrimitive != Quads) {
        glVertex3d(x, y, z);
        return;
    }
    Corner c{{x, y, z}, {m_dNormal[0], m_dNormal[1], m_dNormal[2]}, {0.0, 0.0, 0.0},
             {m_acColour[0], m_acColour[1], m_acColour[2], m_acColour[3]}, -1};
    m_aPending.push_back(c);
}

void CGLSink::LineWidth(double width)
{
    glLineWidth(static_cast<GLfloat>(width));
}

int CGLSink::KeyOf(const double p[3])
{
    // Coordinates are rounded to multiples of 1e-9 (0.5 gives 500000000), so one corner computed
    // twice with tiny float differences gets one key; a new key starts a zero sum.
    const auto q = [](double v) { return static_cast<long long>(std::llround(v / kSamePoint)); };
    const auto key = std::make_tuple(q(p[0]), q(p[1]), q(p[2]));
    auto it = m_mapKeys.find(key);
    if (it != m_mapKeys.end())
        return it->second;
    const int index = static_cast<int>(m_aNormals.size());
    m_aNormals.push_back({0.0, 0.0, 0.0});
    m_mapKeys.emplace(key, index);
    return index;
}

void CGLSink::Flush()
{
    if (m_aCorners.empty())
        return;
    const double origin[3] = {0.0, 0.0, 0.0};
    // Looking up the origin may add one unused sum; corners there take their own face normal
    // instead.
    const int originKey = KeyOf(origin);
    const auto length = [](const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    glBegin(GL_QUADS);
    for (const Corner& c : m_aCorners) {
        const double* s = c.key == originKey ? c.f : m_aNormals[static_cast<size_t>(c.key)].data();
        const double len = length(s);
        glColor4ub(c.c[0], c.c[1], c.c[2], c.c[3]);
        // A zero sum, from faces that cancel or a flat face, falls back to the normal given with
        // the vertex.
        if (len > 1e-12)
            glNormal3d(s[0] / len, s[1] / len, s[2] / len);
        else
            glNormal3d(c.n[0], c.n[1], c.n[2]);
        glVertex3d(c.p[0], c.p[1], c.p[2]);
    }
    glEnd();
    m_aCorners.clear();
    m_aNormals.clear();
    m_mapKeys.clear();
}
