#pragma once
// The update file "orvantav3.upd" and what is made of it: the answer of the
// update server parsed and compared with the running version, the address
// and local name of the new installer, and the "update.log" of answers.
// Everything here is pure but the log, so it is tested without a network.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Version.h"

// One read of the update file takes at most this many bytes.
constexpr std::size_t kUpdateReadLimit = 512;
// The longest answer that is parsed; longer ones count as a failed server.
constexpr std::size_t kUpdateMaxAnswer = 119;
// The log of answers, "update.log", lies in the user's state folder:
// it is kept between runs but is no document of the user's, and no
// folder the program happens to be started in is written to.
extern const char* const kUpdateLogName;   // "update.log"
// $XDG_STATE_HOME/orvanta/update.log when XDG_STATE_HOME is an absolute
// path, else ~/.local/state/orvanta/update.log; empty when neither is known.
std::string GetUpdateLogPath();

// A version as two 32-bit words: high = major:minor, low = build:revision,
// each part cut to its low 16 bits.
struct UpdateVersionWords
{
    std::uint32_t high = 0, low = 0;
};
UpdateVersionWords MakeVersionWords(unsigned long major, unsigned long minor,
                                    unsigned long build, unsigned long revision);
UpdateVersionWords MakeVersionWords(const FileVersion& version);
bool IsNewerVersion(const UpdateVersionWords& candidate, const UpdateVersionWords& running);
// The four 16-bit parts again, for the question to the user.
FileVersion VersionFromWords(const UpdateVersionWords& words);

enum class UpdateAnswerKind
{
    ServerFailed,   // nothing, or 120 bytes and more: ask the next server
    Malformed,      // fewer than four fields: no other server is asked
    NotNewer,
    Newer,
};

struct UpdateAnswer
{
    UpdateAnswerKind kind = UpdateAnswerKind::ServerFailed;
    // The leading decimal digits of fields 0 to 3, full values (they name
    // the local file); the comparison cuts them to 16 bits.
    long fields[4] = {};
    UpdateVersionWords version;
    std::string location;       // field 1 as text
    std::string stem;           // field 2 as text
    std::string installerUrl;   // absolute, or beside the update file
    std::string fileName;       // "%s.%d.%d.%d.%d.exe"
};

// `bytes` as read from the server at `updateFileUrl` (up to the read limit).
// The text is in the Windows ANSI code page (1252); a NUL ends it.
UpdateAnswer ParseUpdateAnswer(std::string_view bytes, const FileVersion& running,
                               const std::string& updateFileUrl);

// The value of the leading decimal digits of `field`, 0 when it has none;
// saturates at 2147483647 like the C library's conversion.
long LeadingNumber(std::string_view field);

// Field `index` of `text` split at '|' (counted from 0); false when the
// text has fewer fields.
bool ExtractField(std::string_view text, int index, std::string& field);

// True when `location` begins with "http" in any case: a full address.
// Anything else names a file beside the update file.
bool IsFullInstallerAddress(const std::string& location);
// `location` when it is a full address, else the update file's folder on
// the same server followed by `location`.
std::string InstallerAddress(const std::string& updateFileUrl, const std::string& location);
std::string InstallerFileName(const std::string& stem, const long fields[4]);

// The stem names a file in the user's Downloads folder: only ASCII letters,
// digits, '.', '_' and '-', not empty, no leading '.' (so neither "." nor
// "..").
bool IsSafeInstallerStem(const std::string& stem);

// Every answer shorter than the read limit is logged, the empty one too.
bool ShouldLogUpdateAnswer(std::size_t size);
// Appends the bytes and a line end, creating the log's folder when needed;
// false when the log cannot be written. An empty `path` means
// GetUpdateLogPath().
bool AppendUpdateLog(std::string_view bytes, const std::string& path = std::string());

// The address without "user:password@", fit to be logged or shown.
std::string RedactUrl(const std::string& url);
