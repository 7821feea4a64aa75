// Save writes nothing that would come back as another photometry: a table
// that no file of its format holds, or a text its reader would refuse or
// read as other planes and angles, is refused with the reason before the
// old file is touched.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace {

// A table of `rows` x `cols` cells, all `value`.
Matrix Filled(int rows, int cols, double value)
{
    Matrix m(rows, cols);
    for (int i = 0; i < m.Size(); ++i)
        m.Element(i) = value;
    return m;
}

// The table without its gamma angles (columns) or C-planes (rows).
void DropAngles(CFotometria& f)
{
    f.m_vGamma = RowVector();
    f.m_mI = Matrix(f.m_vC.Size(), 0);
}

void DropPlanes(CFotometria& f)
{
    f.m_vC = ColumnVector();
    f.m_mI = Matrix(0, f.m_vGamma.Size());
}

const char* const kEveryFormat[] = {"tm14/typec.cib", "tm14/typeb.cib", "ldt/downlight.ldt",
                                    "ies/iesna91.ies", "ies/tilt-file-type-b.ies", "phillum/linea.phl"};

} // namespace

TEST(SaveChecks, ATableWithoutPlanesOrAnglesIsRefused)
{
    for (const char* file : kEveryFormat) {
        const std::string name = file;
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes(name.substr(name.find('/') + 1), ReadFixture(file)));
        const std::string angles = f.m_bTypeB ? "no vertical angles" : "no gamma angles";
        const std::string planes = f.m_bTypeB ? "no horizontal angles" : "no C-planes";
        ExpectSaveRefused({"no angles", file, DropAngles, angles.c_str()});
        ExpectSaveRefused({"no planes", file, DropPlanes, planes.c_str()});
    }
}

TEST(SaveChecks, EulumdatCountsFollowTheTable)
{
    // downlight.ldt: 7 gamma angles.
    for (double ng : {3.0, 0.0, 4294967295.0, 8.0})
        ExpectSaveRefused({"Ng", "ldt/downlight.ldt", [ng](CFotometria& f) { f.m_dNg = ng; },
                       "but the table has 7 gamma angles"});
}

TEST(SaveChecks, WhatTheReaderWouldRefuseOrReadAsOtherAnglesIsRefused)
{
    const double beyond = std::numeric_limits<double>::max() / 8;
    const SaveRefusal cases[] = {
        {"IES lamp count -5", "ies/iesna91.ies", [](CFotometria& f) { f.m_aLamps[0]->m_nCount = -5; },
         "number of lamps -5"},
        {"IES lamp count 200000", "ies/iesna91.ies",
         [](CFotometria& f) { f.m_aLamps[0]->m_nCount = 200000; }, "number of lamps 200000"},
        {"IES gamma 200", "ies/iesna91.ies",
         [](CFotometria& f) { f.m_vGamma.Element(f.m_vGamma.Size() - 1) = 200; }, "200"},
        {"IES C 1e9", "ies/iesna91.ies",
         [](CFotometria& f) { f.m_vC.Element(f.m_vC.Size() - 1) = 1e9; }, "1e+09"},
        {"PHILLUM NLPS 2147483647", "phillum/linea.phl",
         [](CFotometria& f) { f.m_aLamps[0]->m_nCount = 2147483647; }, "NLPS=2147483647"},
        {"EULUMDAT value DBL_MAX/8", "ldt/downlight.ldt",
         [beyond](CFotometria& f) { f.m_mI.Element(0, 0) = beyond; }, "beyond the range of numbers"},
        {"IES value DBL_MAX/8", "ies/iesna91.ies",
         [beyond](CFotometria& f) { f.m_mI.Element(0, 0) = beyond; }, "beyond the range of numbers"},
        {"PHILLUM value DBL_MAX/8", "phillum/linea.phl",
         [beyond](CFotometria& f) { f.m_mI.Element(0, 0) = beyond; }, "beyond the range of numbers"},
        {"TM14 value DBL_MAX/8", "tm14/typec.cib",
         [beyond](CFotometria& f) { f.m_mI.Element(0, 0) = beyond; }, "beyond the range of numbers"},
        // An unsorted list, as a conversion of one into IES would give.
        {"IES gamma 0, 90, 45", "ies/iesna91.ies",
         [](CFotometria& f) {
             f.m_vGamma = MakeVector<RowVector>({0, 90, 45});
             f.m_mI = Filled(f.m_vC.Size(), 3, 100.0);
         },
         "gamma angles are not in ascending order (45 after 90)"},
        // A photometry that is type C in the program but whose file says B.
        {"IES photometric type 2 over a type C table", "ies/iesna91.ies",
         [](CFotometria& f) { f.m_nPhotometricType = 2; }, "read back as a type B table"},
    };
    for (const SaveRefusal& c : cases)
        ExpectSaveRefused(c);
}

TEST(SaveChecks, AFileNameThatHidesTheFormatIsRefused)
{
    TempDir dir;
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("downlight.ldt", ReadFixture("ldt/downlight.ldt")));
    f.m_strFolder = dir.path;
    f.m_strFileName = "downlight.txt";
    std::string error;
    EXPECT_FALSE(f.Save(&error));
    EXPECT_NE(error.find("downlight.txt is not read in its format"), std::string::npos) << error;
    EXPECT_TRUE(dir.List().empty());
    // Formats known by their first line take any name.
    CFotometria t;
    ASSERT_TRUE(t.LoadFromBytes("typec.cib", ReadFixture("tm14/typec.cib")));
    t.m_strFolder = dir.path;
    t.m_strFileName = "typec.txt";
    EXPECT_TRUE(t.Save(&error)) << error;
}

TEST(SaveChecks, WhatReadsBackAsTheSamePhotometryIsWritten)
{
    // Every fixture, and a TM14 table that its file closes at gamma 90.
    for (const char* file : kEveryFormat) {
        SCOPED_TRACE(file);
        TempDir dir;
        const std::string name = std::string("a") + std::string(file).substr(std::string(file).rfind('.'));
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes(name, ReadFixture(file)));
        f.m_strFolder = dir.path;
        std::string error;
        EXPECT_TRUE(f.Save(&error)) << error;
    }
    TempDir dir;
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.cib", ReadFixture("tm14/typec.cib")));
    ASSERT_FALSE(f.m_bTypeB);
    f.m_vGamma = MakeVector<RowVector>({0, 40, 80});
    f.m_mI = Filled(f.m_vC.Size(), 3, 50.0);
    f.m_strFolder = dir.path;
    std::string error;
    ASSERT_TRUE(f.Save(&error)) << error;
    CFotometria back;
    back.m_strFileName = "a.cib";
    ASSERT_TRUE(back.Load(dir.path));
    EXPECT_EQ(Values(back.m_vGamma), (std::vector<double>{0, 40, 80, 90}));
}
