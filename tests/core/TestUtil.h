#pragma once
// Helpers shared by the core tests: a temporary folder that removes itself,
// settings files of the test's own, whole-file reads and writes, and the
// locations of fixtures and corpus.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/StringTable.h"

struct TempDir
{
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> List() const;   // names in the folder, sorted

    std::string path;
};

// While it lives, the settings are read from and written to files of a
// folder of its own (user and system file), not the user's.
struct ScopedSettingsFiles
{
    ScopedSettingsFiles() { SetSettingsLocations({dir.Path("settings.ini"), dir.Path("system.ini")}); }
    ~ScopedSettingsFiles() { SetSettingsLocations(saved); }
    ScopedSettingsFiles(const ScopedSettingsFiles&) = delete;
    ScopedSettingsFiles& operator=(const ScopedSettingsFiles&) = delete;

    TempDir dir;
    SettingsLocations saved = GetSettingsLocations();
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// tests/fixtures/<name>
std::string FixturePath(const std::string& name);
// ../shared/<relative>, or empty when the shared folder is absent.
std::string SharedPath(const std::string& relative);
// Every EULUMDAT and IES file of ../shared/corpus, sorted; none when the
// corpus is absent.
std::vector<std::string> CorpusPhotometryFiles();

// The string table of the language pack `code` ("ENG", "ESN") as its
// sources in lang/ hold it: strings.txt and every piece of strings/.
std::shared_ptr<CMapStringTable> PackSourceStrings(const std::string& code);

// A container of the numeric family holding the given values.
template <class V>
V MakeVector(std::initializer_list<double> values)
{
    V v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v.Element(i++) = x;
    return v;
}
