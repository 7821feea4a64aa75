#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Encoding.h"

std::string AddTrailingBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == kPathSeparator)
        return path;
    return path + kPathSeparator;
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : AddTrailingBackslash(folder) + name;
}

std::string GetXdgFolder(const char* variable, const char* underHome)
{
    const char* own = std::getenv(variable);
    if (own != nullptr && own[0] == kPathSeparator)
        return own;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != kPathSeparator)
        return std::string();
    return AddTrailingBackslash(home) + underHome;
}

std::string GetDirectoryPart(const std::string& path)
{
    std::size_t pos = path.rfind(kPathSeparator);
    return pos == std::string::npos ? std::string(".") : path.substr(0, pos);
}

std::string GetFileNamePart(const std::string& path)
{
    std::size_t pos = path.rfind(kPathSeparator);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

namespace {

// A path as a list of files shows it, in its parts between the separators
// (the first empty for an absolute path), with the parts it shows.
struct ShownPath
{
    std::vector<std::string> parts;
    std::vector<bool> kept;

    // "..." stands for every run of parts left out.
    std::string Text() const
    {
        std::string text = parts[0];
        bool gap = false;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (!kept[i]) {
                gap = true;
                continue;
            }
            if (gap)
                text += std::string(1, kPathSeparator) + "...";
            text += kPathSeparator + parts[i];
            gap = false;
        }
        return text;
    }
    void KeepAll() { kept.assign(parts.size(), true); }
};

// `path` with the home folder as "~", its first folder and its name shown,
// and as many of the folders before the name as fit in `most` characters.
ShownPath Shown(const std::string& path, const std::string& home, std::size_t most)
{
    std::string text = path;
    const std::string homeFolder = home.size() > 1 && home.back() == kPathSeparator
                                       ? home.substr(0, home.size() - 1)
                                       : home;
    if (homeFolder.size() > 1 && text.compare(0, homeFolder.size(), homeFolder) == 0 &&
        (text.size() == homeFolder.size() || text[homeFolder.size()] == kPathSeparator))
        text = "~" + text.substr(homeFolder.size());
    ShownPath shown;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(kPathSeparator, start);
        shown.parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    shown.KeepAll();
    if (CountCharacters(text) <= most)
        return shown;
    // The first folder ("/work", "~") and the name stay; the folders
    // between them go, then come back from the name's side while they fit.
    const std::size_t first = text[0] == kPathSeparator ? 2 : 1;
    const std::size_t name = shown.parts.size() - 1;
    for (std::size_t i = first; i < name; ++i)
        shown.kept[i] = false;
    for (std::size_t i = name; i-- > first;) {
        shown.kept[i] = true;
        if (CountCharacters(shown.Text()) > most) {
            shown.kept[i] = false;
            break;
        }
    }
    return shown;
}

bool Whole(const ShownPath& shown)
{
    return std::all_of(shown.kept.begin(), shown.kept.end(), [](bool kept) { return kept; });
}

// Makes `a` and `b`, which read the same, differ: each shows the folder
// nearest its name in which the two paths differ, or, when that shows
// already, all of itself. False when neither changes.
bool KeepWhatTellsApart(ShownPath& a, ShownPath& b)
{
    for (std::size_t back = 1; back < a.parts.size() && back < b.parts.size(); ++back) {
        const std::size_t i = a.parts.size() - 1 - back, j = b.parts.size() - 1 - back;
        if (a.parts[i] == b.parts[j])
            continue;
        if (a.kept[i] && b.kept[j])
            break;
        a.kept[i] = b.kept[j] = true;
        return true;
    }
    const bool changed = !Whole(a) || !Whole(b);
    a.KeepAll();
    b.KeepAll();
    return changed;
}

} // namespace

std::string ShortenedPath(const std::string& path, const std::string& home, std::size_t most)
{
    return Shown(path, home, most).Text();
}

std::vector<std::string> ShortenedPaths(const std::vector<std::string>& paths, const std::string& home,
                                        std::size_t most)
{
    std::vector<ShownPath> shown;
    for (const std::string& path : paths)
        shown.push_back(Shown(path, home, most));
    // Until no two different paths read the same: each round shows more of
    // them, and a path shown whole reads as no other.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (paths[i] != paths[j] && shown[i].Text() == shown[j].Text())
                    changed |= KeepWhatTellsApart(shown[i], shown[j]);
    }
    std::vector<std::string> texts;
    for (const ShownPath& s : shown)
        texts.push_back(s.Text());
    return texts;
}

std::string PathInMessage(const std::string& path)
{
    const std::string folders = ShortenedPath(path, std::string(), kMessagePathChars);
    return MiddleShortened(folders, kMessagePathChars);
}

std::string GetExtensionPart(const std::string& name)
{
    std::size_t pos = name.rfind('.');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool EnsureFolder(const std::string& folder, unsigned mode)
{
    if (folder.empty())
        return false;
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::string parent = GetDirectoryPart(folder);
    if (!parent.empty() && parent != "." && parent != folder && !EnsureFolder(parent, mode))
        return false;
    if (mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return false;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string GetProgramFolder()
{
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return ".";
    return GetDirectoryPart(std::string(buf.data(), static_cast<std::size_t>(n)));
}
