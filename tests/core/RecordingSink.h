#pragma once
// A drawing sink that records every call, so that geometry emitted for the
// 3D view can be checked without a GL context.

#include <vector>

#include "calc/DrawSink.h"

struct RecordedCall
{
    enum Kind { Begin, End, Colour, Normal, Vertex, LineWidth };
    Kind kind;
    double a = 0, b = 0, c = 0, d = 0;   // primitive, rgba, xyz or width
};

class CRecordingSink : public CDrawSink
{
public:
    void Begin(Primitive p) override { calls.push_back({RecordedCall::Begin, double(p)}); }
    void End() override { calls.push_back({RecordedCall::End}); }
    void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        calls.push_back({RecordedCall::Colour, double(r), double(g), double(b), double(a)});
    }
    void Normal(double x, double y, double z) override
    {
        calls.push_back({RecordedCall::Normal, x, y, z});
    }
    void Vertex(double x, double y, double z) override
    {
        calls.push_back({RecordedCall::Vertex, x, y, z});
    }
    void LineWidth(double w) override { calls.push_back({RecordedCall::LineWidth, w}); }

    int Count(RecordedCall::Kind kind) const
    {
        int n = 0;
        for (const RecordedCall& c : calls)
            n += c.kind == kind;
        return n;
    }

    std::vector<RecordedCall> calls;
};
