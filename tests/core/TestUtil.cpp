/*
 * Implements the test helpers: a temporary folder made by mkdtemp and removed with its whole
 * contents, whole-file reads and writes in binary mode, a language pack's string table built from
 * its source files, and the paths of fixtures, the shared folder and its corpus. ORVANTA_LANG_DIR,
 * ORVANTA_FIXTURES_DIR and ORVANTA_SHARED_DIR are macros supplied from outside this file.
 */
#include "tests/core/TestUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "orvanta-test-XXXXXX").string();
    // mkdtemp fills in the X's inside the buffer itself. On failure the path stays empty and the
    // destructor removes nothing.
    char* made = mkdtemp(pattern.data());
    path = made ? made : "";
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!path.empty()) {
        // Owner permissions are added first so that a folder a test made unreadable can still be
        // emptied. Errors go into ec, so the destructor never throws.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
}

std::vector<std::string> TempDir::List() const
{
    std::vector<std::string> names;
    // The names are sorted because directory order is unspecified.
    for (const auto& e : fs::directory_iterator(path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened yields an empty string.
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // trunc keeps no tail of a longer old content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::shared_ptr<CMapStringTable> PackSourceStrings(const std::string& code)
{
    const fs::path pack = fs::path(ORVANTA_LANG_DIR) / code / "pack";
    // strings.txt is parsed first, then the pieces of strings/ in sorted path order, all into one
    // table, so the parse order is fixed.
    std::vector<fs::path> files{pack / "strings.txt"};
    std::vector<fs::path> pieces;
    for (const auto& e : fs::directory_iterator(pack / "strings"))
        pieces.push_back(e.path());
    std::sort(pieces.begin(), pieces.end());
    files.insert(files.end(), pieces.begin(), pieces.end());
    auto table = std::make_shared<CMapStringTable>();
    for (const fs::path& file : files) {
        std::string error;
        // A file that does not parse throws with its path and the parser's message.
        if (!table->Parse(ReadFileBytes(file.string()), &error))
            throw std::runtime_error(file.string() + ": " + error);
    }
    return table;
}

std::string FixturePath(const std::string& name)
{
    return std::string(ORVANTA_FIXTURES_DIR) + "/" + name;
}

std::string SharedPath(const std::string& relative)
{
    const char* env = std::getenv("ORVANTA_SHARED_DIR");
    // A set, non-empty ORVANTA_SHARED_DIR overrides the compiled-in folder. When the chosen folder
    // does not exist, the result is empty.
    std::string base = env && *env ? env : ORVANTA_SHARED_DIR;
    std::error_code ec;
    if (!fs::is_directory(base, ec))
        return {};
    return base + "/" + relative;
}

std::vector<std::string> CorpusPhotometryFiles()
{
    std::vector<std::string> files;
    const std::string root = SharedPath("corpus");
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        // The extension is lowercased so that files such as .LDT or .Ies are found too.
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (entry.is_regular_file() && (ext == ".ldt" || ext == ".ies"))
            files.push_back(entry.path().string());
    }
    // Sorted so that the corpus is always walked in the same order.
    std::sort(files.begin(), files.end());
    return files;
}
