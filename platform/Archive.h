#pragma once
// Binary archive for the in-memory undo snapshots: little-endian int32,
// uint32, double, bool (one byte), strings (byte count and UTF-8 bytes),
// counts, and object records read back through the registry of serialisable
// classes. Archives never leave the process, so the layout only has to agree
// with itself; counts read back are bounded by the bytes that remain, so a
// damaged record fails with CArchiveException instead of allocating wildly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Object.h"

class Array;

class CArchive
{
public:
    enum Mode { store, load };
    // Storing appends to `buffer`; loading reads it, and it must outlive
    // the archive.
    CArchive(std::vector<unsigned char>& buffer, Mode mode);
    // Loading from `size` bytes at `data`.
    CArchive(const unsigned char* data, std::size_t size);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_pOut != nullptr; }
    bool IsLoading() const { return m_pOut == nullptr; }

    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(bool v);
    CArchive& operator<<(const std::string& s);
    CArchive& operator<<(const char* s) { return *this << std::string(s); }

    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(std::string& s);

    void Write(const void* data, std::size_t n);
    void Read(void* data, std::size_t n);   // throws endOfFile when short

    // Element counts of arrays. ReadCount refuses a count whose elements,
    // at `minElementBytes` each, could not fit in what remains.
    void WriteCount(std::size_t n);
    std::size_t ReadCount(std::size_t minElementBytes);

    // Object records: a class record (name and schema, written once per
    // class and archive, then referred to by number) followed by the
    // object's own Serialize output. Null pointers are stored too.
    void WriteObject(const CObject* pObject);
    // Reads one object; it must be of `pExpected` or a class derived from it
    // (any class when null). The caller owns the result.
    CObject* ReadObject(const CRuntimeClass* pExpected);

    // The schema of the record being read; 0xFFFFFFFF outside ReadObject.
    unsigned GetObjectSchema() const;

    std::size_t Remaining() const { return m_nSize - m_nPos; }

    // Tables kept by reference. An archive that stays in this program's
    // memory may keep the large tables of numbers it stores by sharing
    // their storage, which copy on write keeps as it was stored, instead of
    // copying every number: storing appends them to `tables` and writes
    // only their place there; loading shares them again from `tables`,
    // which must be the list the bytes were stored with. Without a list
    // (the default) every number is in the bytes.
    void ShareTables(std::vector<Array>* tables) { m_pStoreTables = tables; }
    void ShareTables(const std::vector<Array>* tables) { m_pLoadTables = tables; }
    std::vector<Array>* TablesToStore() const { return IsStoring() ? m_pStoreTables : nullptr; }
    const std::vector<Array>* TablesToLoad() const { return IsLoading() ? m_pLoadTables : nullptr; }

private:
    std::vector<unsigned char>* m_pOut = nullptr;
    const unsigned char* m_pIn = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nPos = 0;
    std::vector<Array>* m_pStoreTables = nullptr;
    const std::vector<Array>* m_pLoadTables = nullptr;

    std::vector<const CRuntimeClass*> m_storedClasses;          // index + 1 = tag
    std::vector<std::pair<const CRuntimeClass*, unsigned>> m_loadedClasses;
    std::vector<unsigned> m_schemaStack;
};

// Arrays of doubles and of strings in the form of the framework's
// template containers: a count, then the elements.
void SerializeDoubles(CArchive& ar, std::vector<double>& values);
void SerializeStrings(CArchive& ar, std::vector<std::string>& lines);

// Deletes every object of an array of owned pointers and empties it.
template <class T>
void DeleteArrayElements(std::vector<T*>& a)
{
    for (T*& p : a) {
        delete p;
        p = nullptr;
    }
    std::vector<T*>().swap(a);
}
