#pragma once
// The corpus files the benchmarks measure (../shared/corpus), named in one
// place so that every benchmark of a file reads the same one.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The largest photometry of the corpus (a 1.3 MB IES file) and a typical
// EULUMDAT file, relative to the shared folder.
inline const std::string kLargeIes =
    "/corpus/holg+eulumdat-rs/tests/files/Preliminar Interlab IPT_fotometria 1.ies";
inline const std::string kTypicalLdt =
    "/corpus/ksmet1977+luxpy/luxpy/toolboxes/iolidfiles/data/luxpy_test_lid_file.ldt";

// The corpus's photometric files (IES and EULUMDAT), largest first; empty
// without the corpus. With `oneOfEachSize`, only the first file of each
// size: copies of a file lie in several folders.
inline std::vector<std::string> CorpusFilesBySize(bool oneOfEachSize)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::uintmax_t, std::string>> files;
    const fs::path corpus = fs::path(ORVANTA_SHARED_DIR) / "corpus";
    std::error_code ec;
    if (!fs::is_directory(corpus, ec))
        return {};
    for (auto it = fs::recursive_directory_iterator(corpus, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec || !it->is_regular_file())
            continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".ies" || ext == ".ldt")
            files.emplace_back(it->file_size(), it->path().string());
    }
    std::sort(files.rbegin(), files.rend());
    std::vector<std::string> out;
    std::set<std::uintmax_t> sizes;
    for (const auto& [size, path] : files)
        if (!oneOfEachSize || sizes.insert(size).second)
            out.push_back(path);
    return out;
}

} // namespace bench
