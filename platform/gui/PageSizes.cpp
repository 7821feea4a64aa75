#include "platform/gui/PageSizes.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>

#include <wx/font.h>
#include <wx/settings.h>
#include <wx/stdpaths.h>

#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"

namespace {

const char* const kSubKey = "Window Sizes";

// One size per pack, so that switching languages back and forth measures
// each once.
std::string ValueName()
{
    return "Photometry " + std::filesystem::u8path(CLanguagePack::InstalledPath()).filename().u8string();
}

// A file as its size and time of change: a file rebuilt or replaced under
// the same name tells itself apart.
std::string FileStamp(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path p = std::filesystem::u8path(path);
    const auto size = std::filesystem::file_size(p, error);
    if (error)
        return path + " ?";
    const auto time = std::filesystem::last_write_time(p, error);
    if (error)
        return path + " ?";
    return path + " " + std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

// The name of the toolkit's theme, whose spacing the controls take. GTK is
// looked up at run time: the program links only what wxWidgets links.
std::string ThemeName()
{
    using GetDefault = void* (*)();
    using Get = void (*)(void*, const char*, ...);
    using Free = void (*)(void*);
    auto getDefault = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "g_object_get"));
    auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!getDefault || !get || !release)
        return std::string();
    void* settings = getDefault();
    if (!settings)
        return std::string();
    char* name = nullptr;
    get(settings, "gtk-theme-name", &name, nullptr);
    std::string theme = name ? name : "";
    release(name);
    return theme;
}

} // namespace

std::string PageSizeSetup(double scale)
{
    const std::string scaleText = std::to_string(std::lround(scale * 1000));
    return std::string(GetVersionBlock()) + "|" + FileStamp(FromWx(wxStandardPaths::Get().GetExecutablePath())) +
           "|" + FileStamp(CLanguagePack::InstalledPath()) + "|" + ThemeName() + "|" +
           FromWx(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetNativeFontInfoDesc()) + "|" + scaleText;
}

bool ReadPageSize(const std::string& setup, wxSize& size)
{
    std::string stored;
    if (!CRegSettings(kProgramKey).ReadString(kSubKey, ValueName(), stored))
        return false;
    // "width height setup"
    int width = 0, height = 0, used = 0;
    if (std::sscanf(stored.c_str(), "%d %d %n", &width, &height, &used) != 2 || used == 0 || width <= 0 ||
        height <= 0 || stored.compare(static_cast<size_t>(used), std::string::npos, setup) != 0)
        return false;
    size = wxSize(width, height);
    return true;
}

void WritePageSize(const std::string& setup, const wxSize& size)
{
    CRegSettings(kProgramKey).WriteString(kSubKey, ValueName(),
                                          std::to_string(size.x) + " " + std::to_string(size.y) + " " + setup);
}
