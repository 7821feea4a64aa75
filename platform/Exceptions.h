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
