#include "tests/core/TestUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "orvanta-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path = made ? made : "";
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!path.empty()) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
}

std::vector<std::string> TempDir::List() const
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string FixturePath(const std::string& name)
{
    return std::string(ORVANTA_FIXTURES_DIR) + "/" + name;
}

std::string SharedPath(const std::string& relative)
{
    const char* env = std::getenv("ORVANTA_SHARED_DIR");
    std::string base = env && *env ? env : ORVANTA_SHARED_DIR;
    std::error_code ec;
    if (!fs::is_directory(base, ec))
        return {};
    return base + "/" + relative;
}
