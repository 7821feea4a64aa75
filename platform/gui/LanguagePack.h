#pragma once
// Language packs: one zip archive per language beside the program, named
// "Orvanta" + three-letter code + ".lng". A pack is data only: a manifest
// with the language's name, the numbered string table, the dialog layouts,
// menus and toolbars as XRC whose object names are the resource numbers, and
// the images those refer to.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/StringTable.h"

class wxWindow;
class wxXmlDocument;

class CLanguagePack
{
public:
    CLanguagePack();
    ~CLanguagePack();
    CLanguagePack(CLanguagePack&&) noexcept;
    CLanguagePack& operator=(CLanguagePack&&) noexcept;

    static constexpr const char* kExtension = ".lng";
    static constexpr const char* kManifest = "manifest.txt";
    static constexpr const char* kStrings = "strings.txt";
    static constexpr const char* kResources = "resources.xrc";

    // "Orvanta" + code + ".lng".
    static std::string FileName(const std::string& code);
    // The file names of the packs in `folder` ("Orvanta", three characters,
    // ".lng" in any case), sorted.
    static std::vector<std::string> FindPackFiles(const std::string& folder);
    // The codes of the packs in `folder`, sorted.
    static std::vector<std::string> FindPacks(const std::string& folder);
    // The language name in the manifest of the pack at `path`, without
    // checking the rest of the pack; false when there is none.
    static bool ReadLanguageName(const std::string& path, std::string& name);
    // Makes the file systems and image formats the packs need available;
    // called once before any pack is opened.
    static void InitHandlers();

    // Reads and checks a pack without making it current: the archive must
    // hold a manifest with a name, a string table that parses and holds every
    // string the program asks for, and resources that name every layout,
    // menu, toolbar and image the program asks for. False with the reason,
    // the pack then as it was. The archive is read in one pass.
    bool Open(const std::string& path, std::string* error);
    // Makes the pack's resources and strings those in use, in place of the
    // previous pack's; the resources Open read go to the toolkit as they are.
    // With `dialogsWhenFirstNeeded`, the dialogs' layouts are read only when
    // ProvideDialogs is first called (which is what start-up wants: no
    // dialog is needed to start).
    void Install(bool dialogsWhenFirstNeeded = false);
    // Gives the toolkit the dialogs' layouts of the pack installed, when it
    // does not have them yet. Called before a dialog is built from them.
    static void ProvideDialogs();
    // The path of the pack installed last; empty before any.
    static const std::string& InstalledPath();
    // The URL the installed pack's resources were given to the toolkit
    // under; the files they name are found relative to it. Empty before any.
    static const std::string& InstalledResourcesUrl();

    const std::string& Path() const { return m_strPath; }
    const std::string& Code() const { return m_strCode; }
    const std::string& Name() const { return m_strName; }
    std::shared_ptr<const CMapStringTable> Strings() const { return m_pStrings; }
    // The URL of the pack's XRC document inside the archive.
    std::string ResourceUrl() const;

private:
    std::string m_strPath;
    std::string m_strCode;
    std::string m_strName;
    std::shared_ptr<const CMapStringTable> m_pStrings;
    // What Open read for Install: the resources, until Install takes them,
    // and the other members (the images) by name.
    std::unique_ptr<wxXmlDocument> m_pResources;
    std::map<std::string, std::string> m_images;
    // The dialogs' layouts as text, read apart from the rest (Install).
    std::string m_strDialogs;
};

// True when `format` is a printf format that takes exactly `count` int
// arguments and nothing else: conversions d, i, o, u, x and X with flags and
// at most two digits of width and precision, "%%" for a percent sign; no
// length modifiers, no '*', no positions. `why` says what is wrong.
bool IsIntegerFormat(const std::string& format, int count, std::string* why);

// Loads the pack of `code` from `folder`; when it is missing or damaged,
// the first sound pack there instead, with `notice` saying so. False when
// the folder holds no sound pack at all (`notice` then says that).
bool LoadLanguagePack(const std::string& folder, const std::string& code, CLanguagePack& pack,
                      std::string& notice);

// Puts `control` where the layout of `parent` keeps the place of control
// `id` (the toolkit's AttachUnknownControl) and shows it there at once. GTK
// would show a control moved between windows only at the next idle time,
// so that the window around it, drawn before, would be complete only a
// frame later. False when the layout keeps no such place.
bool AttachPackControl(int id, wxWindow* control, wxWindow* parent);
