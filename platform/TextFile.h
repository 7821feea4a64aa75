#pragma once
// Text files of the photometric formats. On disk they are 8-bit Windows-1252
// with CR LF line ends; inside, text is UTF-8. Reading also accepts LF and
// CR line ends (files from every system reach the program) and files written
// as UTF-8 (with or without a byte-order mark).
//
// The reader loads the whole file and parses from memory: photometric files
// are at most a few MB and are read in milliseconds this way.

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CTextReader
{
public:
    // Files larger than this are not photometric files: the largest real
    // ones (0.1-degree grids over the whole sphere) stay below a few MB.
    // Refusing them before they are read keeps a wrong pick in the file
    // dialog from taking seconds and memory.
    static constexpr std::size_t kMaxFileSize = 32u * 1024u * 1024u;

    // False when the file cannot be opened or read, or is larger than
    // kMaxFileSize; *pError then says why.
    bool Open(const std::string& path, std::string* pError = nullptr);
    // False, with *pError naming the file and its size, for `size` bytes
    // more than kMaxFileSize.
    static bool SizeAccepted(const std::string& name, std::size_t size, std::string* pError);
    // Reads from bytes already in memory, as they would lie on disk.
    void OpenBytes(std::string_view bytes);
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // One line as a wide-character fgets of `maxChars` + 1 would give it:
    // at most `maxChars` characters, the line feed included when it is
    // reached (a longer line comes back in pieces). False at end of file.
    bool ReadLine(std::string& line, std::size_t maxChars);
    // The same line without copying it: the file's bytes as they stand
    // (1252, or UTF-8 in a file written as UTF-8), without the line feed;
    // `ended` tells whether the line feed was reached. Valid until the
    // reader is closed or opened again. Numbers, which are ASCII, read
    // alike from it; Text gives its characters as UTF-8.
    bool ReadLineView(std::string_view& line, bool& ended, std::size_t maxChars);
    std::string Text(std::string_view raw) const;
    void Text(std::string_view raw, std::string& out) const;

    // One number as fscanf's "%lf" / "%d" would read it, across line ends.
    // False (nothing consumed but white space) when no number follows.
    bool ReadDouble(double& value);
    bool ReadInt(int& value);

    // Up to `count` numbers as ReadDouble reads them, straight into
    // `values`; returns how many were read. A missing one is left for
    // ReadDouble, which fails on it alike. With a `stride`, the numbers go
    // to values[0], values[stride], ...: a table kept column by column
    // takes a row of the file straight in.
    std::size_t ReadDoubles(double* values, std::size_t count, std::size_t stride = 1);

    // Up to `count` lines that each hold one number and blanks around it,
    // at most `maxChars` characters a line, straight into `values`; returns
    // how many lines were read. Stops before the first other line (a blank
    // one, one holding more, a longer line) and at end of file: the line
    // readers then give that line the meaning, or the error, they give any
    // line. A line read here reads as the leading number of ReadLineView's
    // view of it.
    std::size_t ReadNumberLines(double* values, std::size_t count, std::size_t maxChars);

    // Steps back over the last `chars` characters read, so that the next
    // read returns them again.
    void Unread(std::size_t chars);
    // Steps back over the last `bytes` bytes of the line view just read.
    void UnreadBytes(std::size_t bytes) { m_nPos -= std::min(bytes, m_nPos); }

    void Rewind() { m_nPos = 0; }
    bool AtEnd() const { return m_nPos >= m_text.size(); }
    // The line (from 1) where the last read began: the line a text read
    // took, or the one holding the number read or found missing. Counted
    // when asked, on from the line asked for before.
    int LastReadLine() const;
    // Bytes of text not read yet (CR LF counted as one): no more numbers
    // than this can follow.
    std::size_t Remaining() const { return m_nPos < m_text.size() ? m_text.size() - m_nPos : 0; }

private:
    void Load(std::unique_ptr<char[]> bytes, std::size_t size);
    template <class T>
    bool ReadNumber(T& value, bool (*parse)(const char*&, const char*, T&));
    // Values read one after the other from where reading stands, as long as
    // `readOne(p, end, start, value)` takes one: it moves p past what it
    // read and sets start where the value began, or leaves p and says false.
    template <class ReadOne>
    std::size_t ReadRun(double* values, std::size_t count, std::size_t stride, ReadOne readOne);

    std::unique_ptr<char[]> m_pBytes;  // the file as read
    std::string_view m_text;           // its text: without a byte-order mark, CR LF and CR folded to LF
    std::size_t m_nPos = 0;
    std::size_t m_nLastRead = 0;   // where the last read began
    mutable std::size_t m_nCountedTo = 0;     // LastReadLine's count so far:
    mutable std::size_t m_nLinesCounted = 0;  // line ends before m_nCountedTo
    bool m_bUtf8 = false;    // the file was UTF-8: keep its characters as they are
    bool m_bOpen = false;
};

// Writes a text file all or nothing: the text is collected in memory and
// Commit writes it to an unnamed temporary file in the target's folder,
// flushes it to disk, gives it a temporary name and renames it over the
// target. Until Commit succeeds the old file is untouched, and a process
// killed at any moment leaves the old file or the new one, whole. A process
// killed in the moment between naming and renaming, or on a file system
// without unnamed files (where the temporary is named from the start),
// leaves a hidden temporary (TemporaryFilePrefix) that the next save of the
// same file removes. A target that is a symbolic link is written through:
// the file it leads to is replaced and the link stays.
class CTextWriter
{
public:
    CTextWriter() = default;
    CTextWriter(const CTextWriter&) = delete;
    CTextWriter& operator=(const CTextWriter&) = delete;
    ~CTextWriter();

    // Remembers the target (the file `path` leads to through symbolic
    // links); fails when its folder cannot take a new file. Error() then
    // says why.
    bool Open(const std::string& path);
    bool IsOpen() const { return !m_strPath.empty(); }

    // UTF-8 text; every "\n" becomes CR LF, characters 1252 lacks become '?'.
    void Write(std::string_view text);
    void Printf(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Writes, syncs and renames; false on any failure, with the old file
    // intact and Error() saying why.
    bool Commit();
    // Drops the collected text; the target is left as it was.
    void Abandon();

    const std::string& Bytes() const { return m_bytes; }
    // Why the last Open or Commit failed.
    const std::string& Error() const { return m_strError; }

private:
    bool Failed(std::string why);

    std::string m_strPath;
    std::string m_strError;
    std::string m_bytes;     // already 1252 with CR LF
};

// The start of the names of the temporaries that saves of the file `name`
// make in its folder; the process number and a unique part follow.
std::string TemporaryFilePrefix(const std::string& name);

// Whether Commit writes unnamed temporary files where the file system has
// them (the default). The tests turn it off to run, on any disk, what file
// systems without them get.
void UseUnnamedTemporaryFiles(bool use);
