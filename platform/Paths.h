#pragma once
// Path helpers. '/' is the separator on this system; the names keep the
// program's own ("AddTrailingBackslash" adds the separator).

#include <cstddef>
#include <string>
#include <vector>

constexpr char kPathSeparator = '/';

// The path with one separator appended unless it already ends in one; an
// empty path gives the separator alone.
std::string AddTrailingBackslash(const std::string& path);
// `name` in `folder`, joined by AddTrailingBackslash; an empty folder is the
// current one, which gives the name alone.
std::string PathInFolder(const std::string& folder, const std::string& name);
// The text before the last separator; "." when there is none.
std::string GetDirectoryPart(const std::string& path);
// The text after the last separator; the whole path when there is none.
std::string GetFileNamePart(const std::string& path);
// The text after the last '.'; the whole name when there is none.
std::string GetExtensionPart(const std::string& name);
// A path as a list of files shows it: the home folder `home` as "~", and
// a path longer than `most` characters shortened by leaving out the folders
// after the first one, from the left, in place of which "..." stands
// ("~/.../photometries/road.ldt"). The file's name is never shortened.
std::string ShortenedPath(const std::string& path, const std::string& home, std::size_t most);
// Each path as ShortenedPath shows it, but no two different paths alike:
// where two would read the same, each shows the folder nearest its name in
// which they differ ("~/.../Madrid/Calle Mayor/a.ldt" and
// "~/.../Sevilla/Calle Mayor/a.ldt"), however long that makes them.
std::vector<std::string> ShortenedPaths(const std::vector<std::string>& paths, const std::string& home,
                                        std::size_t most);
// A path as a message names it: one longer than kMessagePathChars
// characters leaves out its middle folders as ShortenedPath does, then the
// middle of whatever is still too long (a name or a folder of hundreds of
// characters), so that a message box always fits on the screen.
constexpr std::size_t kMessagePathChars = 100;
std::string PathInMessage(const std::string& path);
// True when the file system reports the path (a file or a folder).
bool FileExists(const std::string& path);
// Creates the folder and its parents as needed, new ones with `mode`; true
// when it is a folder.
bool EnsureFolder(const std::string& folder, unsigned mode = 0755);

// A base folder of the XDG conventions: $`variable` when it is an absolute
// path, else `underHome` below $HOME when that is one; empty when neither
// is known (a relative path would name a folder below wherever the program
// was started).
std::string GetXdgFolder(const char* variable, const char* underHome);

// The folder the running program lies in, with no trailing separator.
std::string GetProgramFolder();
