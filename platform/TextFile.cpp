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

bool CTextReader::Open(const std::string& path)
{
    Close();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        std::fclose(f);
        return false;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        return false;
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
    // Text mode folds CR LF to LF (a CR elsewhere stays a character). The
    // text only shrinks, so it is folded in place in the buffer read.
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
        if (cr + 1 == end || cr[1] != '\n')
            *out++ = '\r';
        p = cr + 1;
    }
    bytes.resize(static_cast<std::size_t>(out - data));
    m_text = std::move(bytes);
    m_nPos = 0;
    m_bOpen = true;
}

bool CTextReader::ReadLine(std::string& line, std::size_t maxChars)
{
    line.clear();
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
    bool ok = parse(p, end, value);
    if (!ok)
        while (p < end && IsBlank(*p))
            ++p;
    m_nPos = static_cast<std::size_t>(p - begin);
    return ok;
}

bool CTextReader::ReadDouble(double& value) { return ReadNumber(value, ParseDouble); }

bool CTextReader::ReadInt(int& value) { return ReadNumber(value, ParseInt); }

// ---------------------------------------------------------------- writing

CTextWriter::~CTextWriter() = default;

bool CTextWriter::Open(const std::string& path)
{
    m_strPath.clear();
    m_bytes.clear();
    if (path.empty())
        return false;
    std::string folder = ".";
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    // A target that is a folder, or a file we may not replace, fails now
    // rather than after the text has been built.
    if (stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || access(path.c_str(), W_OK) != 0))
        return false;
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
    m_bytes.clear();
}

bool CTextWriter::Commit()
{
    if (m_strPath.empty())
        return false;
    std::string tmp = m_strPath + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        Abandon();
        return false;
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
    bool ok = fchmod(fd, mode) == 0;
    const char* p = m_bytes.data();
    std::size_t left = m_bytes.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), m_strPath.c_str()) == 0;
    if (!ok)
        std::remove(tmp.c_str());
    Abandon();
    return ok;
}
