/*
 * Tests how CFotometria and CModelo records are written to and read from the archive. Store and
 * Load round-trip an object through WriteObject and ReadObject. The hand writers lay out the same
 * record field by field for a chosen schema, so the bytes can be compared with what the classes
 * write, and older schemas can be read back. Other cases cover prefixes of a record that must
 * throw, the dialog pointer that is never stored, arrays that stay as they were when a load fails,
 * and the clamping of CModelo's factors on load.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "calc/ZonalFlux.h"
#include "calc/ZoneLumens.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "model/Modelo.h"
#include "platform/Archive.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The object goes into a new buffer with its class record in front, which is the form Load and the
// hand-written layouts expect.
Bytes Store(const CObject& object)
{
    Bytes buf;
    CArchive ar(buf, CArchive::store);
    ar.WriteObject(&object);
    return buf;
}

// Reads one object of exactly the class `cls`, which is T's, and checks
// that the whole record was used.
template <class T>
std::unique_ptr<T> Load(const Bytes& buf, const CRuntimeClass* cls)
{
    // Remaining() of 0 shows that the reader used every byte written. The class check asks for the
    // exact class, not one derived from it.
    CArchive in(buf.data(), buf.size());
    std::unique_ptr<CObject> read(in.ReadObject(cls));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(read && read->GetRuntimeClass() == cls);
    return std::unique_ptr<T>(static_cast<T*>(read.release()));
}

std::unique_ptr<CFotometria> LoadPhotometry(const Bytes& buf)
{
    return Load<CFotometria>(buf, RUNTIME_CLASS(CFotometria));
}

std::unique_ptr<CModelo> LoadModel(const Bytes& buf)
{
    return Load<CModelo>(buf, RUNTIME_CLASS(CModelo));
}

// The layout that RecordLayoutIsTheStreamOrder compares with WriteObject's output: a marker word
// of all ones, the schema number, then the class name.
void ClassHeader(CArchive& ar, const char* name, std::uint32_t schema)
{
    ar << std::uint32_t(0xFFFFFFFFu) << schema << std::string(name);
}

// The photometry record written field by field in stream order, as a build
// writing `schema` lays it out: the symmetry code and the values derived
// after reading came with schema 3.
void WriteRecordByHand(CArchive& ar, const CFotometria& f, int schema)
{
    // Every int field is written as a 32-bit value, whatever width int has.
    auto i32 = [&](int v) { ar << static_cast<std::int32_t>(v); };
    i32(f.m_nId);
    ar << f.m_bModified << f.m_bHasData;
    i32(f.m_nFormat);
    ar << f.m_strFolder << f.m_strManufacturer << f.m_strLuminaire << f.m_strFileName
       << f.m_strReference;
    // Nine size fields, in the order the reader expects them.
    for (int v : {f.m_nLength, f.m_nWidth, f.m_nHeight, f.m_nAreaLength, f.m_nAreaWidth,
                  f.m_nAreaHeightC0, f.m_nAreaHeightC90, f.m_nAreaHeightC180, f.m_nAreaHeightC270})
        i32(v);
    ar << f.m_dFlux << f.m_bTypeB << f.m_dTilt << f.m_dMc << f.m_dDc << f.m_dNg << f.m_dDg
       << f.m_dDFF << f.m_dLOR << f.m_aDirectRatios;
    // Each lamp set as an object: the first with the class record of
    // CLampara, the later ones referring to it as the archive's second
    // class (the photometry's own class is the first).
    ar.WriteCount(f.m_aLamps.size());
    for (std::size_t i = 0; i < f.m_aLamps.size(); ++i) {
        if (i == 0)
            ClassHeader(ar, "CLampara", 1);
        else
            ar << std::uint32_t(2);
        // Only the lamp's own fields follow here, after its class record or class reference
        // written just above.
        CLampara(*f.m_aLamps[i]).Serialize(ar);
    }
    ar << f.m_dMultiplier;
    i32(f.m_nItyp);
    i32(f.m_nIsym);
    ar << f.m_dArea76;
    i32(f.m_nTilt);
    i32(f.m_nLampToLuminaire);
    ar << f.m_strTiltFile << f.m_aTiltAngles << f.m_aTiltFactors;
    for (int v : {f.m_nShape, f.m_nAreaShape, f.m_nPhotometricType, f.m_nUnits})
        i32(v);
    ar << f.m_dBallastLampFactor << f.m_dBallastFactor << f.m_dInputWatts;
    // From schema 3 the symmetry code sits between the ballast values and the tables. Schemas 1
    // and 2 go straight on to the tables.
    if (schema >= 3)
        i32(f.m_nSymmetry);
    // The intensity table is written as its Array2 base, then the C and gamma vectors.
    ar << static_cast<const Array2&>(f.m_mI) << f.m_vC << f.m_vGamma;
    // The header lines go as a count followed by each line.
    ar.WriteCount(f.m_saHeader.size());
    for (const std::string& s : f.m_saHeader)
        ar << s;
    if (schema >= 3)
        ar << f.m_bAbsolute << f.m_bFluxBalanced << f.m_vZonalFlux
           << false;   // no record of figures read from a file
}

// Writes what CModelo adds after the photometry record. Schema 4 opens with two texts, schemas 2
// to 4 then have two numbers, and every schema ends with the same six values. So schema 1 writes
// just the last six, and schema 3 writes the numbers and the last six. m_nData4 and m_nData5 are
// never written.
void WriteModelTailByHand(CArchive& ar, const CModelo& m, int schema)
{
    if (schema == 4)
        ar << m.m_strData3 << m.m_strData2;
    if (schema >= 2 && schema <= 4)
        ar << std::int32_t(m.m_nData2) << std::int32_t(m.m_nData1);
    ar << m.m_strData1 << m.m_dFactor3 << m.m_dFactor1 << m.m_dFactor2
       << std::int32_t(m.m_nIndex) << std::int32_t(m.m_nData3);
}

// Every field gets its own value, so a swapped or shifted field shows up. m_nData4 and m_nData5
// are set only so that the tests can see they are not stored.
void FillModel(CModelo& m)
{
    FillPhotometry(m);
    m.m_nData1 = 11;
    m.m_nData2 = 22;
    m.m_strData1 = "uno";
    m.m_strData2 = "dos";
    m.m_strData3 = "tres";
    m.m_nIndex = 5;
    m.m_dFactor1 = 0.8;
    m.m_dFactor2 = 0.9;
    m.m_dFactor3 = 0.75;
    m.m_nData3 = 33;
    m.m_nData4 = 44;
    m.m_nData5 = 55;
}

} // namespace

TEST(ArchiveRecordTest, PhotometryRoundTripKeepsEveryStoredMember)
{
    CFotometria f;
    FillPhotometry(f);
    auto loaded = LoadPhotometry(Store(f));
    ExpectSameStoredMembers(f, *loaded);
    // The default set of the new object is replaced, not kept beside them.
    EXPECT_EQ(loaded->m_aLamps.size(), 2u);
    // The loaded object records the schema it was read with. Today's writer uses 3, as
    // RecordLayoutIsTheStreamOrder also shows.
    EXPECT_EQ(loaded->m_nSchema, 3);
    EXPECT_FALSE(loaded->m_bLoadOK);

    // An untouched photometry comes back untouched too.
    CFotometria fresh;
    // A default-built photometry must survive the round trip as well.
    ExpectSameStoredMembers(fresh, *LoadPhotometry(Store(fresh)));
}

TEST(ArchiveRecordTest, FiguresAreTheSameAfterUndo)
{
    // A luminaire that throws a little more light towards C 0 than towards
    // C 180, with some uplight, as a reader leaves it.
    CFotometria f;
    f.m_nFormat = FORMAT_EULUMDAT;
    f.m_vC = MakeVector<ColumnVector>({0, 45, 90, 135, 180, 225, 270, 315});
    f.m_vGamma = RowVector(19);
    for (int j = 0; j < 19; ++j)
        f.m_vGamma.Element(j) = 10.0 * j;
    // The table has 8 C planes 45 degrees apart and 19 gamma angles 0 to 180 in steps of 10. Up to
    // 90 degrees the value is 300 cos gamma + 5, above that 20, scaled by 1 + 0.05 cos C. At gamma
    // 0 this gives 305 × 1.05 = 320.25 at C 0 and 305 × 0.95 = 289.75 at C 180.
    f.m_mI = Matrix(8, 19);
    for (int i = 0; i < 8; ++i) {
        const double c = f.m_vC[i] * kDegToRad;
        for (int j = 0; j < 19; ++j) {
            const double g = f.m_vGamma[j] * kDegToRad;
            f.m_mI.Element(i, j) = (j <= 9 ? 300 * std::cos(g) + 5 : 20.0) * (1 + 0.05 * std::cos(c));
        }
    }
    f.m_aLamps[0]->m_nCount = -1;
    f.m_aLamps[0]->m_dLampFlux = 4200;
    f.m_bAbsolute = true;
    // The flag is taken from the computed check. The assert keeps the test to a balanced
    // luminaire.
    f.m_bFluxBalanced = f.IsFluxBalanced();
    ASSERT_TRUE(f.m_bFluxBalanced);

    struct Figures {
        std::vector<double> zonal;
        std::array<double, 4> code;
        std::string rating;
        double total;
    };
    // Collects the figures derived from the data: zonal flux, the CIE flux code from it and
    // m_dFlux, and the LCS zone rating with its total. These are compared with exact equality, so
    // the reload must reproduce them bit for bit.
    auto figures = [](CFotometria& p) {
        Figures r;
        const ColumnVector zonal = p.GetZonalFlux();
        r.zonal = Values(zonal);
        r.code = CieFluxCode(zonal, p.m_dFlux);
        stZoneLumens zone;
        p.GetLCSZoneLumens(p.m_bFluxBalanced, r.rating, 0, zone);
        r.total = zone.Total;
        return r;
    };
    const Figures before = figures(f);
    auto loaded = LoadPhotometry(Store(f));
    const Figures after = figures(*loaded);
    EXPECT_EQ(after.zonal, before.zonal);
    EXPECT_EQ(after.code, before.code);
    EXPECT_EQ(after.rating, before.rating);
    EXPECT_EQ(after.total, before.total);
    EXPECT_EQ(loaded->m_bFluxBalanced, f.m_bFluxBalanced);
    EXPECT_EQ(loaded->m_bAbsolute, true);
}

// Any reordered, added or dropped field makes the class's bytes differ from the hand-written
// layout.
TEST(ArchiveRecordTest, RecordLayoutIsTheStreamOrder)
{
    CFotometria f;
    FillPhotometry(f);
    Bytes byHand;
    {
        CArchive ar(byHand, CArchive::store);
        ClassHeader(ar, "CFotometria", 3);
        WriteRecordByHand(ar, f, 3);
    }
    EXPECT_EQ(Store(f), byHand);
}

// The fake window belongs to withWindow and is released only when that object goes at the end of
// the test. The loaded copy has none and destroys none.
TEST(ArchiveRecordTest, WindowIsNeitherStoredNorTouched)
{
    WndLog log;
    CFotometria withWindow;
    FillPhotometry(withWindow);
    withWindow.m_pDlg.reset(new CFakeWnd(log));
    CFotometria without;
    FillPhotometry(without);

    const Bytes stored = Store(withWindow);
    EXPECT_EQ(stored, Store(without));
    auto loaded = LoadPhotometry(stored);
    EXPECT_EQ(loaded->m_pDlg, nullptr);
    loaded.reset();
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_EQ(log.deleted, 0);
    EXPECT_NE(withWindow.m_pDlg, nullptr);
}

// A record without the symmetry code still has to read the tables and header in the right place.
// m_nSymmetry is then left at 4, the value ModeloTest shows as the default.
TEST(ArchiveRecordTest, EarlierSchemaHasNoSymmetryCode)
{
    CFotometria f;
    FillPhotometry(f);
    for (std::uint32_t schema : {1u, 2u}) {
        SCOPED_TRACE(schema);
        Bytes buf;
        {
            CArchive ar(buf, CArchive::store);
            ClassHeader(ar, "CFotometria", schema);
            WriteRecordByHand(ar, f, static_cast<int>(schema));
        }
        auto loaded = LoadPhotometry(buf);
        EXPECT_EQ(loaded->m_nSchema, static_cast<int>(schema));
        EXPECT_EQ(loaded->m_nSymmetry, 4);
        EXPECT_EQ(Values(loaded->m_mI), Values(f.m_mI));
        EXPECT_EQ(loaded->m_saHeader, f.m_saHeader);
        EXPECT_EQ(loaded->m_aLamps.size(), 2u);
    }
}

// Every prefix, from 0 bytes up to one byte short, of a CModelo record is read asking for
// CFotometria, and each must throw. The delete frees anything a read returned instead of throwing.
TEST(ArchiveRecordTest, TruncatedRecordFailsCleanly)
{
    CModelo m;
    FillModel(m);
    const Bytes buf = Store(m);
    // Every cut ends in an archive error; the sanitizer build reports any
    // object left behind or any read past the cut.
    for (std::size_t n = 0; n < buf.size(); ++n) {
        CArchive in(buf.data(), n);
        EXPECT_THROW(delete in.ReadObject(RUNTIME_CLASS(CFotometria)), CArchiveException)
            << n << " of " << buf.size() << " bytes";
    }
}

// restored starts with one default element. After the load it holds exactly the two stored ones,
// so loading replaces the contents and does not append.
TEST(ArchiveRecordTest, PhotometryArrayRoundTrip)
{
    CPhotometryArray workspace;
    workspace.push_back(std::make_unique<CFotometria>());
    workspace.push_back(std::make_unique<CFotometria>());
    FillPhotometry(*workspace[0]);
    workspace[1]->m_nId = 2;
    workspace[1]->m_strFileName = "b.ldt";

    Bytes buf;
    {
        CArchive ar(buf, CArchive::store);
        SerializePhotometryArray(ar, workspace);
    }
    CPhotometryArray restored;
    restored.push_back(std::make_unique<CFotometria>());
    {
        CArchive in(buf, CArchive::load);
        SerializePhotometryArray(in, restored);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    ASSERT_EQ(restored.size(), 2u);
    ExpectSameStoredMembers(*workspace[0], *restored[0]);
    ExpectSameStoredMembers(*workspace[1], *restored[1]);

    // A damaged snapshot leaves the array as it was.
    CArchive cut(buf.data(), buf.size() - 1);
    // With the last byte missing the load throws, and restored must still hold the two earlier
    // elements unchanged.
    EXPECT_THROW(SerializePhotometryArray(cut, restored), CArchiveException);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[1]->m_strFileName, "b.ldt");
}

// The first part covers the defaults of an object made through the runtime-class factory. The
// second checks that building a CModelo from a photometry copies the stored members but not the
// window, and that the window stays with the photometry. It is destroyed and deleted once, when f
// goes.
TEST(ModeloTest, DefaultsAndConstructionFromAPhotometry)
{
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CModelo)->CreateObject());
    const auto& d = *static_cast<const CModelo*>(created.get());
    EXPECT_EQ(d.m_aLamps.size(), 1u);
    EXPECT_EQ(d.m_nSymmetry, 4);
    EXPECT_EQ(d.m_nIndex, -1);
    EXPECT_EQ(d.m_dFactor1, 1.0);
    EXPECT_EQ(d.m_dFactor2, 1.0);
    EXPECT_EQ(d.m_dFactor3, 1.0);
    EXPECT_EQ(d.m_nData1 | d.m_nData2 | d.m_nData3 | d.m_nData4 | d.m_nData5, 0);
    EXPECT_TRUE(d.m_strData1.empty() && d.m_strData2.empty() && d.m_strData3.empty());

    WndLog log;
    {
        CFotometria f;
        FillPhotometry(f);
        f.m_pDlg.reset(new CFakeWnd(log));
        {
            CModelo m(f);
            EXPECT_EQ(m.m_pDlg, nullptr);
            ExpectSameStoredMembers(f, m);
            EXPECT_EQ(m.m_nIndex, -1);
            // The product is 1 only if all three factors keep their default of 1.
            EXPECT_EQ(m.m_dFactor1 * m.m_dFactor2 * m.m_dFactor3, 1.0);
        }
        EXPECT_EQ(log.destroyed, 0);
        EXPECT_EQ(log.deleted, 0);
        EXPECT_NE(f.m_pDlg, nullptr);
    }
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.deleted, 1);
}

TEST(ModeloTest, RoundTripKeepsStoredValuesOnly)
{
    CModelo m;
    FillModel(m);
    auto loaded = LoadModel(Store(m));
    ExpectSameStoredMembers(m, *loaded);
    EXPECT_EQ(loaded->m_nData1, 11);
    EXPECT_EQ(loaded->m_nData2, 22);
    EXPECT_EQ(loaded->m_nData3, 33);
    EXPECT_EQ(loaded->m_strData1, "uno");
    EXPECT_EQ(loaded->m_strData2, "dos");
    EXPECT_EQ(loaded->m_strData3, "tres");
    EXPECT_EQ(loaded->m_nIndex, 5);
    EXPECT_EQ(loaded->m_dFactor1, 0.8);
    EXPECT_EQ(loaded->m_dFactor2, 0.9);
    EXPECT_EQ(loaded->m_dFactor3, 0.75);
    // The tail writer never writes m_nData4 and m_nData5, so they come back at their default of 0.
    EXPECT_EQ(loaded->m_nData4, 0);
    EXPECT_EQ(loaded->m_nData5, 0);
}

// Loading takes the absolute value and caps it at 1: -0.5 becomes 0.5, 2 becomes 1, and 0.25 stays
// as it is.
TEST(ModeloTest, LoadedFactorsAreMadeNonNegativeAndCappedAtOne)
{
    CModelo m;
    m.m_dFactor1 = -0.5;
    m.m_dFactor2 = 2;
    m.m_dFactor3 = 0.25;
    auto loaded = LoadModel(Store(m));
    EXPECT_EQ(loaded->m_dFactor1, 0.5);
    EXPECT_EQ(loaded->m_dFactor2, 1.0);
    EXPECT_EQ(loaded->m_dFactor3, 0.25);
}

TEST(ModeloTest, EarlierSchemasCarryFewerValues)
{
    CModelo m;
    FillModel(m);
    struct Case {
        std::uint32_t schema;
        bool hasNumbers;   // m_nData1, m_nData2
        bool hasTexts;     // m_strData2, m_strData3
        // The expected symmetry is the stored code from schema 3 on, and the default 4 before it.
        int symmetry;
    } cases[] = {
        {1, false, false, 4}, {2, true, false, 4}, {3, true, false, 2}, {4, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        Bytes buf;
        {
            CArchive ar(buf, CArchive::store);
            ClassHeader(ar, "CModelo", c.schema);
            WriteRecordByHand(ar, m, static_cast<int>(c.schema));
            WriteModelTailByHand(ar, m, static_cast<int>(c.schema));
        }
        // Only schema 4 matches the bytes the class writes today, so the hand-written layout is
        // checked against Store for that schema alone.
        if (c.schema == 4) {
            EXPECT_EQ(buf, Store(m));
        }
        auto loaded = LoadModel(buf);
        EXPECT_EQ(loaded->m_nSymmetry, c.symmetry);
        EXPECT_EQ(loaded->m_nData1, c.hasNumbers ? 11 : 0);
        EXPECT_EQ(loaded->m_nData2, c.hasNumbers ? 22 : 0);
        EXPECT_EQ(loaded->m_strData2, c.hasTexts ? "dos" : "");
        EXPECT_EQ(loaded->m_strData3, c.hasTexts ? "tres" : "");
        EXPECT_EQ(loaded->m_strData1, "uno");
        EXPECT_EQ(loaded->m_dFactor1, 0.8);
        EXPECT_EQ(loaded->m_nIndex, 5);
        EXPECT_EQ(loaded->m_nData3, 33);
    }
}
