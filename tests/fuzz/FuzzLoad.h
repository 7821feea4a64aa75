#pragma once
// One fuzz input: the bytes are loaded as a photometric file of the given
// name, as File Open would read it from disk; a photometry that loads is
// written back through its format's writer (in memory, the disk is never
// touched), read again and compared with what was loaded. Crashes, hangs,
// out-of-bounds reads and undefined behaviour are what the sanitizers
// catch; a file one of our writers gives that its reader refuses, or reads
// back as other data, is reported as a crash too.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"

// The formats fuzzed, one target each: the name of the target and of its
// folder of regression inputs, the file name an input is loaded under, and
// the marker put before an input that does not begin with it, so that the
// fuzzer stays inside the reader it is meant for.
struct FuzzFormat
{
    const char* name;
    const char* fileName;
    const char* marker;
};
inline constexpr FuzzFormat kFuzzEulumdat{"eulumdat", "fuzz.ldt", ""};
inline constexpr FuzzFormat kFuzzIes{"ies", "fuzz.ies", ""};
inline constexpr FuzzFormat kFuzzTM14{"tm14", "fuzz.cib", "CIBSE/1\n"};
inline constexpr FuzzFormat kFuzzPhillum{"phillum", "fuzz.phl", "FORMAT=PHILLUM\n"};
inline constexpr FuzzFormat kFuzzOstelux{"ostelux", "fuzz.ost", ""};
inline constexpr FuzzFormat kFuzzFormats[] = {kFuzzEulumdat, kFuzzIes, kFuzzTM14, kFuzzPhillum,
                                              kFuzzOstelux};

// What a fault found does: under the fuzzer a crash, which keeps the input;
// the regression test, which replays kept inputs without a fuzzer, installs
// a handler that throws, to name the input and go on with the next.
inline void (*g_pFuzzFaultHandler)(const std::string& what) = nullptr;

[[noreturn]] inline void FuzzFault(const std::string& what)
{
    if (g_pFuzzFaultHandler)
        g_pFuzzFaultHandler(what);
    std::fprintf(stderr, "%s\n", what.c_str());
    __builtin_trap();
}

// False when the format has no writer, the photometry lacks what its writer
// needs, or the writer refuses a value it cannot write (a refusal is an
// answer, not a fault).
inline bool WriteBack(CFotometria& f, CTextWriter& out)
{
    out.Open("/tmp/orvanta-fuzz.out");   // only remembered: nothing is committed
    try {
        switch (f.m_nFormat) {
        case FORMAT_EULUMDAT:
            return f.m_saHeader.size() >= 6 && f.WriteEulumdat(out);
        case FORMAT_TM14:
            return f.m_saHeader.size() >= 8 && !f.m_aLamps.empty() && f.WriteTM14(out);
        case FORMAT_PHILLUM:
            return !f.m_aLamps.empty() && f.WritePhillum(out);
        default:
            return IsIesFormat(f.m_nFormat) && !f.m_aLamps.empty() && f.WriteIes(out);
        }
    } catch (const CFileFormatException&) {
        return false;
    }
}

[[noreturn]] inline void Mismatch(const char* what, double a, double b)
{
    char text[160];
    std::snprintf(text, sizeof text, "written and read back, %s differs: %.17g vs %.17g", what, a, b);
    FuzzFault(text);
}

// Equal as the writers promise: every number written reads back as the same
// double; a table scaled by the file's factors, or normalised anew from its
// integrated flux (absolute IES photometry), may move by a few units in the
// last place.
inline void ExpectSame(const Array& a, const Array& b, const char* what)
{
    if (a.Size() != b.Size())
        Mismatch(what, a.Size(), b.Size());
    for (int i = 0; i < a.Size(); ++i) {
        const double x = a[i], y = b[i];
        if (!(std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y)) + 1e-300))
            Mismatch(what, x, y);
    }
}

// The part of a table's row that `cols` columns of it hold.
inline RowVector Leading(const Matrix& m, int row, int cols)
{
    RowVector v(cols);
    for (int c = 0; c < cols; ++c)
        v.Element(c) = m.Get(row, c);
    return v;
}

inline void ExpectSameData(const CFotometria& a, const CFotometria& b)
{
    if (a.m_nFormat != b.m_nFormat)
        Mismatch("the format", a.m_nFormat, b.m_nFormat);
    if (a.m_bTypeB != b.m_bTypeB)
        Mismatch("the angle system", a.m_bTypeB, b.m_bTypeB);
    // A rotationally symmetric EULUMDAT table holds one plane, whichever
    // angle the file gave it; it is written as C 0.
    if (!(a.m_nFormat == FORMAT_EULUMDAT && a.m_nIsym == 1))
        ExpectSame(a.m_vC, b.m_vC, "a plane angle");
    // A CIBSE TM14 type-C table is closed at gamma 90 or 180: one more
    // angle, with no light, comes back.
    const int cols = a.m_mI.Cols();
    const bool closed = a.m_nFormat == FORMAT_TM14 && !a.m_bTypeB && b.m_mI.Cols() == cols + 1;
    if (a.m_mI.Rows() != b.m_mI.Rows())
        Mismatch("the number of planes", a.m_mI.Rows(), b.m_mI.Rows());
    if (b.m_mI.Cols() != cols && !closed)
        Mismatch("the number of angles", cols, b.m_mI.Cols());
    const Array gamma = closed ? Array(b.m_vGamma.SubVector(0, cols - 1)) : Array(b.m_vGamma);
    ExpectSame(a.m_vGamma, gamma, "a gamma angle");
    for (int r = 0; r < a.m_mI.Rows(); ++r) {
        ExpectSame(Leading(a.m_mI, r, cols), Leading(b.m_mI, r, cols), "an intensity");
        if (closed && b.m_mI.Get(r, cols) != 0.0)
            Mismatch("the intensity at the closing angle", 0.0, b.m_mI.Get(r, cols));
    }
}

// One input of the target of `format`.
inline int FuzzLoad(const FuzzFormat& format, const uint8_t* data, std::size_t size)
{
    const std::string marker = format.marker;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, marker.size(), marker) != 0)
        bytes.insert(0, marker);

    CFotometria f;
    if (!f.LoadFromBytes(format.fileName, bytes))
        return 0;
    CTextWriter out;
    if (WriteBack(f, out)) {
        CFotometria back;
        std::string error;
        if (!back.LoadFromBytes(format.fileName, out.Bytes(), &error))
            FuzzFault("written and refused when read back: " + error);
        ExpectSameData(f, back);
    }
    out.Abandon();
    return 0;
}
