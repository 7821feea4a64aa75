#pragma once
// Version numbers of program files.
//
// Our executables carry a version block: the marker "OrvantaFileVersion="
// followed by the four numbers as text. GetFileVersion finds it in any file
// and reads it as that file's version information; the running program
// knows its own version without reading any file (GetModuleVersion).

#include <cstdint>
#include <string>

struct FileVersion
{
    std::uint16_t major = 0, minor = 0, build = 0, revision = 0;
};

// Four unsigned numbers separated by one character each ("3.0.2.17",
// "3, 0, 2, 17"), blanks allowed before each number; every number is kept
// as a 16-bit value. False unless all four are there.
bool ParseVersionString(const std::string& text, FileVersion& version);

bool GetFileVersion(const std::string& path, FileVersion& version);
// "%u.%u.%u.%u" of the four numbers; `text` is untouched on failure.
bool GetFileVersionString(const std::string& path, std::string& text);

// The version of the running program: the numbers compiled into it. They
// are known without reading the executable, which may have been replaced
// on disk by an update while this copy runs.
bool GetModuleVersion(FileVersion& version);
// The version block as compiled into this program.
const char* GetVersionBlock();
