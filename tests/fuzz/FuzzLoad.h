#pragma once
// One fuzz input: the bytes are loaded as a photometric file of the given
// name, as File Open would read it from disk; a photometry that loads is
// written back through its format's writer (in memory, the disk is never
// touched). Crashes, hangs, out-of-bounds reads and undefined behaviour are
// what the sanitizers catch; a file our own EULUMDAT writer gives that its
// reader refuses is reported as a crash too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Fotometria.h"
#include "platform/TextFile.h"

inline void WriteBack(CFotometria& f, CTextWriter& out)
{
    out.Open("/tmp/orvanta-fuzz.out");   // only remembered: nothing is committed
    switch (f.m_nFormat) {
    case FORMAT_EULUMDAT:
        if (f.m_saHeader.size() >= 6)
            f.WriteEulumdat(out);
        break;
    case FORMAT_TM14:
        if (f.m_saHeader.size() >= 8 && !f.m_aLamps.empty())
            f.WriteTM14(out);
        break;
    case FORMAT_PHILLUM:
        if (!f.m_aLamps.empty())
            f.WritePhillum(out);
        break;
    default:
        if (IsIesFormat(f.m_nFormat) && !f.m_aLamps.empty())
            f.WriteIes(out);
        break;
    }
}

// `marker` is put before inputs that do not begin with it, so that the
// fuzzer stays inside the reader it is meant for.
inline int FuzzLoad(const char* fileName, const std::string& marker, const uint8_t* data,
                    std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, marker.size(), marker) != 0)
        bytes.insert(0, marker);

    CFotometria f;
    if (!f.LoadFromBytes(fileName, bytes))
        return 0;
    CTextWriter out;
    WriteBack(f, out);
    if (f.m_nFormat == FORMAT_EULUMDAT) {
        CFotometria back;
        if (!back.LoadFromBytes(fileName, out.Bytes()))
            __builtin_trap();
    }
    out.Abandon();
    return 0;
}
