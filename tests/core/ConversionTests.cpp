#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/Availability.h"
#include "model/AngleSystems.h"
#include "model/Conversions.h"
#include "model/FormatIes.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// ------------------------------------------------------------------ sources

const char* const kEulumdat =
    "Test Lab\n3\n2\n4\n90\n5\n22.5\nRPT-7\nWall washer\nWW-1\nww.ldt\n2024 / QA\n"
    "1000\n100\n80\n900\n90\n20\n0\n0\n0\n"
    "95\n80\n1\n0\n"
    "1\n2\nT5 28W\n5200\n840\nRa 85\n62\n"
    "0.4\n0.45\n0.5\n0.55\n0.6\n0.65\n0.7\n0.75\n0.8\n0.85\n"
    "0\n90\n180\n270\n"
    "0\n22.5\n45\n67.5\n90\n"
    "100\n90\n70\n40\n0\n"
    "100\n80\n60\n30\n0\n"
    "100\n85\n65\n35\n2.5\n";

const char* const kIesTypeC =
    "IESNA:LM-63-2002\n[TEST] T-42\n[TESTLAB] Lab\n[ISSUEDATE] 2024\n[MANUFAC] Talmek\n"
    "[LUMCAT] DL-9\n[LUMINAIRE] Downlight\n[LAMPCAT] T5 28W\n[LAMP] Fluorescent\n"
    "TILT=tilt.dat\n"
    "1 3000 1 5 3 1 2 0.3 0.6 0.1\n1 1 35\n"
    "0 22.5 45 67.5 90\n0 90 180\n"
    "100 90 70 40 0\n100 80 60 30 0\n100 85 65 35 2.5\n";

const char* const kIesTypeB =
    "IESNA:LM-63-1995\n[TEST] B-1\n[MANUFAC] Talmek\nTILT=NONE\n"
    "1 1000 1 2 3 2 2 0 0 0\n1 1 70\n"
    "0 10\n-30 0 30\n"
    "50 40\n200 150\n50 40\n";

struct Source
{
    const char* name;   // file name: its extension picks the reader
    std::string text;
};

std::vector<Source> Sources()
{
    const std::string phillum = ReadFixture("phillum/linea.phl");
    std::string phillumB = Replace(phillum, "PTYP=C", "PTYP=B");
    phillumB = Replace(phillumB, "PLANA=   0.00   45.00   90.00 ", "PLANA= -45.00    0.00   45.00 ");
    return {
        {"tm14c.cib", ReadFixture("tm14/typec.cib")},
        {"tm14b.cib", ReadFixture("tm14/typeb.cib")},
        {"ldt.ldt", kEulumdat},
        {"iesc.ies", kIesTypeC},
        {"iesb.ies", kIesTypeB},
        {"phlc.phl", phillum},
        {"phlb.phl", phillumB},
    };
}

struct Target
{
    int format;
    const char* extension;
};

const Target kTargets[] = {{FORMAT_TM14, ".cib"},    {FORMAT_EULUMDAT, ".ldt"},
                           {FORMAT_IES, ".ies"},     {FORMAT_IES91, ".ies"},
                           {FORMAT_IES95, ".ies"},   {FORMAT_IES2002, ".ies"},
                           {FORMAT_PHILLUM, ".phl"}};

std::string Write(CFotometria& f)
{
    CTextWriter w;
    bool ok = false;
    switch (f.m_nFormat) {
    case FORMAT_TM14: ok = f.WriteTM14(w); break;
    case FORMAT_EULUMDAT: ok = f.WriteEulumdat(w); break;
    case FORMAT_PHILLUM: ok = f.WritePhillum(w); break;
    default: ok = f.WriteIes(w); break;
    }
    EXPECT_TRUE(ok);
    return w.Bytes();
}

int FindAngle(const Array& angles, double angle)
{
    for (int i = 0; i < angles.Size(); ++i)
        if (std::fabs(angles[i] - angle) < 1e-6)
            return i;
    return -1;
}

// Every intensity of the source is found at the same angles of `back`.
void ExpectSourceIntensities(const CFotometria& source, const CFotometria& back, double relative,
                             double absolute)
{
    for (int i = 0; i < source.m_vC.Size(); ++i) {
        const int r = FindAngle(back.m_vC, source.m_vC[i]);
        ASSERT_GE(r, 0) << "plane " << source.m_vC[i] << " is missing";
        for (int j = 0; j < source.m_vGamma.Size(); ++j) {
            const int c = FindAngle(back.m_vGamma, source.m_vGamma[j]);
            ASSERT_GE(c, 0) << "angle " << source.m_vGamma[j] << " is missing";
            const double v = source.m_mI.Get(i, j);
            EXPECT_NEAR(back.m_mI.Get(r, c), v, relative * std::fabs(v) + absolute)
                << "plane " << source.m_vC[i] << ", angle " << source.m_vGamma[j];
        }
    }
}

// A type-B table written as EULUMDAT holds the source's intensity in every
// direction of its type-C grid.
void ExpectResampledIntensities(const CFotometria& source, const CFotometria& back)
{
    ASSERT_EQ(back.m_vC.Size(), 144);
    ASSERT_EQ(back.m_vGamma.Size(), 73);
    for (int i = 0; i < 144; ++i)
        for (int j = 0; j < 73; ++j) {
            const double C = back.m_vC[i], gamma = back.m_vGamma[j];
            ASSERT_EQ(C, 2.5 * i);
            ASSERT_EQ(gamma, 2.5 * j);
            double V = 0, H = 0;
            TypeCToTypeB(C, gamma, V, H);
            const double v = source.GetIntensity(H, V, C, gamma);
            EXPECT_NEAR(back.m_mI.Get(i, j), v, 5e-6 * std::fabs(v) + 1e-9) << C << ", " << gamma;
        }
}

// Converts a copy of `source`, writes it, reads the file back and compares
// the intensities with the source's (or, where the conversion itself had to
// change the table's form, with the converted copy's).
void ExpectConversionReadsBack(const CFotometria& source, const Target& t)
{
    CFotometria copy(source);
    ConvertLikeTheCommand(copy, t.format);
    ASSERT_EQ(copy.m_nFormat, t.format);
    const std::string bytes = Write(copy);

    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes(std::string("converted") + t.extension, bytes)) << bytes;
    EXPECT_EQ(back.m_nFormat, t.format);
    if (t.format == FORMAT_EULUMDAT) {
        EXPECT_FALSE(back.m_bTypeB);
        if (source.m_bTypeB) {
            ExpectResampledIntensities(source, back);
            return;
        }
    } else {
        EXPECT_EQ(back.m_bTypeB, source.m_bTypeB);
    }
    // An absolute EULUMDAT table becomes the IES form of absolute data.
    const bool reformed =
        source.m_nFormat == FORMAT_EULUMDAT && source.m_bAbsolute && IsIesFormat(t.format);
    // PHILLUM writes two decimals of the value divided by CORR.
    const double absolute =
        t.format == FORMAT_PHILLUM ? 0.0051 * std::fabs(copy.m_dMultiplier) : 1e-9;
    ExpectSourceIntensities(reformed ? copy : source, back, 1e-5, absolute);

    if (IsIesFormat(source.m_nFormat) && IsIesFormat(t.format)) {
        EXPECT_EQ(back.m_nTilt, source.m_nTilt);
        EXPECT_EQ(back.m_strTiltFile, source.m_strTiltFile);
    }
}

TEST(Conversions, EveryDirectionReadsBackWithTheSameIntensities)
{
    for (const Source& s : Sources()) {
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(s.name, s.text)) << s.name;
        for (const Target& t : kTargets) {
            SCOPED_TRACE(std::string(s.name) + " to format " + std::to_string(t.format));
            ExpectConversionReadsBack(source, t);
        }
    }
}

TEST(Conversions, CorpusFilesConvertAndReadBack)
{
    const std::string corpus = SharedPath("corpus");
    if (corpus.empty())
        GTEST_SKIP() << "the shared corpus (../shared/corpus) is absent";
    // The first few files of every folder, in name order: each folder comes
    // from another program, with its own habits.
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (EqualsNoCase(ext, ".ldt") || EqualsNoCase(ext, ".ies")))
            folders[entry.path().parent_path().string()].push_back(entry.path().string());
    }
    ASSERT_FALSE(folders.empty());
    for (auto& folder : folders) {
        std::sort(folder.second.begin(), folder.second.end());
        if (folder.second.size() > 3)
            folder.second.resize(3);
        for (const std::string& path : folder.second) {
            const std::string name = std::filesystem::path(path).filename().string();
            CFotometria source;
            ASSERT_TRUE(source.LoadFromBytes(name, ReadFileBytes(path))) << path;
            for (const Target& t : kTargets) {
                SCOPED_TRACE(path + " to format " + std::to_string(t.format));
                ExpectConversionReadsBack(source, t);
            }
        }
    }
}

TEST(Conversions, ToTheSameFormatChangesNothing)
{
    for (const Source& s : Sources()) {
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes(s.name, s.text));
        const std::vector<std::string> header = f.m_saHeader;
        const int format = f.m_nFormat;
        if (format == FORMAT_TM14)
            f.ConvertToTM14();
        else if (format == FORMAT_EULUMDAT)
            f.ConvertToEulumdat();
        else if (format == FORMAT_PHILLUM)
            f.ConvertToPhillum();
        else
            f.ConvertToIes(format);
        EXPECT_EQ(f.m_saHeader, header) << s.name;
        EXPECT_EQ(f.m_nFormat, format) << s.name;
    }
}

// ------------------------------------------------------------------ headers

TEST(Conversions, HeaderLayouts)
{
    const std::string phillum = ReadFixture("phillum/linea.phl");
    struct Case
    {
        const char* name;
        std::string text;
        int target;
        std::vector<std::string> header;   // the lines expected, in order (the
                                           // converter's line as the English pack gives it)
    };
    const std::string today = FormatIssueDate(std::time(nullptr));
    const Case cases[] = {
        {"tm14c.cib", ReadFixture("tm14/typec.cib"), FORMAT_EULUMDAT,
         {"REF-001", "REF-001", "Downlight DL-200 asym", "Downlight DL-200", "tm14c.cib", "Orvanta 3.0"}},
        {"tm14c.cib", ReadFixture("tm14/typec.cib"), FORMAT_IES95,
         {"IESNA:LM-63-1995", "[TEST] REF-001", "[MANUFAC] REF-001", "[LUMCAT] Downlight DL-200",
          "[LUMINAIRE] Downlight DL-200 asym", "[LAMPCAT] T5 28W", "[LAMP] T5 28W"}},
        {"ldt.ldt", kEulumdat, FORMAT_TM14,
         {"CIBSE/1", "Test Lab", "Wall washer", "Wall washer", "T5", "T5", "", ""}},
        {"ldt.ldt", kEulumdat, FORMAT_IES2002,
         {"IESNA:LM-63-2002", "[TEST] RPT-7", "[MANUFAC] Test Lab", "[LUMCAT] WW-1",
          "[LUMINAIRE] Wall washer", "[LAMPCAT] T5", "[LAMP] T5", "[TESTLAB]",
          "[ISSUEDATE] " + today}},
        {"iesc.ies", Replace(kIesTypeC, "[LAMPCAT] T5 28W", "[LAMPCAT]   T5 28W "), FORMAT_TM14,
         {"CIBSE/1", "T-42", "DL-9", "DL-9", "T5 28W", "T5 28W", "", ""}},
        {"iesc.ies", kIesTypeC, FORMAT_EULUMDAT,
         {"Talmek", "T-42", "Downlight", "DL-9", "iesc.ies", "Orvanta 3.0"}},
        {"iesb.ies", kIesTypeB, FORMAT_IES91, {"IESNA91", "[TEST] B-1", "[MANUFAC] Talmek"}},
        // A file that begins with a keyword line keeps it.
        {"old.ies", "[TEST] OLD\n[MANUFAC] M\nTILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 1\n0\n0\n5\n",
         FORMAT_IES91, {"IESNA91", "[TEST] OLD", "[MANUFAC] M"}},
        {"phlc.phl", phillum, FORMAT_TM14,
         {"CIBSE/1", "LX-100", "LINEA-1200", "Linear pendant", "T5 2x28W", "T5 2x28W", "", ""}},
        {"phlc.phl", phillum, FORMAT_EULUMDAT,
         {"Talmek", "LX-100", "Linear pendant", "LINEA-1200", "phlc.phl", "Orvanta 3.0"}},
        {"phlc.phl", phillum, FORMAT_IES,
         {"IESNA", "[TEST] LX-100", "[MANUFAC] Talmek", "[LUMCAT] LINEA-1200",
          "[LUMINAIRE] Linear pendant", "[LAMPCAT] T5 2x28W", "[LAMP] T5 2x28W"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " to format " + std::to_string(c.target));
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes(c.name, c.text));
        ConvertLikeTheCommand(f, c.target);
        EXPECT_EQ(f.m_saHeader, c.header);
    }
}

TEST(Conversions, EulumdatLineOfTheConverterComesFromTheLanguage)
{
    auto table = std::make_shared<CMapStringTable>();
    table->Set(57126, "  Orvanta 3.0  ");
    SetStringTable(table);
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.cib", ReadFixture("tm14/typec.cib")));
    f.ConvertToEulumdat();
    SetStringTable(PackSourceStrings("ENG"));
    ASSERT_EQ(f.m_saHeader.size(), 6u);
    EXPECT_EQ(f.m_saHeader[5], "Orvanta 3.0");
}

TEST(Conversions, TM14Figures)
{
    // An EULUMDAT luminous area without width is round; the shape is the
    // opening's, whatever the luminaire's outline.
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("ldt.ldt", Replace(kEulumdat, "900\n90\n", "900\n0\n")));
    f.ConvertToTM14();
    EXPECT_EQ(f.m_nAreaShape, 5);
    EXPECT_NEAR(f.m_dInputWatts, 62 / 0.86, 1e-9);
    ASSERT_TRUE(f.LoadFromBytes("ldt.ldt", Replace(kEulumdat, "1000\n100\n80\n", "1000\n0\n80\n")));
    f.ConvertToTM14();
    EXPECT_EQ(f.m_nAreaShape, 2);

    ASSERT_TRUE(f.LoadFromBytes("ldt.ldt", kEulumdat));
    f.ConvertToTM14();
    EXPECT_EQ(f.m_nAreaShape, 2);

    // An IES tilt table gives the TM14 tilt its first angle.
    std::string tilted = Replace(kIesTypeC, "TILT=tilt.dat\n", "TILT=INCLUDE\n1\n3\n15 30 45\n1 0.9 0.8\n");
    ASSERT_TRUE(f.LoadFromBytes("t.ies", tilted));
    f.ConvertToTM14();
    EXPECT_EQ(f.m_dTilt, 15);
}

TEST(Conversions, EulumdatFigures)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("phlc.phl", ReadFixture("phillum/linea.phl")));
    f.ConvertToEulumdat();
    EXPECT_EQ(f.m_nIsym, 4);          // planes 0..90
    EXPECT_EQ(f.m_dMc, 8);
    EXPECT_EQ(f.m_dNg, 5);
    EXPECT_EQ(f.m_nAreaHeightC90, f.m_nAreaHeightC0);
    EXPECT_EQ(f.m_nAreaHeightC270, f.m_nAreaHeightC0);
    EXPECT_GT(f.m_dDFF, 99.0);        // a downlight
    EXPECT_NEAR(f.m_dLOR, f.m_dFlux / 10, 1e-9);
    EXPECT_EQ(f.m_dMultiplier, 1.234);   // kept: the table already holds it

    // No light: none goes down, and no division by zero.
    CFotometria dark;
    ASSERT_TRUE(dark.LoadFromBytes("a.cib", ReadFixture("tm14/typec.cib")));
    dark.m_mI = Matrix(dark.m_mI.Rows(), dark.m_mI.Cols());
    dark.ResetZonalFlux();
    dark.ConvertToEulumdat();
    EXPECT_EQ(dark.m_dDFF, 0);
    EXPECT_EQ(dark.m_dLOR, 0);
    EXPECT_EQ(dark.m_dMultiplier, 1);
}

TEST(Conversions, IesKeepsTiltFileAndAngleSystem)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("iesc.ies", kIesTypeC));
    f.ConvertToIes(FORMAT_IES91);
    EXPECT_EQ(f.m_nTilt, 2);
    EXPECT_EQ(f.m_strTiltFile, "tilt.dat");
    EXPECT_EQ(f.m_nUnits, 2);

    // A TM14 type-B table is written as IES photometric type B.
    ASSERT_TRUE(f.LoadFromBytes("b.cib", ReadFixture("tm14/typeb.cib")));
    f.ConvertToIes(FORMAT_IES95);
    EXPECT_EQ(f.m_nPhotometricType, 2);
    ASSERT_TRUE(f.LoadFromBytes("c.cib", ReadFixture("tm14/typec.cib")));
    f.ConvertToIes(FORMAT_IES95);
    EXPECT_EQ(f.m_nPhotometricType, 1);
}

TEST(Conversions, BallastLampFieldBetweenIesForms)
{
    // In 1995 the field is a factor already in the table; in 2019 it is the
    // generation type. Either way the other form's file says 1 and gives
    // the same table back.
    const std::string file1995 = "IESNA:LM-63-1995\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 0.9 10\n0 90\n0\n100 50\n";
    const std::string file2019 = "IES:LM-63-2019\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1.10001 10\n0 90\n0\n100 50\n";
    for (const auto& [from, to] : {std::pair{file1995, FORMAT_IES2002}, std::pair{file2019, FORMAT_IES95}}) {
        SCOPED_TRACE(from.substr(0, 16));
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes("f.ies", from));
        const CFotometria source(f);
        f.ConvertToIes(to);
        f.m_nFormat = to;
        EXPECT_EQ(f.m_dBallastLampFactor, 1.0);
        CFotometria back;
        ASSERT_TRUE(back.LoadFromBytes("f.ies", Write(f)));
        EXPECT_EQ(Values(back.m_mI), Values(source.m_mI));
    }
}

// The candela a photometry stands for in a direction: every table is per
// 1000 lm of its lamp sets' flux, absolute photometry included (an
// EULUMDAT one gives its luminaire's flux as the lamp flux; IES holds its
// own per 1000 lm of the flux the candela give).
double Candela(const CFotometria& f, double C, double gamma)
{
    return f.GetIntensityC(C, gamma) * SumLampFlux(f.m_aLamps) / 1000.0;
}

TEST(Conversions, AbsolutePhotometryKeepsItsCandelaInEveryFormat)
{
    // Two absolute lamps of 5200 lm (EULUMDAT's negative count): the table's
    // own flux is far from 1000 lm per klm, so a file that took the table
    // for candela, or candela for cd/klm, gives other light.
    const std::string ldt = Replace(kEulumdat, "1\n2\nT5 28W\n", "1\n-2\nT5 28W\n");
    const std::string ies = Replace(kIesTypeC, "1 3000 1 5 3 1", "1 -1 1 5 3 1");
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"abs.ldt", ldt}, {"abs.ies", ies}}) {
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(name, text)) << name;
        ASSERT_TRUE(source.m_bAbsolute) << name;
        for (const Target& t : kTargets) {
            SCOPED_TRACE(std::string(name) + " to format " + std::to_string(t.format));
            CFotometria copy(source);
            ConvertLikeTheCommand(copy, t.format);
            CFotometria back;
            ASSERT_TRUE(back.LoadFromBytes(std::string("converted") + t.extension, Write(copy)));
            const CLampara& lamp = *back.m_aLamps[0];
            // Only IES and EULUMDAT can say the photometry is absolute; TM14
            // and PHILLUM take the number of lamps as it is.
            if (IsIesFormat(t.format))
                EXPECT_TRUE(back.m_bAbsolute);
            else if (t.format == FORMAT_EULUMDAT)
                EXPECT_TRUE(back.m_bAbsolute && lamp.m_nCount < 0) << lamp.m_nCount;
            else
                EXPECT_GT(lamp.m_nCount, 0);
            for (double C = 0; C < 360; C += 45)
                for (double gamma = 0; gamma <= 90; gamma += 22.5) {
                    // TM14 holds no lamp flux: its table is per 1000 lm as
                    // the source's is.
                    const double want = t.format == FORMAT_TM14 ? source.GetIntensityC(C, gamma)
                                                                : Candela(source, C, gamma);
                    const double got = t.format == FORMAT_TM14 ? back.GetIntensityC(C, gamma)
                                                               : Candela(back, C, gamma);
                    EXPECT_NEAR(got, want, 1e-5 * want + 0.01) << "C " << C << ", gamma " << gamma;
                }
        }
    }
}

TEST(Conversions, FlatRectangularOpeningReadsBackInEveryIesForm)
{
    // 900 x 90 mm without height, as EULUMDAT, LM-63-2002 and LM-63-1995
    // say it.
    const std::string ldt = Replace(kEulumdat, "900\n90\n20\n", "900\n90\n0\n");
    const std::string ies2002 = Replace(kIesTypeC, "2 0.3 0.6 0.1\n", "2 0.09 0.9 0\n");
    const std::string ies95 = Replace(kIesTypeB, "2 2 0 0 0\n", "2 2 0.09 0.9 0\n");
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"flat.ldt", ldt},
                                     {"flat.ies", ies2002}, {"flat95.ies", ies95}}) {
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(name, text)) << name;
        double B = 0, E = 0, S = 0;
        ASSERT_TRUE(source.GetLuminousAreas(B, E, S)) << name;
        ASSERT_NEAR(B, 0.081, 1e-9) << name;
        for (int format : {FORMAT_IES, FORMAT_IES91, FORMAT_IES95, FORMAT_IES2002}) {
            SCOPED_TRACE(std::string(name) + " to format " + std::to_string(format));
            CFotometria copy(source);
            ConvertLikeTheCommand(copy, format);
            CFotometria back;
            ASSERT_TRUE(back.LoadFromBytes("converted.ies", Write(copy)));
            EXPECT_EQ(back.m_nAreaShape, 12);
            EXPECT_EQ(copy.m_nAreaShape, back.m_nAreaShape);
            double b = 0, e = 0, s = 0;
            EXPECT_TRUE(back.GetLuminousAreas(b, e, s));
            EXPECT_NEAR(b, B, 1e-9);
            EXPECT_EQ(e, 0.0);
            EXPECT_EQ(s, 0.0);
        }
    }
}

TEST(Conversions, IesHeaderIsLimitedTo30Lines)
{
    std::string text = "IESNA:LM-63-1995\n";
    for (int i = 0; i < 40; ++i)
        text += "[MORE] line " + std::to_string(i) + "\n";
    text += "TILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 1\n0\n0\n5\n";
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("long.ies", text));
    f.ConvertToIes(FORMAT_IES2002);
    ASSERT_EQ(f.m_saHeader.size(), 30u);
    EXPECT_EQ(f.m_saHeader[0], "IESNA:LM-63-2002");
    // The list is full: the added keywords replace its last line.
    EXPECT_EQ(f.m_saHeader[28], "[MORE] line 27");
    EXPECT_EQ(f.m_saHeader[29].rfind("[ISSUEDATE]", 0), 0u);
}

TEST(Conversions, PhillumCompletesThePlaneRange)
{
    struct Case
    {
        bool typeB;
        std::vector<double> planes;
        std::vector<double> expected;
    };
    // Type C planes that begin at neither 0 nor 90 name their directions
    // alone, and type B planes are dark beyond their ends: a boundary plane
    // would give either light it does not have.
    const Case cases[] = {
        {false, {15, 45, 75}, {15, 45, 75}},
        {false, {0, 90, 135}, {0, 90, 135, 180}},
        {false, {120, 180, 240}, {120, 180, 240}},
        {false, {0, 15, 345}, {0, 15, 345, 360}},
        {false, {30}, {30}},
        {true, {-30, 0, 30}, {-30, 0, 30}},
        {true, {0, 30, 60}, {0, 30, 60}},
        {false, {-30, 0, 30}, {-30, 0, 30}},
    };
    for (const Case& c : cases) {
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes("a.cib", ReadFixture("tm14/typec.cib")));
        f.m_bTypeB = c.typeB;
        SetTableByIndex(f, c.planes, Values(f.m_vGamma), [](int, int) { return 100.0; });
        f.ConvertToPhillum();
        EXPECT_EQ(f.m_nFormat, FORMAT_PHILLUM);
        EXPECT_EQ(Values(f.m_vC), c.expected)
            << c.planes.size() << " planes from " << c.planes.front();
        EXPECT_EQ(f.m_mI.Rows(), static_cast<int>(c.expected.size()));
    }
}

TEST(Conversions, MissingLampSetOrHeaderLineIsRefused)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("ldt.ldt", kEulumdat));
    CFotometria noLamps(f);
    noLamps.m_aLamps.clear();
    EXPECT_THROW(noLamps.ConvertToTM14(), CInvalidArgException);
    EXPECT_THROW(noLamps.ConvertToIes(FORMAT_IES), CInvalidArgException);

    CFotometria shortHeader(f);
    shortHeader.m_saHeader.resize(1);
    EXPECT_THROW(shortHeader.ConvertToTM14(), CInvalidArgException);
    EXPECT_THROW(shortHeader.ConvertToIes(FORMAT_IES), CInvalidArgException);

    CFotometria tm14;
    ASSERT_TRUE(tm14.LoadFromBytes("a.cib", ReadFixture("tm14/typec.cib")));
    tm14.m_saHeader.resize(3);
    EXPECT_THROW(tm14.ConvertToEulumdat(), CInvalidArgException);
    EXPECT_EQ(tm14.m_nFormat, FORMAT_TM14);   // refused before anything changed
}

TEST(Conversions, ResampleToTypeCKeepsEveryDirection)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("b.cib", ReadFixture("tm14/typeb.cib")));
    CFotometria source(f);
    ResampleToTypeC(f);
    EXPECT_FALSE(f.m_bTypeB);
    ASSERT_EQ(f.m_mI.Rows(), 144);
    ASSERT_EQ(f.m_mI.Cols(), 73);
    double V = 0, H = 0;
    TypeCToTypeB(0, 0, V, H);
    EXPECT_EQ(f.m_mI.Get(0, 0), source.GetIntensity(H, V, 0, 0));
    EXPECT_EQ(f.m_mI.Get(0, 0), 200);   // the nadir of the type-B table
}

} // namespace
