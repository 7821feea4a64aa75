#pragma once
// Where the calculations send geometry to be drawn: the photometric solid
// and the outline of a calculation grid. The 3D view implements it with
// immediate-mode OpenGL (begin/end, colour, normal, vertex, line width);
// tests record the calls instead, so nothing here needs a GL context.

#include <cstdint>

// A colour as the program stores it: 0x00BBGGRR, red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeColour(unsigned char r, unsigned char g, unsigned char b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8)
        | (static_cast<COLORREF>(b) << 16);
}
constexpr unsigned char ColourRed(COLORREF c) { return static_cast<unsigned char>(c & 0xFF); }
constexpr unsigned char ColourGreen(COLORREF c) { return static_cast<unsigned char>((c >> 8) & 0xFF); }
constexpr unsigned char ColourBlue(COLORREF c) { return static_cast<unsigned char>((c >> 16) & 0xFF); }

class CDrawSink
{
public:
    // The primitives the calculations emit.
    enum Primitive { Quads, LineLoop };

    virtual ~CDrawSink() = default;

    virtual void Begin(Primitive primitive) = 0;
    virtual void End() = 0;
    // Applies to the vertices that follow, as OpenGL's current colour does.
    virtual void Colour(unsigned char r, unsigned char g, unsigned char b,
                        unsigned char alpha) = 0;
    // Applies to the vertices that follow, as OpenGL's current normal does.
    virtual void Normal(double x, double y, double z) = 0;
    virtual void Vertex(double x, double y, double z) = 0;
    // Outside Begin / End only.
    virtual void LineWidth(double width) = 0;
};
