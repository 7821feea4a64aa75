/*
 * Turns the raw bytes of the update file into an UpdateAnswer: the text before any NUL is split at
 * '|' into four fields, each field's leading decimal number is packed into two 32-bit words and
 * compared with the running version, and a newer answer also gets its installer address and local
 * file name. The other helpers are pure and are also used by CUpdateCheck for the name check, the
 * address kind, the offered version and redacted addresses. Only AppendUpdateLog touches the file
 * system, appending each answer to a log in the user's state folder.
 */
#include "platform/net/UpdateFile.h"

#include <climits>
#include <cstdio>

#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

const char* const kUpdateLogName = "update.log";

UpdateVersionWords MakeVersionWords(unsigned long major, unsigned long minor,
                                    unsigned long build, unsigned long revision)
{
    UpdateVersionWords w;
    // Each part keeps its low 16 bits: 3.1.70000.2 gives high 0x00030001 and low (4464 << 16) | 2.
    w.high = static_cast<std::uint32_t>(((major & 0xFFFFul) << 16) | (minor & 0xFFFFul));
    w.low = static_cast<std::uint32_t>(((build & 0xFFFFul) << 16) | (revision & 0xFFFFul));
    return w;
}

UpdateVersionWords MakeVersionWords(const FileVersion& v)
{
    return MakeVersionWords(v.major, v.minor, v.build, v.revision);
}

// Compares major:minor first, then build:revision; equal versions are not newer.
bool IsNewerVersion(const UpdateVersionWords& candidate, const UpdateVersionWords& running)
{
    if (candidate.high != running.high)
        return candidate.high > running.high;
    return candidate.low > running.low;
}

FileVersion VersionFromWords(const UpdateVersionWords& w)
{
    FileVersion v;
    v.major = static_cast<std::uint16_t>(w.high >> 16);
    v.minor = static_cast<std::uint16_t>(w.high & 0xFFFFu);
    v.build = static_cast<std::uint16_t>(w.low >> 16);
    v.revision = static_cast<std::uint16_t>(w.low & 0xFFFFu);
    return v;
}

// Stops at the first non-digit, so "12a" gives 12 and "-5" or "" give 0.
long LeadingNumber(std::string_view field)
{
    long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        int digit = c - '0';
        if (value * 10 + digit > INT_MAX)
            return INT_MAX;
        value = value * 10 + digit;
    }
    return value;
}

// Skips index bars, then runs to the next '|' or the end: for "a|b", index 1 gives "b", index 2
// fails, and an empty field between two bars is accepted.
bool ExtractField(std::string_view text, int index, std::string& field)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos)
            return false;
        start = bar + 1;
    }
    std::size_t stop = text.find('|', start);
    field.assign(text.substr(start, stop == std::string_view::npos ? std::string_view::npos
                                                                   : stop - start));
    return true;
}

bool IsFullInstallerAddress(const std::string& location)
{
    return StartsWithNoCase(location, "http");
}

std::string InstallerAddress(const std::string& updateFileUrl, const std::string& location)
{
    if (IsFullInstallerAddress(location))
        return location;
    std::size_t slash = updateFileUrl.rfind('/');
    std::string folder =
        slash == std::string::npos ? updateFileUrl : updateFileUrl.substr(0, slash);
    return folder + "/" + location;
}

std::string InstallerFileName(const std::string& stem, const long fields[4])
{
    // Uses the full field values, not the 16-bit ones: stem "App" with 3, 1, 70000, 2 gives
    // "App.3.1.70000.2.exe".
    return stem + FormatC(".%ld.%ld.%ld.%ld.exe", fields[0], fields[1], fields[2], fields[3]);
}

bool IsSafeInstallerStem(const std::string& stem)
{
    // A leading '.' is refused, which excludes "." and ".."; '/' and '\\' are not in the allowed
    // set, so the name cannot reach outside the folder.
    if (stem.empty() || stem.front() == '.')
        return false;
    for (char c : stem) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

UpdateAnswer ParseUpdateAnswer(std::string_view bytes, const FileVersion& running,
                               const std::string& updateFileUrl)
{
    UpdateAnswer answer;
    // Empty and over-long answers are the only ServerFailed results, the kind that makes the
    // caller try the next server.
    if (bytes.empty() || bytes.size() > kUpdateMaxAnswer) {
        answer.kind = UpdateAnswerKind::ServerFailed;
        return answer;
    }
    // The answer was read as a C string: a NUL ends it.
    std::string text = Cp1252ToUtf8(bytes.substr(0, bytes.find('\0')));

    std::string fields[4];
    // All four fields must exist; anything after the fourth is ignored.
    for (int i = 0; i < 4; ++i) {
        if (!ExtractField(text, i, fields[i])) {
            answer.kind = UpdateAnswerKind::Malformed;
            return answer;
        }
        answer.fields[i] = LeadingNumber(fields[i]);
    }
    answer.location = fields[1];
    answer.stem = fields[2];
    answer.version = MakeVersionWords(static_cast<unsigned long>(answer.fields[0]),
                                      static_cast<unsigned long>(answer.fields[1]),
                                      static_cast<unsigned long>(answer.fields[2]),
                                      static_cast<unsigned long>(answer.fields[3]));
    // Equal or older gives NotNewer, and installerUrl and fileName stay empty.
    if (!IsNewerVersion(answer.version, MakeVersionWords(running))) {
        answer.kind = UpdateAnswerKind::NotNewer;
        return answer;
    }
    answer.kind = UpdateAnswerKind::Newer;
    answer.installerUrl = InstallerAddress(updateFileUrl, answer.location);
    answer.fileName = InstallerFileName(answer.stem, answer.fields);
    return answer;
}

bool ShouldLogUpdateAnswer(std::size_t size)
{
    // A body of exactly kUpdateReadLimit bytes may have been cut off and is not logged; the empty
    // body is.
    return size < kUpdateReadLimit;
}

std::string GetUpdateLogPath()
{
    const std::string folder = GetXdgFolder("XDG_STATE_HOME", ".local/state");
    // An empty folder gives an empty path, which AppendUpdateLog treats as no log at all.
    return folder.empty() ? folder : AddTrailingBackslash(folder) + "orvanta/" + kUpdateLogName;
}

bool AppendUpdateLog(std::string_view bytes, const std::string& where)
{
    const std::string path = where.empty() ? GetUpdateLogPath() : where;
    // The state folder is the user's own: folders made for it are private.
    if (path.empty() || !EnsureFolder(GetDirectoryPart(path), 0700))
        return false;
    FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr)
        return false;
    // One write, so that two checks running at once do not interleave.
    std::string line(bytes);
    line += '\n';
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose runs even after a short write; true needs both the full write and a clean close.
    return std::fclose(f) == 0 && ok;
}

std::string RedactUrl(const std::string& url)
{
    // The authority starts after "://" (or at 0 without a scheme) and ends at the first '/', '?'
    // or '#'.
    std::size_t scheme = url.find("://");
    std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos)
        end = url.size();
    // The host follows the last '@' of the authority; a password may hold '@'
    // only escaped, but take the last one all the same.
    std::size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    // With no '@' inside the authority the address is returned unchanged.
    if (at == std::string::npos || at < start)
        return url;
    return url.substr(0, start) + url.substr(at + 1);
}
