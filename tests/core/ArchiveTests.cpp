/*
 * Exercises the binary archive: primitives, strings and containers are written to a byte vector in
 * store mode and read back in load mode, and objects are written with their class and schema so
 * that ReadObject can recreate them. SetUp registers three sample classes before each test.
 * CSample's Serialize reads its name only from schema 2 onward, so hand-built older records can
 * check how versions are handled. Truncated buffers, oversized counts and unknown or mismatched
 * classes are all expected to raise CArchiveException.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/Archive.h"

namespace {

// A small serialisable class whose layout changed at schema 2.
class CSample : public CObject
{
    ORV_DECLARE_SERIAL(CSample)
public:
    int m_nValue = 0;
    std::string m_strName;
    unsigned m_nLoadedSchema = 0;
    // Storing always writes the current layout, value then name; loading asks the archive which
    // schema the record carries before deciding whether a name follows.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nValue << m_strName;
        } else {
            m_nLoadedSchema = ar.GetObjectSchema();
            ar >> m_nValue;
            if (m_nLoadedSchema >= 2)
                ar >> m_strName;
        }
    }
};
// Schema 2 with VERSIONABLE_SCHEMA: OlderSchemaIsReadByItsOwnLayout shows that a schema-1 record
// is still accepted and handed to Serialize.
ORV_IMPLEMENT_SERIAL(CSample, CObject, 2 | VERSIONABLE_SCHEMA)

class CDerivedSample : public CSample
{
    ORV_DECLARE_SERIAL(CDerivedSample)
};
// Schema 3 is at least 2 in CSample::Serialize, so a derived record carries the name too.
ORV_IMPLEMENT_SERIAL(CDerivedSample, CSample, 3 | VERSIONABLE_SCHEMA)

class CFixedSample : public CObject
{
    ORV_DECLARE_SERIAL(CFixedSample)
};
// Without VERSIONABLE_SCHEMA, BadClassRecordsAreRefused expects a record of any other schema, here
// 2, to be refused.
ORV_IMPLEMENT_SERIAL(CFixedSample, CObject, 1)

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ReadObject looks classes up among those registered; a record naming an unregistered
        // class is expected to throw.
        RegisterSerialClass(RUNTIME_CLASS(CSample));
        RegisterSerialClass(RUNTIME_CLASS(CDerivedSample));
        RegisterSerialClass(RUNTIME_CLASS(CFixedSample));
    }
};

TEST_F(ArchiveTest, PrimitivesRoundTripLittleEndian)
{
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        ar << std::int32_t(-2) << std::uint32_t(0x01020304u) << 0.5 << true << false
           << std::string("Lámpara °C");
    }
    // int32 -2, uint32, double, two bools, then the string's count and bytes.
    ASSERT_EQ(buf.size(), 4u + 4 + 8 + 1 + 1 + 4 + std::strlen("Lámpara °C"));
    // Little-endian: -2 is 0xFFFFFFFE, so its first byte is 0xFE; the uint32 starts at offset 4
    // with its low byte 0x04 and ends at offset 7 with its high byte 0x01.
    EXPECT_EQ(buf[0], 0xFE);
    EXPECT_EQ(buf[4], 0x04);
    EXPECT_EQ(buf[7], 0x01);

    CArchive in(buf, CArchive::load);
    std::int32_t i = 0;
    std::uint32_t u = 0;
    double d = 0;
    bool t = false, f = true;
    std::string s;
    in >> i >> u >> d >> t >> f >> s;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(s, "Lámpara °C");
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveTest, TruncatedRecordsAndWildCountsThrow)
{
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        ar << std::uint32_t(0x7FFFFFFF); // a string claiming 2 GB
    }
    {
        CArchive in(buf, CArchive::load);
        std::string s;
        // The count reads as 0x7FFFFFFF with no bytes after it, so the string read throws instead
        // of returning.
        EXPECT_THROW(in >> s, CArchiveException);
    }
    {
        CArchive in(buf, CArchive::load);
        std::vector<double> v;
        EXPECT_THROW(SerializeDoubles(in, v), CArchiveException);
    }
    {
        // A load archive over only the first 2 bytes, while an int32 needs 4.
        CArchive in(buf.data(), 2);
        std::int32_t i = 0;
        EXPECT_THROW(in >> i, CArchiveException);
    }
}

TEST_F(ArchiveTest, ContainersOfDoublesAndStrings)
{
    std::vector<double> values{1.5, -2.25, 1e-300};
    std::vector<std::string> lines{"", "TM14", "Luminaria ñ"};
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        SerializeDoubles(ar, values);
        SerializeStrings(ar, lines);
    }
    CArchive in(buf, CArchive::load);
    // The prefilled targets show that loading replaces their content rather than appending to it.
    std::vector<double> v2{9};
    std::vector<std::string> l2{"old"};
    SerializeDoubles(in, v2);
    SerializeStrings(in, l2);
    EXPECT_EQ(v2, values);
    EXPECT_EQ(l2, lines);
}

TEST_F(ArchiveTest, ObjectsCarryClassAndSchema)
{
    CSample a;
    a.m_nValue = 7;
    a.m_strName = "seven";
    CDerivedSample b;
    b.m_nValue = 8;
    std::vector<unsigned char> buf;
    {
        CArchive ar(buf, CArchive::store);
        ar.WriteObject(&a);
        ar.WriteObject(nullptr);
        ar.WriteObject(&b);
        ar.WriteObject(&a); // second object of a known class: a short class reference
    }
    CArchive in(buf, CArchive::load);
    // The class argument is the one the caller expects; a CDerivedSample is accepted for CSample,
    // and each result is a new object owned by its unique_ptr.
    std::unique_ptr<CObject> r1(in.ReadObject(RUNTIME_CLASS(CSample)));
    std::unique_ptr<CObject> r2(in.ReadObject(RUNTIME_CLASS(CSample)));
    std::unique_ptr<CObject> r3(in.ReadObject(RUNTIME_CLASS(CSample)));
    // A null expected class lets a record of any registered class through.
    std::unique_ptr<CObject> r4(in.ReadObject(nullptr));
    ASSERT_TRUE(r1 && r1->IsKindOf(RUNTIME_CLASS(CSample)));
    auto* s1 = static_cast<CSample*>(r1.get());
    EXPECT_EQ(s1->m_nValue, 7);
    EXPECT_EQ(s1->m_strName, "seven");
    EXPECT_EQ(s1->m_nLoadedSchema, 2u);
    EXPECT_EQ(r2, nullptr);
    ASSERT_TRUE(r3 && r3->GetRuntimeClass() == RUNTIME_CLASS(CDerivedSample));
    EXPECT_EQ(static_cast<CSample*>(r3.get())->m_nLoadedSchema, 3u);
    ASSERT_TRUE(r4 && r4->GetRuntimeClass() == RUNTIME_CLASS(CSample));
    EXPECT_EQ(static_cast<CSample*>(r4.get())->m_strName, "seven");
    EXPECT_EQ(in.GetObjectSchema(), 0xFFFFFFFFu);
}

// Writes a class record by hand, as an older build of the program would have.
std::vector<unsigned char> RecordOf(const char* cls, std::uint32_t schema, int value)
{
    std::vector<unsigned char> buf;
    CArchive ar(buf, CArchive::store);
    // A class record as the archive expects it: the 0xFFFFFFFF word, the schema, the class name,
    // then the body that Serialize reads.
    ar << std::uint32_t(0xFFFFFFFFu) << schema << std::string(cls) << std::int32_t(value);
    return buf;
}

TEST_F(ArchiveTest, OlderSchemaIsReadByItsOwnLayout)
{
    auto buf = RecordOf("CSample", 1, 41); // schema 1 had no name
    CArchive in(buf, CArchive::load);
    std::unique_ptr<CObject> r(in.ReadObject(RUNTIME_CLASS(CSample)));
    auto* s = static_cast<CSample*>(r.get());
    EXPECT_EQ(s->m_nValue, 41);
    EXPECT_EQ(s->m_nLoadedSchema, 1u);
    // Schema 1 stops after the value, so nothing is left unread.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveTest, BadClassRecordsAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        const CRuntimeClass* expected;
    } cases[] = {
        {"unknown class", RecordOf("CNoSuchClass", 1, 0), nullptr},
        {"wrong class for the caller", RecordOf("CSample", 2, 0), RUNTIME_CLASS(CDerivedSample)},
        {"other schema of a fixed class", RecordOf("CFixedSample", 2, 0), nullptr},
        {"reference to a class never seen", {0x05, 0, 0, 0}, nullptr},
    };
    // Each case gets a fresh load archive; the last case's four bytes read little-endian as 5, a
    // class reference with no class read before it.
    for (auto& c : cases) {
        CArchive in(c.bytes, CArchive::load);
        // If ReadObject returned instead of throwing, delete frees the object so the test does not
        // leak it.
        EXPECT_THROW(delete in.ReadObject(c.expected), CArchiveException) << c.name;
    }
}

TEST_F(ArchiveTest, DeleteArrayElementsSkipsNulls)
{
    std::vector<CSample*> a{new CSample, nullptr, new CSample};
    // Deletes each non-null element, then empties the vector and releases its storage; a second
    // call on the empty vector is expected to change nothing.
    DeleteArrayElements(a);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.capacity(), 0u);
    DeleteArrayElements(a);
    EXPECT_TRUE(a.empty());
}

} // namespace
