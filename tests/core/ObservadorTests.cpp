/*
 * Tests CObservador, which holds a position, a four-element direction vector and a name, and its
 * subclass CPosCamara. The tests cover default values, the homogeneous form of the position, and
 * copying, where assignment shares the vector's representation until one copy writes to it. They
 * also cover archive serialization, both directly and through the class registry as an object
 * record. For CPosCamara they check that storing writes nothing, and that loading reads the
 * position and name while leaving the vector untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "calc/Observador.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// Every field is set away from its default, so a copy or round trip shows which fields were
// carried. Only direction elements 0 and 2 are set, so the others stay 0.
CObservador MakeObserver()
{
    CObservador o;
    o.m_dX = -10;
    o.m_dY = 0.5;
    o.m_dZ = 1.5;
    o.m_vDirection.Element(0) = 86;
    o.m_vDirection.Element(2) = -1.5;
    o.m_strName = "Observador 1";
    return o;
}

} // namespace

TEST(ObservadorTest, DefaultsAndHomogeneousPosition)
{
    const CObservador o;
    EXPECT_EQ(o.m_dX, 0);
    EXPECT_EQ(o.m_dY, 0);
    EXPECT_EQ(o.m_dZ, 0);
    ASSERT_EQ(o.m_vDirection.Size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(o.m_vDirection[i], 0);
    EXPECT_TRUE(o.m_strName.empty());

    // GetHomogeneous appends 1 as a fourth coordinate, so (-10, 0.5, 1.5) becomes (-10, 0.5, 1.5,
    // 1).
    const ColumnVector h = MakeObserver().GetHomogeneous();
    ASSERT_EQ(h.Size(), 4);
    EXPECT_EQ(h[0], -10);
    EXPECT_EQ(h[1], 0.5);
    EXPECT_EQ(h[2], 1.5);
    EXPECT_EQ(h[3], 1);
}

TEST(ObservadorTest, CopiesShareTheVectorUntilOneWritesIt)
{
    const CObservador a = MakeObserver();
    CObservador b;
    b = a;
    // Equal Rep() after assignment shows both vectors share one storage. Writing through Element
    // on b then gives b its own storage, and a still reads 86.
    EXPECT_EQ(b.m_vDirection.Rep(), a.m_vDirection.Rep());
    EXPECT_EQ(b.m_strName, a.m_strName);
    b.m_vDirection.Element(0) = 1;
    EXPECT_EQ(a.m_vDirection[0], 86);
    EXPECT_NE(b.m_vDirection.Rep(), a.m_vDirection.Rep());

    // An alias lets b be assigned to itself without the compiler seeing a self-assignment.
    CObservador& self = b;
    b = self;   // assignment to itself leaves the vector alone
    EXPECT_EQ(b.m_vDirection[0], 1);

    CObservador c;
    c.m_strName = "keep";
    // CopyPosition takes only x, y and z, so c keeps its own name and its zero direction.
    c.CopyPosition(a);
    EXPECT_EQ(c.m_dX, -10);
    EXPECT_EQ(c.m_dY, 0.5);
    EXPECT_EQ(c.m_dZ, 1.5);
    EXPECT_EQ(c.m_strName, "keep");
    EXPECT_EQ(c.m_vDirection[0], 0);
}

TEST(ObservadorTest, ArchiveRoundTripAndEarlyEnd)
{
    std::vector<unsigned char> buffer;
    {
        CArchive ar(buffer, CArchive::store);
        CObservador o = MakeObserver();
        o.Serialize(ar);
    }
    // Three doubles, the vector (count and four doubles), the name.
    EXPECT_EQ(buffer.size(), 3 * 8 + 4 + 4 * 8 + 4 + std::string("Observador 1").size());

    CArchive in(buffer.data(), buffer.size());
    CObservador loaded;
    loaded.Serialize(in);
    EXPECT_EQ(loaded.m_dX, -10);
    EXPECT_EQ(loaded.m_dY, 0.5);
    EXPECT_EQ(loaded.m_dZ, 1.5);
    EXPECT_EQ(loaded.m_vDirection[0], 86);
    EXPECT_EQ(loaded.m_vDirection[2], -1.5);
    EXPECT_EQ(loaded.m_strName, "Observador 1");

    // With the last 3 bytes cut off, the name cannot be read in full, and Serialize throws rather
    // than returning.
    CArchive shortIn(buffer.data(), buffer.size() - 3);
    CObservador partial;
    EXPECT_THROW(partial.Serialize(shortIn), CArchiveException);

    // Through the class registry as an object record.
    std::vector<unsigned char> objects;
    {
        CArchive ar(objects, CArchive::store);
        CObservador o = MakeObserver();
        ar.WriteObject(&o);
    }
    CArchive objIn(objects.data(), objects.size());
    // ReadObject creates the object from the class record written by WriteObject, and the
    // unique_ptr owns it.
    std::unique_ptr<CObject> read(objIn.ReadObject(RUNTIME_CLASS(CObservador)));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<CObservador*>(read.get())->m_strName, "Observador 1");
}

TEST(ObservadorTest, CameraPositionIsReadOnly)
{
    std::vector<unsigned char> written;
    {
        CArchive ar(written, CArchive::store);
        CPosCamara camera;
        camera.m_dX = 1;
        camera.Serialize(ar);
    }
    // Storing a camera writes no bytes at all, even with a nonzero position.
    EXPECT_TRUE(written.empty());

    // A camera record: position and name, no vector.
    std::vector<unsigned char> record;
    {
        CArchive ar(record, CArchive::store);
        ar << 4.0 << 5.0 << 6.0 << std::string("Camara");
    }
    CPosCamara camera;
    // A direction element is set before loading so the test can show that loading leaves the
    // vector as it was.
    camera.m_vDirection.Element(1) = 7;
    CArchive in(record.data(), record.size());
    camera.Serialize(in);
    // Nothing left over shows that the camera read takes exactly three doubles and the name.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(camera.m_dX, 4);
    EXPECT_EQ(camera.m_dY, 5);
    EXPECT_EQ(camera.m_dZ, 6);
    EXPECT_EQ(camera.m_strName, "Camara");
    EXPECT_EQ(camera.m_vDirection[1], 7);
    EXPECT_TRUE(camera.IsKindOf(RUNTIME_CLASS(CObservador)));
}
