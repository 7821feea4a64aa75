#pragma once
// The exception types of our framework layer. Loaders catch CException and
// report a failed read; nothing below them shows a message.

#include <exception>
#include <string>

class CException : public std::exception
{
public:
    explicit CException(std::string what = {}) : m_strWhat(std::move(what)) {}
    const char* what() const noexcept override { return m_strWhat.c_str(); }

protected:
    void SetWhat(std::string what) { m_strWhat = std::move(what); }

private:
    std::string m_strWhat;
};

// Bad index, size mismatch, negative count: the caller asked for something
// the data cannot give.
class CUserException : public CException
{
public:
    using CException::CException;
};

class CInvalidArgException : public CException
{
public:
    using CException::CException;
};

// A photometric file that cannot be read, or a photometry that cannot be
// written as its format requires. Every reader and writer reports through
// this one type: the reason, the line of the file where it was found and the
// file, which the loader fills in.
class CFileFormatException : public CException
{
public:
    // Line 0: the loader puts in the line where reading stopped; kNoLine:
    // the fault belongs to no one line (a whole list, a written value).
    static constexpr int kNoLine = -1;

    explicit CFileFormatException(std::string reason, int line = 0);

    const std::string& Reason() const { return m_strReason; }
    int Line() const { return m_nLine; }
    const std::string& File() const { return m_strFile; }
    void SetLine(int line);
    void SetFile(std::string file);
    // "line 12: reason" in the words of the string table in use, or the
    // reason alone when no line applies.
    std::string Located() const;

private:
    void Compose();   // what(): "file: line 12: reason"

    std::string m_strReason;
    int m_nLine = 0;
    std::string m_strFile;
};

// A stored record that cannot be read back as written.
class CArchiveException : public CException
{
public:
    enum Cause { generic, endOfFile, badClass, badSchema, badIndex, writeOnly, readOnly };
    CArchiveException(Cause cause, std::string what)
        : CException(std::move(what)), m_cause(cause) {}
    Cause m_cause;
};

[[noreturn]] void AfxThrowUserException(const char* what = "invalid index or size");
[[noreturn]] void AfxThrowInvalidArgException(const char* what = "invalid argument");
[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause, const char* what);
