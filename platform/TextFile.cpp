#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/SystemErrors.h"
#include "res/ResourceMessages.h"

// ---------------------------------------------------------------- reading

namespace {

bool Refuse(std::string* pError, std::string why)
{
    if (pError)
        *pError = std::move(why);
    return false;
}

} // namespace

bool CTextReader::SizeAccepted(const std::string& name, std::size_t size, std::string* pError)
{
    if (size <= kMaxFileSize)
        return true;
    return Refuse(pError, ResMessage(res::IDS_FILE_TOO_LARGE, PathInMessage(name),
                                     FormatC("%.0f", size / 1048576.0),
                                     std::to_string(kMaxFileSize / 1048576)));
}

namespace {

// What a path names when it is not a file, in the words of a reason.
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return ResMessage(res::IDS_FILE_KIND_FOLDER);
    if (S_ISFIFO(mode))
        return ResMessage(res::IDS_FILE_KIND_PIPE);
    if (S_ISSOCK(mode))
        return ResMessage(res::IDS_FILE_KIND_SOCKET);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return ResMessage(res::IDS_FILE_KIND_DEVICE);
    return ResMessage(res::IDS_FILE_KIND_OTHER);
}

// Why a file could not be opened or read, naming it and the system's cause.
std::string Cannot(ResText<2> what, const std::string& path, int error)
{
    return ResMessage(what, PathInMessage(path), SystemErrorText(error));
}

// The whole of an open file of `size` bytes into `bytes`; false on a read
// error. `got` is how many there were (fewer when the file shrank meanwhile).
bool ReadAll(int fd, char* bytes, std::size_t size, std::size_t& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        // A regular file reads alike with or without waiting, but a file
        // system that honours the flag for files (some network ones) may
        // say it would wait: it is then read waiting.
        if (n < 0 && errno == EAGAIN && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;   // the file shrank meanwhile: what there is
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// CR LF and a CR alone both end a line and become LF, in place from the
// first CR on (the text only shrinks); returns the text's new end. The same
// pass tells whether every byte is ASCII: a file is gone over once, sixteen
// bytes at a time where the processor allows.
char* FoldLineEnds(char* const begin, char* const end, bool& ascii)
{
    const char* p = begin;
    char* out = begin;
    auto foldCr = [&] {   // p is at a CR
        *out++ = '\n';
        p += p + 1 < end && p[1] == '\n' ? 2 : 1;
    };
    int high = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i any = _mm_setzero_si128();
    while (end - p >= 16) {
        // Two blocks at once while neither holds a CR: lines are long, and
        // the test and the moves of one block are as many as of two.
        if (end - p >= 32) {
            const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            const __m128i crs = _mm_or_si128(_mm_cmpeq_epi8(v0, cr), _mm_cmpeq_epi8(v1, cr));
            if (_mm_movemask_epi8(crs) == 0) {
                any = _mm_or_si128(any, _mm_or_si128(v0, v1));
                if (out != p) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v0);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), v1);
                }
                out += 32;
                p += 32;
                continue;
            }
        }
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        any = _mm_or_si128(any, v);
        const int crs = _mm_movemask_epi8(_mm_cmpeq_epi8(v, cr));
        if (crs == 0) {
            // Behind p everything is read: the store overwrites nothing
            // still to come.
            if (out != p)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
            out += 16;
            p += 16;
            continue;
        }
        // The bytes before the CR: once the text has shrunk by a whole
        // block, the block's store reaches nothing still to come either.
        const int before = __builtin_ctz(static_cast<unsigned>(crs));
        if (p - out >= 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        else
            std::memmove(out, p, static_cast<std::size_t>(before));
        out += before;
        p += before;
        foldCr();
    }
    high = _mm_movemask_epi8(any);
#endif
    while (p < end) {
        high |= static_cast<unsigned char>(*p) & 0x80;
        if (*p == '\r')
            foldCr();
        else
            *out++ = *p++;
    }
    ascii = high == 0;
    return out;
}

} // namespace

bool CTextReader::Open(const std::string& path, std::string* pError)
{
    Close();
    // Opened without waiting: a pipe or a device under a photometric name
    // would otherwise hold the program until something writes to it. Only
    // a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Refuse(pError, Cannot(res::IDS_FILE_CANNOT_OPEN, path, errno));
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Refuse(pError, Cannot(res::IDS_FILE_CANNOT_OPEN, path, error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(pError, ResMessage(res::IDS_FILE_OPEN_NOT_FILE, PathInMessage(path),
                                         KindOf(st.st_mode)));
    }
    if (!SizeAccepted(path, static_cast<std::size_t>(st.st_size), pError)) {
        ::close(fd);
        return false;
    }
    // The buffer is not cleared first: the read fills it.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
    std::size_t got = 0;
    const bool ok = ReadAll(fd, bytes.get(), size, got);
    const int error = errno;
    ::close(fd);
    if (!ok)
        return Refuse(pError, Cannot(res::IDS_FILE_CANNOT_READ, path, error));
    Load(std::move(bytes), got);
    return true;
}

void CTextReader::OpenBytes(std::string_view bytes)
{
    Close();
    std::unique_ptr<char[]> copy(new char[bytes.empty() ? 1 : bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    Load(std::move(copy), bytes.size());
}

void CTextReader::Close()
{
    // The text can be megabytes: give it back now, not when the reader goes.
    m_pBytes.reset();
    m_text = {};
    m_nPos = 0;
    m_nLastRead = 0;
    m_nCountedTo = 0;
    m_nLinesCounted = 0;
    m_bUtf8 = false;
    m_bOpen = false;
}

void CTextReader::Load(std::unique_ptr<char[]> bytes, std::size_t size)
{
    std::string_view text(bytes.get(), size);
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool bom = text.substr(0, 3) == kBom;
    if (bom)
        text.remove_prefix(3);
    // Plain ASCII reads alike either way; only a file with other bytes is
    // looked at closely. A mark in front of text that is not UTF-8 after
    // all: the bytes are read as 1252 rather than tripped over. The UTF-8
    // tests see the folded text: CR and LF are never part of a multi-byte
    // sequence, so folding them changes no verdict.
    char* const data = bytes.get() + (bom ? kBom.size() : 0);
    bool ascii = true;
    char* const end = FoldLineEnds(data, bytes.get() + size, ascii);
    text = std::string_view(data, static_cast<std::size_t>(end - data));
    m_bUtf8 = bom ? ascii || IsValidUtf8(text) : !ascii && LooksLikeUtf8(text);
    m_pBytes = std::move(bytes);
    m_text = text;
    m_nPos = 0;
    m_nLastRead = 0;
    m_nCountedTo = 0;
    m_nLinesCounted = 0;
    m_bOpen = true;
}

bool CTextReader::ReadLineView(std::string_view& line, bool& ended, std::size_t maxChars)
{
    line = {};
    ended = false;
    m_nLastRead = m_nPos;
    if (!m_bOpen || m_nPos >= m_text.size() || maxChars == 0)
        return false;
    const std::size_t start = m_nPos;
    const std::size_t size = m_text.size();
    std::size_t i = start;
    if (!m_bUtf8) {
        // One byte, one character.
        std::size_t limit = std::min(size - start, maxChars);
        const void* nl = std::memchr(m_text.data() + start, '\n', limit);
        i = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - m_text.data()) + 1
               : start + limit;
    } else {
        // The text is valid UTF-8: a character is its lead byte and the
        // continuation bytes after it.
        std::size_t chars = 0;
        while (i < size && chars < maxChars) {
            char c = m_text[i++];
            while (i < size && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80)
                ++i;
            ++chars;
            if (c == '\n')
                break;
        }
    }
    m_nPos = i;
    ended = m_text[i - 1] == '\n';
    line = m_text.substr(start, i - start - (ended ? 1 : 0));
    return true;
}

void CTextReader::Text(std::string_view raw, std::string& out) const
{
    if (m_bUtf8)
        out.assign(raw);
    else
        Cp1252ToUtf8(raw, out);
}

std::string CTextReader::Text(std::string_view raw) const
{
    std::string out;
    Text(raw, out);
    return out;
}

bool CTextReader::ReadLine(std::string& line, std::size_t maxChars)
{
    std::string_view raw;
    bool ended = false;
    if (!ReadLineView(raw, ended, maxChars)) {
        line.clear();
        return false;
    }
    Text(raw, line);
    if (ended)
        line += '\n';
    return true;
}

void CTextReader::Unread(std::size_t chars)
{
    while (chars > 0 && m_nPos > 0) {
        --m_nPos;
        // In a UTF-8 file continuation bytes belong to the character before.
        if (m_bUtf8)
            while (m_nPos > 0 && (static_cast<unsigned char>(m_text[m_nPos]) & 0xC0) == 0x80)
                --m_nPos;
        --chars;
    }
}

// A failed scanf conversion still consumes the white space before it.
template <class T>
bool CTextReader::ReadNumber(T& value, bool (*parse)(const char*&, const char*, T&))
{
    if (!m_bOpen)
        return false;
    const char* begin = m_text.data();
    const char* p = begin + m_nPos;
    const char* end = begin + m_text.size();
    // White space before the number (or the place it is missing from).
    const char* at = p;
    while (at < end && IsBlank(*at))
        ++at;
    m_nLastRead = static_cast<std::size_t>(at - begin);
    bool ok = parse(p, end, value);
    if (!ok)
        p = at;
    m_nPos = static_cast<std::size_t>(p - begin);
    return ok;
}

int CTextReader::LastReadLine() const
{
    // Counted on from where the last count ended: a reader that asks after
    // every number of a list pays for each line once.
    const std::size_t to = std::min(m_nLastRead, m_text.size());
    const auto at = [this](std::size_t i) { return m_text.begin() + static_cast<std::ptrdiff_t>(i); };
    if (to >= m_nCountedTo)
        m_nLinesCounted += static_cast<std::size_t>(std::count(at(m_nCountedTo), at(to), '\n'));
    else
        m_nLinesCounted -= static_cast<std::size_t>(std::count(at(to), at(m_nCountedTo), '\n'));
    m_nCountedTo = to;
    return 1 + static_cast<int>(m_nLinesCounted);
}

bool CTextReader::ReadDouble(double& value) { return ReadNumber(value, ParseDouble); }

template <class ReadOne>
std::size_t CTextReader::ReadRun(double* values, std::size_t count, std::size_t stride,
                                 ReadOne readOne)
{
    if (!m_bOpen)
        return 0;
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* p = begin + m_nPos;
    const char* start = p;
    std::size_t n = 0;
    for (; n < count && readOne(p, end, start, values[n * stride]); ++n)
        m_nLastRead = static_cast<std::size_t>(start - begin);
    m_nPos = static_cast<std::size_t>(p - begin);
    return n;
}

std::size_t CTextReader::ReadDoubles(double* values, std::size_t count, std::size_t stride)
{
    return ReadRun(values, count, stride, [](const char*& p, const char* end, const char*& start,
                                             double& value) {
        const char* q = p;
        while (q < end && IsBlank(*q))
            ++q;
        start = q;   // where the number began, as ReadDouble keeps it
        if (!ParseDecimal(q, end, value))
            return false;
        p = q;
        return true;
    });
}

namespace {

// White space inside a line: IsBlank without the line feed.
bool IsLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::size_t CTextReader::ReadNumberLines(double* values, std::size_t count, std::size_t maxChars)
{
    return ReadRun(values, count, 1, [maxChars](const char*& p, const char* end, const char*& start,
                                             double& value) {
        const char* q = p;
        while (q < end && IsLineBlank(*q))
            ++q;
        double number = 0;
        if (!ParseDecimal(q, end, number))
            return false;
        while (q < end && IsLineBlank(*q))
            ++q;
        // The line must end here, and its view must be the whole line.
        if ((q < end && *q != '\n') || static_cast<std::size_t>(q - p) > maxChars)
            return false;
        value = number;
        start = p;
        p = q < end ? q + 1 : q;
        return true;
    });
}

bool CTextReader::ReadInt(int& value) { return ReadNumber(value, ParseInt); }

// ---------------------------------------------------------------- writing

namespace {

bool g_bUnnamedTemporaries = true;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path leads to through symbolic links, so that a save replaces
// that file and leaves the links as they are. A link to nothing leads to
// the file it names, which the save then makes. Links that go round in a
// circle end at a link.
std::string ThroughLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size())
            return path;
        to.resize(static_cast<std::size_t>(n));
        path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
    }
    return path;
}

} // namespace

void UseUnnamedTemporaryFiles(bool use)
{
    g_bUnnamedTemporaries = use;
}

std::string TemporaryFilePrefix(const std::string& name)
{
    // Hidden, and short enough that the whole name stays within the 255
    // bytes a folder entry may have.
    return "." + name.substr(0, 200) + ".~";
}

CTextWriter::~CTextWriter() = default;

bool CTextWriter::Failed(std::string why)
{
    m_strError = std::move(why);
    return false;
}

bool CTextWriter::Open(const std::string& link)
{
    m_strPath.clear();
    m_bytes.clear();
    m_strError.clear();
    if (link.empty())
        return Failed(ResMessage(res::IDS_FILE_NO_NAME));
    const std::string path = ThroughLinks(link);
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0)
        return Failed(Cannot(res::IDS_FILE_FOLDER_UNREACHABLE, folder, errno));
    if (!S_ISDIR(st.st_mode))
        return Failed(ResMessage(res::IDS_FILE_NOT_FOLDER, PathInMessage(folder)));
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return Failed(Cannot(res::IDS_FILE_FOLDER_READ_ONLY, folder, errno));
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return Failed(ResMessage(res::IDS_FILE_LINK_LOOP, PathInMessage(link)));
    // A target that is a folder, or a file we may not replace, fails now
    // rather than after the text has been built.
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return Failed(ResMessage(res::IDS_FILE_NOT_FILE, PathInMessage(path)));
        if (access(path.c_str(), W_OK) != 0)
            return Failed(Cannot(res::IDS_FILE_CANNOT_REPLACE, path, errno));
    }
    m_strPath = path;
    return true;
}

void CTextWriter::Write(std::string_view text)
{
    std::string bytes = Utf8ToCp1252(text);
    m_bytes.reserve(m_bytes.size() + bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the line feed below writes the pair
        if (c == '\n')
            m_bytes += '\r';
        m_bytes += c;
    }
}

void CTextWriter::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatCV(format, args);
    va_end(args);
    Write(text);
}

void CTextWriter::Abandon()
{
    m_strPath.clear();
    // The text can be megabytes: give it back now.
    std::string().swap(m_bytes);
}

namespace {

// The permissions of the new file: the old one's, or the usual ones.
mode_t ModeFor(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the open file its permissions, writes `bytes` and syncs it to disk;
// false with `error` set when a step fails.
bool WriteAndSync(int fd, std::string_view bytes, mode_t mode, int& error)
{
    auto fail = [&error]() {
        error = errno != 0 ? errno : EIO;
        return false;
    };
    if (fchmod(fd, mode) != 0)
        return fail();
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return fail();
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0 || fail();
}

// Six characters that make a temporary's name unlikely to be taken.
std::string UniqueSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned long long counter = 0;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long x = (static_cast<unsigned long long>(now.tv_nsec) << 20) ^
                           static_cast<unsigned long long>(now.tv_sec) ^ (++counter * 0x9E3779B97F4A7C15ull);
    std::string suffix(6, 'a');
    for (char& c : suffix) {
        c = kChars[x % 62];
        x /= 62;
    }
    return suffix;
}

// The start of the names of this process's temporaries for `name`; the pid
// in it tells the next save whether the process that made one still runs.
std::string OwnTemporaryPrefix(const std::string& folder, const std::string& name)
{
    return folder + "/" + TemporaryFilePrefix(name) + std::to_string(getpid()) + ".";
}

// Gives the unnamed file open as `fd` a temporary name in `folder`; false
// when the system cannot (no /proc, a file system that refuses).
bool LinkUnnamed(int fd, const std::string& folder, const std::string& name, std::string& tmp)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = OwnTemporaryPrefix(folder, name) + UniqueSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tmp = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The system has no unnamed files, or this file system has none.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Writes `bytes` into a new file in `folder` that carries the name `tmp`
// only once it is whole and on disk: until then it is unnamed, and a
// process killed meanwhile leaves nothing behind. Where unnamed files are
// not to be had, it is named from the start; `tmp` then names it as soon
// as it exists, for the caller to remove on failure, and the next save of
// the file removes it should the process be killed.
bool WriteTemporary(const std::string& folder, const std::string& name, mode_t mode,
                    std::string_view bytes, std::string& tmp, int& error)
{
    if (g_bUnnamedTemporaries) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            bool ok = WriteAndSync(fd, bytes, mode, error);
            const bool linked = ok && LinkUnnamed(fd, folder, name, tmp);
            if (::close(fd) != 0 && ok) {
                ok = false;
                error = errno;
            }
            if (!ok || linked)
                return ok;
            // Written but not to be linked: written again, named.
        } else if (!NoUnnamedFiles(errno)) {
            error = errno;
            return false;
        }
    }
    std::string pattern = OwnTemporaryPrefix(folder, name) + "XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = errno;
        return false;
    }
    tmp = pattern;
    bool ok = WriteAndSync(fd, bytes, mode, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok;
}

// Removes the temporaries of `name` that earlier saves left behind: those
// of processes that no longer run (killed while they saved) and any of this
// process (none of its own saves is under way).
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    const std::string prefix = TemporaryFilePrefix(name);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view rest = entryName.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos ||
            rest.substr(0, dot).find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        if (dot > 9)
            continue;   // no process number of this system
        const long pid = std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10);
        const bool stale = pid == static_cast<long>(getpid()) ||
                           (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        struct stat st {};
        if (stale && fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace

bool CTextWriter::Commit()
{
    if (m_strPath.empty())
        return m_strError.empty() ? Failed(ResMessage(res::IDS_FILE_NOTHING_TO_WRITE)) : false;
    const std::string path = m_strPath;
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    RemoveStaleTemporaries(folder, name);

    std::string tmp;
    int error = 0;
    bool ok = WriteTemporary(folder, name, ModeFor(path), m_bytes, tmp, error);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok && !tmp.empty())
        unlink(tmp.c_str());
    Abandon();
    if (!ok)
        return Failed(Cannot(res::IDS_FILE_CANNOT_WRITE, path, error != 0 ? error : EIO));
    return true;
}
