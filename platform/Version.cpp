#include "platform/Version.h"

#include <cstdio>
#include <string_view>

#include "platform/Numbers.h"

#ifndef ORVANTA_FILE_VERSION
#error "ORVANTA_FILE_VERSION (the program's four version numbers) must be defined by the build"
#endif

namespace {
// One literal holds both the marker and the numbers, so the marker occurs
// once in the executable and the search cannot find itself.
const char kVersionBlock[] = "OrvantaFileVersion=" ORVANTA_FILE_VERSION;
constexpr std::size_t kMarkerLength = 19;
// Version blocks sit in read-only data; no program file of ours is bigger.
constexpr std::size_t kMaxScan = 512u * 1024 * 1024;

bool ReadUnsigned(const char*& p, const char* end, unsigned long& value)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p == end || *p < '0' || *p > '9')
        return false;
    value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        if (value > 0xFFFFFFFFul)
            return false;
        ++p;
    }
    return true;
}
} // namespace

bool ParseVersionString(const std::string& text, FileVersion& version)
{
    const char* p = text.data();
    const char* end = p + text.size();
    unsigned long n[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end)
                return false;
            ++p; // the separator, whatever character it is
        }
        if (!ReadUnsigned(p, end, n[i]))
            return false;
    }
    version.major = static_cast<std::uint16_t>(n[0]);
    version.minor = static_cast<std::uint16_t>(n[1]);
    version.build = static_cast<std::uint16_t>(n[2]);
    version.revision = static_cast<std::uint16_t>(n[3]);
    return true;
}

bool GetFileVersion(const std::string& path, FileVersion& version)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::string bytes;
    char chunk[65536];
    std::size_t n = 0;
    while (bytes.size() < kMaxScan && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, n);
    std::fclose(f);
    // The marker may also occur as a bare word (in a debugger's string
    // table, say): the block is the first occurrence followed by numbers.
    const std::string_view marker(kVersionBlock, kMarkerLength);
    for (std::size_t pos = bytes.find(marker); pos != std::string::npos;
         pos = bytes.find(marker, pos + 1)) {
        std::size_t start = pos + marker.size();
        std::size_t stop = bytes.find('\0', start);
        if (stop == std::string::npos)
            stop = bytes.size();
        if (stop - start <= 64 && ParseVersionString(bytes.substr(start, stop - start), version))
            return true;
    }
    return false;
}

bool GetFileVersionString(const std::string& path, std::string& text)
{
    FileVersion v;
    if (!GetFileVersion(path, v))
        return false;
    text = FormatC("%u.%u.%u.%u", v.major, v.minor, v.build, v.revision);
    return true;
}

bool GetModuleVersion(FileVersion& version)
{
    return ParseVersionString(kVersionBlock + kMarkerLength, version);
}

const char* GetVersionBlock() { return kVersionBlock; }
