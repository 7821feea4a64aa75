#pragma once
// Settings in place of the registry: a user file that is read and written
// (for HKEY_CURRENT_USER) over a read-only system file (for
// HKEY_LOCAL_MACHINE). Keys keep their registry form ("Software\TALMEK\...")
// as section names; values are text.
//
// Reading never creates a file or a folder; only a write does.
//
// A settings object gathers the changes made through it and writes them to
// the user file at once, in one write, when it goes (or on Flush); a
// change that leaves the file as it was writes nothing. Every settings
// object created later, on any thread, sees them: creating one first writes
// what the others still hold.

#include <map>
#include <optional>
#include <string>
#include <vector>

// Where the two files lie. The defaults follow the XDG conventions; tests
// and the GUI tests point them at folders of their own.
struct SettingsLocations
{
    std::string userFile;     // read and written
    std::string systemFile;   // read only
};
SettingsLocations GetSettingsLocations();
void SetSettingsLocations(const SettingsLocations& locations);

// One settings file, parsed: [key] sections of name=value lines.
class CSettingsFile
{
public:
    // A missing file is an empty one; false only when it exists but
    // cannot be read.
    bool Load(const std::string& path);
    // Writes all or nothing, creating the folder when needed.
    bool Save(const std::string& path) const;

    bool operator==(const CSettingsFile& other) const { return m_keys == other.m_keys; }

    bool Get(const std::string& key, const std::string& name, std::string& value) const;
    void Set(const std::string& key, const std::string& name, const std::string& value);
    bool Remove(const std::string& key, const std::string& name);
    bool RemoveKey(const std::string& key);

private:
    // Registry keys and value names are case-insensitive.
    struct NoCase
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Values = std::map<std::string, std::string, NoCase>;
    std::map<std::string, Values, NoCase> m_keys;
};

// The sheet font: the fields of a Windows LOGFONT, stored as text.
struct LogFont
{
    int lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    int lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    int lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    std::string lfFaceName;
};
// "height,width,escapement,orientation,weight,italic,underline,strikeout,
// charset,outprecision,clipprecision,quality,pitchandfamily,face name";
// the face name comes last so that it may hold commas.
std::string FormatLogFont(const LogFont& font);
bool ParseLogFont(const std::string& text, LogFont& font);
LogFont DefaultSheetFont();

extern const char* const kProgramKey;    // "Software\TALMEK\Orvanta 3.0"
extern const char* const kAppTitle;      // the application name, "Orvantis 3.0"

class CRegSettings
{
public:
    // `view` selected a registry view on Windows; it has no meaning here
    // and is kept for callers.
    explicit CRegSettings(const std::string& key, int view = 0);
    // Writes the changes still pending.
    ~CRegSettings();
    CRegSettings(const CRegSettings&) = delete;
    CRegSettings& operator=(const CRegSettings&) = delete;

    // The language code: the user's value first, then the system's, else
    // "ESN". A value that is not three ASCII letters counts as absent.
    std::string ReadLanguage() const;
    // Stored at once; false when the code is refused or cannot be stored.
    bool WriteLanguage(const std::string& code);
    bool ReadDialogFont(LogFont* font) const;

    // General values below this key: user first, then system (this
    // object's own changes included).
    bool ReadString(const std::string& subkey, const std::string& name, std::string& value) const;
    // Changes kept until the object goes or Flush; false only when there
    // is no user file to keep them in.
    bool WriteString(const std::string& subkey, const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& subkey, const std::string& name);
    // Writes the pending changes to the user file now: true when they are
    // stored (also when they changed nothing and no write was needed).
    bool Flush();

    const std::string& Key() const { return m_strKey; }

private:
    struct Change
    {
        std::string key, name;
        std::optional<std::string> value;   // none: delete the value
    };
    std::string SubKey(const std::string& subkey) const;
    bool Record(Change change);
    bool FlushLocked();

    std::string m_strKey;
    std::string m_strUserFile;
    CSettingsFile m_keyMachine;
    CSettingsFile m_keyUser;
    bool m_bMachineOpen = false;
    std::vector<Change> m_pending;   // guarded by the settings' write lock
};

// The per-application key: the program key, a backslash and the app title.
std::string GetAppRegistryKey();
// The sheet font from "Settings"/"Fuente", else Arial, height -13, normal.
void GetDialogFont(LogFont* font);
