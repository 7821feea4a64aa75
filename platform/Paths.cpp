#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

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

std::string ShortenedPath(const std::string& path, const std::string& home, std::size_t most)
{
    std::string shown = path;
    const std::string homeFolder = home.size() > 1 && home.back() == kPathSeparator
                                       ? home.substr(0, home.size() - 1)
                                       : home;
    if (homeFolder.size() > 1 && shown.compare(0, homeFolder.size(), homeFolder) == 0 &&
        (shown.size() == homeFolder.size() || shown[homeFolder.size()] == kPathSeparator))
        shown = "~" + shown.substr(homeFolder.size());
    if (CountCharacters(shown) <= most)
        return shown;
    // The first folder stays ("/work", "~"), then "...", then as many of the
    // last folders as fit, then the name.
    const std::size_t firstEnd = shown.find(kPathSeparator, shown[0] == kPathSeparator ? 1 : 0);
    const std::size_t nameStart = shown.rfind(kPathSeparator);
    if (firstEnd == std::string::npos || firstEnd >= nameStart)
        return shown;
    const std::string first = shown.substr(0, firstEnd + 1) + "...";
    std::string tail = shown.substr(nameStart);
    std::size_t cut = nameStart;
    while (cut > firstEnd) {
        const std::size_t previous = shown.rfind(kPathSeparator, cut - 1);
        if (previous == std::string::npos || previous <= firstEnd)
            break;
        const std::string longer = shown.substr(previous);
        if (CountCharacters(first + longer) > most)
            break;
        tail = longer;
        cut = previous;
    }
    return first + tail;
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
