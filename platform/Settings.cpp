/*
 * Keeps program settings in INI-style text files in place of the registry. CSettingsFile parses
 * and writes one file of [key] sections holding name=value lines, with keys and names compared
 * without ASCII case. CRegSettings reads a user file over a read-only system file. Its writes
 * change its in-memory copy of the user file at once and are also queued; on Flush or destruction
 * it re-reads the user file, lays the queue over it and saves. Objects with queued changes are
 * listed under one write mutex, and each new CRegSettings flushes that list before it loads, so it
 * sees what others wrote.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <strings.h>

#include "platform/Numbers.h"
#include "platform/Paths.h"

const char* const kProgramKey = "Software\\TALMEK\\Orvanta 3.0";
const char* const kAppTitle = "Orvantis 3.0";

// ------------------------------------------------------------ locations

namespace {
std::mutex g_locMutex;
// Until SetSettingsLocations runs, each call computes the defaults afresh; once set, the stored
// pair is used from then on.
bool g_locSet = false;
SettingsLocations g_locations;

SettingsLocations DefaultLocations()
{
    SettingsLocations loc;
    const std::string base = GetXdgFolder("XDG_CONFIG_HOME", ".config");
    // When no base folder is found, the user file name stays empty. Load then gives an empty file,
    // and Record refuses every write.
    if (!base.empty())
        loc.userFile = base + "/orvanta/settings.ini";
    loc.systemFile = "/etc/orvanta/settings.ini";
    return loc;
}

// Keeps each value on one line for Save: a backslash is doubled, and CR and LF become backslash-r
// and backslash-n, so Unescape gives back the original.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// Reverses Escape: a backslash takes the next character, turning n and r into LF and CR and
// anything else into itself, so a doubled backslash reads as one. A backslash as the last
// character is kept as it is.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

SettingsLocations GetSettingsLocations()
{
    std::lock_guard<std::mutex> lock(g_locMutex);
    return g_locSet ? g_locations : DefaultLocations();
}

void SetSettingsLocations(const SettingsLocations& locations)
{
    std::lock_guard<std::mutex> lock(g_locMutex);
    g_locations = locations;
    g_locSet = true;
}

// ------------------------------------------------------------ one file

bool CSettingsFile::NoCase::operator()(const std::string& a, const std::string& b) const
{
    // strcasecmp makes lookups ignore ASCII case, so [SETTINGS] and [Settings] are one section,
    // and a later line overwrites the earlier value.
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool CSettingsFile::Load(const std::string& path)
{
    // Cleared first so that a missing or unreadable file never leaves values from an earlier Load.
    m_keys.clear();
    if (path.empty() || !FileExists(path))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line, key;
    // Both line ends work, because getline splits at LF and a trailing CR is dropped. The last
    // [section] header seen applies to the lines below it; a header "[]" gives an empty key, whose
    // lines are skipped like those before any header.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            key = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || key.empty())
            continue; // not ours to judge: skip what we do not understand
        // The name ends at the first '=', so "a=b=c" stores "b=c" under the name a; a repeated
        // name keeps its last value.
        m_keys[key][Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    // Reaching the end sets only eofbit and failbit, so a normal end returns true; only a read
    // error gives false.
    return !in.bad();
}

bool CSettingsFile::Save(const std::string& path) const
{
    if (path.empty())
        return false;
    // Settings are the user's own: folders made for them are private.
    const std::string folder = GetDirectoryPart(path);
    if (!folder.empty() && !EnsureFolder(folder, 0700))
        return false;
    std::ostringstream out;
    out << "# Orvanta settings\n";
    for (const auto& [key, values] : m_keys) {
        // Sections emptied by Remove are left out, so deleting a section's last value drops its
        // header too.
        if (values.empty())
            continue;
        out << '[' << key << "]\n";
        for (const auto& [name, value] : values)
            out << Escape(name) << '=' << Escape(value) << '\n';
    }
    // Settings are UTF-8 text with LF ends: write the bytes as they are.
    std::string tmp = path + ".tmp";
    {
        // The text goes to path.tmp and replaces the file only by rename, so a failed write leaves
        // the old settings whole. On any failure the temporary is removed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << out.str();
        f.flush();
        if (!f) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool CSettingsFile::Get(const std::string& key, const std::string& name, std::string& value) const
{
    auto k = m_keys.find(key);
    if (k == m_keys.end())
        return false;
    auto v = k->second.find(name);
    if (v == k->second.end())
        return false;
    value = v->second;
    return true;
}

void CSettingsFile::Set(const std::string& key, const std::string& name, const std::string& value)
{
    m_keys[key][name] = value;
}

bool CSettingsFile::Remove(const std::string& key, const std::string& name)
{
    auto k = m_keys.find(key);
    // False when the section or the name is absent. An emptied section stays in the map, and Save
    // skips it.
    return k != m_keys.end() && k->second.erase(name) > 0;
}

bool CSettingsFile::RemoveKey(const std::string& key)
{
    return m_keys.erase(key) > 0;
}

// ------------------------------------------------------------ fonts

std::string FormatLogFont(const LogFont& f)
{
    return FormatC("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", f.lfHeight, f.lfWidth,
                   f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic, f.lfUnderline,
                   f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                   f.lfQuality, f.lfPitchAndFamily) +
           f.lfFaceName;
}

bool ParseLogFont(const std::string& text, LogFont& font)
{
    LogFont f;
    int* fields[] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation,
                     &f.lfWeight, &f.lfItalic, &f.lfUnderline, &f.lfStrikeOut,
                     &f.lfCharSet, &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,
                     &f.lfPitchAndFamily};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int* field : fields) {
        // Each of the 13 numbers must be followed by a comma, which is stepped over; everything
        // after the 13th comma is the face name, commas included. In this layout the default font
        // reads -13,0,0,0,400,0,0,0,0,3,2,1,34,Arial.
        if (!ParseInt(p, end, *field) || p == end || *p != ',')
            return false;
        ++p;
    }
    f.lfFaceName.assign(p, end);
    // A LOGFONT face name holds at most 31 characters.
    if (f.lfFaceName.empty() || f.lfFaceName.size() > 31)
        return false;
    // Parsed into a local first, so on any failure the caller's font is left unchanged.
    font = f;
    return true;
}

LogFont DefaultSheetFont()
{
    LogFont f;
    f.lfHeight = -13;
    f.lfWeight = 400;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 1;
    f.lfPitchAndFamily = 0x22;
    f.lfFaceName = "Arial";
    return f;
}

// ------------------------------------------------------------ settings object

namespace {
// Settings objects with changes not written yet; they and their pending
// changes are guarded by the write lock.
std::mutex g_writeMutex;
// Holds at most one entry per object: Record adds it with the first queued change, and FlushLocked
// takes it out.
std::vector<CRegSettings*> g_pendingObjects;
} // namespace

CRegSettings::CRegSettings(const std::string& key, int /*view*/) : m_strKey(key)
{
    {
        // What other objects changed is written before this one reads.
        std::lock_guard<std::mutex> lock(g_writeMutex);
        // Copied because FlushLocked erases each object from g_pendingObjects while the loop runs.
        // The lock stays held, so no object can queue a change or flush itself midway.
        const std::vector<CRegSettings*> pending = g_pendingObjects;
        for (CRegSettings* other : pending)
            other->FlushLocked();
    }
    SettingsLocations loc = GetSettingsLocations();
    m_strUserFile = loc.userFile;
    // The system file counts only when it is named, exists and loads; otherwise reads use the user
    // file alone.
    m_bMachineOpen = !loc.systemFile.empty() && FileExists(loc.systemFile) &&
                     m_keyMachine.Load(loc.systemFile);
    // An unreadable user file is read as empty, and later writes still go to its path.
    if (!m_keyUser.Load(loc.userFile))
        m_keyUser = CSettingsFile();
}

// Flush also takes this object out of g_pendingObjects, so a later constructor never flushes
// through a pointer to a destroyed object.
CRegSettings::~CRegSettings()
{
    // A failed write cannot be reported from here; FlushLocked forgets this
    // object either way.
    Flush();
}

std::string CRegSettings::SubKey(const std::string& subkey) const
{
    // Subkeys join with a backslash, as registry paths do: "Idioma" under key K gives K\Idioma,
    // and an empty subkey means the key itself.
    return subkey.empty() ? m_strKey : m_strKey + "\\" + subkey;
}

bool CRegSettings::ReadString(const std::string& subkey, const std::string& name,
                              std::string& value) const
{
    // A user value, even an empty one, hides the system value. Because Record edits m_keyUser at
    // once, this object reads its own unsaved writes, and a value deleted for the user lets the
    // system value show again.
    if (m_keyUser.Get(SubKey(subkey), name, value))
        return true;
    return m_bMachineOpen && m_keyMachine.Get(SubKey(subkey), name, value);
}

bool CRegSettings::Record(Change change)
{
    // Without a user file nothing is changed or queued.
    if (m_strUserFile.empty())
        return false;
    if (change.value)
        m_keyUser.Set(change.key, change.name, *change.value);
    else
        m_keyUser.Remove(change.key, change.name);
    std::lock_guard<std::mutex> lock(g_writeMutex);
    // An empty queue means this object is not listed yet, so it is added only once.
    if (m_pending.empty())
        g_pendingObjects.push_back(this);
    m_pending.push_back(std::move(change));
    return true;
}

bool CRegSettings::WriteString(const std::string& subkey, const std::string& name,
                               const std::string& value)
{
    return Record({SubKey(subkey), name, value});
}

bool CRegSettings::DeleteValue(const std::string& subkey, const std::string& name)
{
    return Record({SubKey(subkey), name, std::nullopt});
}

bool CRegSettings::Flush()
{
    std::lock_guard<std::mutex> lock(g_writeMutex);
    return FlushLocked();
}

bool CRegSettings::FlushLocked()
{
    if (m_pending.empty())
        return true;
    // Re-read first: another settings object, or another copy of the
    // program, may have written meanwhile. Only what this object changed
    // is put over it.
    CSettingsFile before;
    bool ok = before.Load(m_strUserFile);
    if (ok) {
        CSettingsFile after = before;
        // Changes are replayed in the order they were made, so writing a value and then deleting
        // it leaves it deleted.
        for (const Change& c : m_pending) {
            if (c.value)
                after.Set(c.key, c.name, *c.value);
            else
                after.Remove(c.key, c.name);
        }
        // Equal maps mean nothing would change, as when the value written is the one already
        // stored; then no file is written and the result is true.
        ok = after == before || after.Save(m_strUserFile);
    }
    // A failed write is not retried; Flush tells its caller.
    m_pending.clear();
    g_pendingObjects.erase(std::remove(g_pendingObjects.begin(), g_pendingObjects.end(), this),
                           g_pendingObjects.end());
    return ok;
}

namespace {
bool IsLanguageCode(const std::string& code)
{
    // Exactly three ASCII letters: "ESN" passes, while "es" and "../" do not.
    if (code.size() != 3)
        return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}
} // namespace

std::string CRegSettings::ReadLanguage() const
{
    // The code becomes part of a file name: anything but three letters is
    // treated as if nothing were stored.
    std::string code;
    if (m_keyUser.Get(SubKey("Idioma"), "Libreria", code) && IsLanguageCode(code))
        return code;
    // An invalid user value does not win: the system value is tried next, then the built-in
    // default.
    if (m_bMachineOpen && m_keyMachine.Get(SubKey("Idioma"), "Libreria", code) &&
        IsLanguageCode(code))
        return code;
    return "ESN";
}

bool CRegSettings::WriteLanguage(const std::string& code)
{
    if (!IsLanguageCode(code))
        return false;
    // Flush runs only when the write was recorded, and it also saves this object's other queued
    // changes.
    return WriteString("Idioma", "Libreria", code) && Flush();
}

bool CRegSettings::ReadDialogFont(LogFont* font) const
{
    std::string text;
    LogFont f;
    // An unparseable user font falls back to the system font; when false is returned, *font is
    // left as it was.
    if (m_keyUser.Get(SubKey("Settings"), "Fuente", text) && ParseLogFont(text, f)) {
        *font = f;
        return true;
    }
    if (m_bMachineOpen && m_keyMachine.Get(SubKey("Settings"), "Fuente", text) &&
        ParseLogFont(text, f)) {
        *font = f;
        return true;
    }
    return false;
}

std::string GetAppRegistryKey()
{
    return std::string(kProgramKey) + "\\" + kAppTitle;
}

void GetDialogFont(LogFont* font)
{
    // Constructing the object first flushes what other settings objects have queued, so a font
    // just written elsewhere is seen.
    CRegSettings settings(GetAppRegistryKey());
    if (!settings.ReadDialogFont(font))
        *font = DefaultSheetFont();
}
