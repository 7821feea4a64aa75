/*
 * Stores values into a growing byte vector or loads them from a borrowed byte range, checking
 * every read against the bytes left. Numbers go down as their raw bytes, strings and lists behind
 * a 32-bit count, and ReadCount can check a count against the remaining bytes before anything is
 * allocated. An object goes down as a tag: the first object of a class brings the class's name and
 * schema, later ones refer to it by position, and the loader rebuilds the same list in the same
 * order. While an object reads itself, GetObjectSchema gives the schema stored with its class.
 */
#include "platform/Archive.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {
// Any other tag is the 1-based position of a class already in the archive.
constexpr std::uint32_t kNullTag = 0;
constexpr std::uint32_t kNewClassTag = 0xFFFFFFFFu;
// Longest class name we accept back; names are C++ identifiers.
constexpr std::size_t kMaxClassName = 256;
} // namespace

// The archive keeps a pointer into `buffer` either way: it must outlive the archive and, when
// loading, stay unchanged meanwhile.
CArchive::CArchive(std::vector<unsigned char>& buffer, Mode mode)
{
    if (mode == store) {
        m_pOut = &buffer;
    } else {
        m_pIn = buffer.data();
        m_nSize = buffer.size();
    }
}

CArchive::CArchive(const unsigned char* data, std::size_t size)
    : m_pIn(data), m_nSize(size)
{
}

void CArchive::Write(const void* data, std::size_t n)
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, "archive is loading");
    const auto* p = static_cast<const unsigned char*>(data);
    m_pOut->insert(m_pOut->end(), p, p + n);
}

void CArchive::Read(void* data, std::size_t n)
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, "archive is storing");
    // A short record throws before copying, leaving the position where it was.
    if (n > Remaining())
        AfxThrowArchiveException(CArchiveException::endOfFile, "archive record is truncated");
    // memcpy is given no null pointer: an empty vector's data() may be null.
    if (n > 0)
        std::memcpy(data, m_pIn + m_nPos, n);
    m_nPos += n;
}

// x86-64 and every target we build for are little-endian; the archive
// layout is defined as little-endian so the bytes are written as they lie.
static_assert(sizeof(double) == 8, "double must be IEEE 754 binary64");

CArchive& CArchive::operator<<(std::int32_t v) { Write(&v, 4); return *this; }
CArchive& CArchive::operator<<(std::uint32_t v) { Write(&v, 4); return *this; }
CArchive& CArchive::operator<<(double v) { Write(&v, 8); return *this; }
CArchive& CArchive::operator<<(bool v)
{
    unsigned char b = v ? 1 : 0;
    Write(&b, 1);
    return *this;
}
CArchive& CArchive::operator<<(const std::string& s)
{
    WriteCount(s.size());
    Write(s.data(), s.size());
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& v) { Read(&v, 4); return *this; }
CArchive& CArchive::operator>>(std::uint32_t& v) { Read(&v, 4); return *this; }
CArchive& CArchive::operator>>(double& v) { Read(&v, 8); return *this; }
CArchive& CArchive::operator>>(bool& v)
{
    unsigned char b = 0;
    Read(&b, 1);
    v = b != 0;
    return *this;
}
CArchive& CArchive::operator>>(std::string& s)
{
    // Every character takes a byte, so a count beyond the remaining bytes throws before the string
    // grows.
    std::size_t n = ReadCount(1);
    s.resize(n);
    Read(s.data(), n);
    return *this;
}

void CArchive::WriteCount(std::size_t n)
{
    if (n > std::numeric_limits<std::uint32_t>::max())
        AfxThrowArchiveException(CArchiveException::generic, "count too large to store");
    *this << static_cast<std::uint32_t>(n);
}

std::size_t CArchive::ReadCount(std::size_t minElementBytes)
{
    std::uint32_t n = 0;
    *this >> n;
    // Dividing avoids overflowing n times the size: with 100 bytes left and 8 per element, 12
    // elements pass and 13 throw. A minimum of 0 skips the check.
    if (minElementBytes > 0 && n > Remaining() / minElementBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile,
                                 "stored count exceeds the record");
    return n;
}

void CArchive::WriteObject(const CObject* pObject)
{
    if (pObject == nullptr) {
        *this << kNullTag;
        return;
    }
    const CRuntimeClass* pClass = pObject->GetRuntimeClass();
    std::uint32_t tag = 0;
    for (std::size_t i = 0; i < m_storedClasses.size(); ++i)
        if (m_storedClasses[i] == pClass)
            tag = static_cast<std::uint32_t>(i + 1);
    // Three points stored in a row: the first writes the new-class tag, schema and name, the next
    // two just tag 1.
    if (tag == 0) {
        *this << kNewClassTag << static_cast<std::uint32_t>(pClass->Schema())
              << std::string(pClass->m_lpszClassName);
        m_storedClasses.push_back(pClass);
    } else {
        *this << tag;
    }
    // Serialize is not const in the framework's style; storing never
    // changes the object.
    const_cast<CObject*>(pObject)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pExpected)
{
    std::uint32_t tag = 0;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;

    const CRuntimeClass* pClass = nullptr;
    unsigned schema = 0;
    if (tag == kNewClassTag) {
        std::uint32_t storedSchema = 0;
        *this >> storedSchema;
        std::size_t n = ReadCount(1);
        if (n > kMaxClassName)
            AfxThrowArchiveException(CArchiveException::badClass, "class name too long");
        std::string name(n, '\0');
        Read(name.data(), n);
        pClass = FindSerialClass(name);
        if (pClass == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass,
                                     ("unknown class in archive: " + name).c_str());
        schema = storedSchema;
        // A schema other than the class's own is accepted only for a versionable class, which
        // reads it back through GetObjectSchema.
        if (schema != pClass->Schema() && !(pClass->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema,
                                     ("unexpected schema for " + name).c_str());
        m_loadedClasses.emplace_back(pClass, schema);
    } else {
        // Tag 0 has already returned, so tag - 1 is a valid position here.
        if (tag > m_loadedClasses.size())
            AfxThrowArchiveException(CArchiveException::badIndex, "bad class reference");
        pClass = m_loadedClasses[tag - 1].first;
        schema = m_loadedClasses[tag - 1].second;
    }

    if (pExpected != nullptr && !pClass->IsDerivedFrom(pExpected))
        AfxThrowArchiveException(CArchiveException::badClass, "object of unexpected class");

    // Owned here until returned, so a throw from Serialize frees it.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    if (!pObject)
        AfxThrowArchiveException(CArchiveException::badClass, "class cannot be created");

    // A stack, as an object's Serialize may read nested objects: each sees its own schema again
    // once the inner ReadObject pops.
    m_schemaStack.push_back(schema);
    try {
        pObject->Serialize(*this);
    } catch (...) {
        m_schemaStack.pop_back();
        throw;
    }
    m_schemaStack.pop_back();
    return pObject.release();
}

unsigned CArchive::GetObjectSchema() const
{
    // All bits set when no object is being read.
    return m_schemaStack.empty() ? 0xFFFFFFFFu : m_schemaStack.back();
}

void SerializeDoubles(CArchive& ar, std::vector<double>& values)
{
    if (ar.IsStoring()) {
        ar.WriteCount(values.size());
        for (double v : values)
            ar << v;
    } else {
        std::size_t n = ar.ReadCount(sizeof(double));
        values.assign(n, 0.0);
        for (double& v : values)
            ar >> v;
    }
}

void SerializeStrings(CArchive& ar, std::vector<std::string>& lines)
{
    if (ar.IsStoring()) {
        ar.WriteCount(lines.size());
        for (const std::string& s : lines)
            ar << s;
    } else {
        // Each string holds at least its 4-byte count.
        std::size_t n = ar.ReadCount(4);
        lines.assign(n, std::string());
        for (std::string& s : lines)
            ar >> s;
    }
}
