#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"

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
    return Refuse(pError, FormatC("%s is %.0f MB, larger than any photometric file (at most %zu MB "
                                  "are read)",
                                  name.c_str(), size / 1048576.0, kMaxFileSize / 1048576));
}

bool CTextReader::Open(const std::string& path, std::string* pError)
{
    Close();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return Refuse(pError, "cannot open " + path + ": " + std::strerror(errno));
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return Refuse(pError, "cannot open " + path + ": not a file");
    }
    if (!SizeAccepted(path, static_cast<std::size_t>(st.st_size), pError)) {
        std::fclose(f);
        return false;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        return Refuse(pError, "cannot read " + path);
    bytes.resize(got);
    Load(std::move(bytes));
    return true;
}

void CTextReader::OpenBytes(std::string_view bytes)
{
    Close();
    Load(std::string(bytes));
}

void CTextReader::Close()
{
    // The text can be megabytes: give it back now, not when the reader goes.
    std::string().swap(m_text);
    m_nPos = 0;
    m_nLastRead = 0;
    m_bUtf8 = false;
    m_bOpen = false;
}

void CTextReader::Load(std::string bytes)
{
    std::size_t from = 0;
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (std::string_view(bytes).substr(0, 3) == kBom) {
        from = 3;
        // A mark in front of text that is not UTF-8 after all: read the
        // bytes as 1252 rather than trip over them.
        m_bUtf8 = IsValidUtf8(std::string_view(bytes).substr(3));
    } else {
        m_bUtf8 = LooksLikeUtf8(bytes);
    }
    // CR LF and a CR alone both end a line and become LF. The text only
    // shrinks, so it is folded in place in the buffer read.
    char* data = bytes.data();
    const char* p = data + from;
    const char* end = data + bytes.size();
    char* out = data;
    while (p < end) {
        const void* hit = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
        const char* cr = hit ? static_cast<const char*>(hit) : end;
        std::memmove(out, p, static_cast<std::size_t>(cr - p));
        out += cr - p;
        if (cr == end)
            break;
        *out++ = '\n';
        p = cr + 1 < end && cr[1] == '\n' ? cr + 2 : cr + 1;
    }
    bytes.resize(static_cast<std::size_t>(out - data));
    m_text = std::move(bytes);
    m_nPos = 0;
    m_nLastRead = 0;
    m_bOpen = true;
}

bool CTextReader::ReadLine(std::string& line, std::size_t maxChars)
{
    line.clear();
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
    std::string_view raw(m_text.data() + start, i - start);
    if (m_bUtf8)
        line.assign(raw);
    else
        Cp1252ToUtf8(raw, line);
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
    const std::size_t to = std::min(m_nLastRead, m_text.size());
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
}

bool CTextReader::ReadDouble(double& value) { return ReadNumber(value, ParseDouble); }

bool CTextReader::ReadInt(int& value) { return ReadNumber(value, ParseInt); }

// ---------------------------------------------------------------- writing

CTextWriter::~CTextWriter() = default;

bool CTextWriter::Failed(std::string why)
{
    m_strError = std::move(why);
    return false;
}

bool CTextWriter::Open(const std::string& path)
{
    m_strPath.clear();
    m_bytes.clear();
    m_strError.clear();
    if (path.empty())
        return Failed("no file name");
    std::string folder = ".";
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0)
        return Failed("the folder " + folder + " cannot be reached: " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return Failed(folder + " is not a folder");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return Failed("the folder " + folder + " cannot be written to: " + std::strerror(errno));
    // A target that is a folder, or a file we may not replace, fails now
    // rather than after the text has been built.
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return Failed(path + " is not a file");
        if (access(path.c_str(), W_OK) != 0)
            return Failed(path + " cannot be replaced: " + std::strerror(errno));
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

bool CTextWriter::Commit()
{
    if (m_strPath.empty())
        return m_strError.empty() ? Failed("no file to write") : false;
    std::string tmp = m_strPath + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        const int error = errno;
        Abandon();
        return Failed("cannot create a file in the folder: " + std::string(std::strerror(error)));
    }
    // The new file takes the old one's permissions, or the usual ones.
    struct stat st {};
    mode_t mode = 0;
    if (stat(m_strPath.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // The first step that fails names the reason.
    int error = 0;
    auto step = [&error](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    bool ok = step(fchmod(fd, mode) == 0);
    const char* p = m_bytes.data();
    std::size_t left = m_bytes.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            ok = step(false);
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && step(fsync(fd) == 0);
    ok = step(::close(fd) == 0) && ok;
    ok = ok && step(std::rename(tmp.c_str(), m_strPath.c_str()) == 0);
    if (!ok)
        std::remove(tmp.c_str());
    const std::string path = m_strPath;
    Abandon();
    if (!ok)
        return Failed("cannot write " + path + ": " + std::strerror(error));
    return true;
}
