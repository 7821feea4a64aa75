// A save reads back with the intensities and the lamp flux it was made
// from, or is refused with the value and the reason: factors carried over
// from a format that does not scale its table by them, a correction factor
// that two decimals cannot hold the table with, fields a reader would take
// otherwise than the writer meant them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calc/ZonalFlux.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace {

// Saves `f` as `name` and reads the file back into `back`; false with the
// reason when the save is refused.
bool SaveAndReadBack(CFotometria& f, const std::string& name, CFotometria& back, std::string& why)
{
    TempDir dir;
    f.m_strFolder = dir.path;
    f.m_strFileName = name;
    if (!f.Save(&why))
        return false;
    back.m_strFileName = name;
    EXPECT_TRUE(back.Load(dir.path, &why)) << why;
    return true;
}

// Every intensity within six significant digits of the table's peak.
void ExpectSameTable(const CFotometria& f, const CFotometria& back, double relative = 1e-5)
{
    ASSERT_EQ(back.m_mI.Rows(), f.m_mI.Rows());
    ASSERT_GE(back.m_mI.Cols(), f.m_mI.Cols());
    double peak = 0;
    for (int i = 0; i < f.m_mI.Size(); ++i)
        peak = std::max(peak, std::fabs(f.m_mI[i]));
    ASSERT_GT(peak, 0.0);
    for (int r = 0; r < f.m_mI.Rows(); ++r)
        for (int c = 0; c < f.m_mI.Cols(); ++c)
            EXPECT_NEAR(back.m_mI.Get(r, c), f.m_mI.Get(r, c), relative * peak)
                << "plane " << f.m_vC[r] << ", angle " << f.m_vGamma[c];
}

std::string ReplaceLine(const std::string& text, int index, const std::string& line)
{
    std::istringstream in(ToLf(text));
    std::string out, l;
    for (int i = 0; std::getline(in, l); ++i)
        out += (i == index ? line : l) + "\n";
    return out;
}

const int kIesTargets[] = {FORMAT_IES, FORMAT_IES91, FORMAT_IES95, FORMAT_IES2002};
const int kEveryTarget[] = {FORMAT_TM14,   FORMAT_EULUMDAT, FORMAT_IES,    FORMAT_IES91,
                            FORMAT_IES95,  FORMAT_IES2002,  FORMAT_PHILLUM};

std::string NameFor(int format)
{
    switch (format) {
    case FORMAT_TM14: return "a.cib";
    case FORMAT_EULUMDAT: return "a.ldt";
    case FORMAT_PHILLUM: return "a.phl";
    default: return "a.ies";
    }
}

// The candela of `f` in a direction: a table is per 1000 lm of its lamp
// sets' flux, and one without lamp flux counts as candela. TM14 holds no
// lamp flux: with `relative` the table is taken as it stands.
double Candela(const CFotometria& f, double C, double gamma, bool relative)
{
    const double flux = relative ? 0.0 : SumLampFlux(f.m_aLamps);
    return f.GetIntensityC(C, gamma) * (flux > 0.0 ? flux / 1000.0 : 1.0);
}

// `back` gives the candela of `source` in every direction (every 15
// degrees), within `relative` of their peak.
void ExpectSameCandela(const CFotometria& source, const CFotometria& back, double relative)
{
    const bool tm14 = back.m_nFormat == FORMAT_TM14;
    double peak = 0;
    for (double C = 0; C < 360; C += 15)
        for (double gamma = 0; gamma <= 180; gamma += 15)
            peak = std::max(peak, Candela(source, C, gamma, tm14));
    ASSERT_GT(peak, 0.0);
    for (double C = 0; C < 360; C += 15)
        for (double gamma = 0; gamma <= 180; gamma += 15)
            EXPECT_NEAR(Candela(back, C, gamma, tm14), Candela(source, C, gamma, tm14),
                        relative * peak)
                << "C " << C << ", gamma " << gamma;
}

// Every copy of `source` saves and reads back with its candela.
void ExpectEveryCopyKeepsTheCandela(const CFotometria& source)
{
    for (int target : kEveryTarget) {
        SCOPED_TRACE("to format " + std::to_string(target));
        CFotometria copy(source);
        ConvertLikeTheCommand(copy, target);
        CFotometria back;
        std::string why;
        ASSERT_TRUE(SaveAndReadBack(copy, NameFor(target), back, why)) << why;
        ExpectSameCandela(source, back, target == FORMAT_PHILLUM ? 2e-4 : 2e-5);
    }
}

} // namespace

// EULUMDAT's conversion factor and TM14's ballast factor do not scale their
// own tables; an IES or PHILLUM file multiplies its values by the factor it
// gives. Carried over as 0, 1e8 or 1e300, the converted copy still reads
// back with the table the window shows, and with its lamp flux.
TEST(SaveReadBack, ConvertedFactorsThatDoNotScaleTheirTableKeepIt)
{
    struct Case
    {
        const char* what;
        std::string name;
        std::string text;
    };
    const std::string ldt = ReadFixture("ldt/downlight.ldt");
    const std::string cib = ToLf(ReadFixture("tm14/typec.cib"));
    const Case cases[] = {
        {"EULUMDAT factor 0", "a.ldt", ReplaceLine(ldt, 23, "0")},
        {"EULUMDAT factor 0x10", "a.ldt", ReplaceLine(ldt, 23, "0x10")},
        {"EULUMDAT factor 1e8", "a.ldt", ReplaceLine(ldt, 23, "1e8")},
        {"EULUMDAT factor 2147483648", "a.ldt", ReplaceLine(ldt, 23, "2147483648")},
        {"EULUMDAT factor 1e300", "a.ldt", ReplaceLine(ldt, 23, "1e300")},
        {"TM14 ballast factor 0", "a.cib", Replace(cib, "1 56 62", "0 56 62")},
        {"TM14 ballast factor 1e8", "a.cib", Replace(cib, "1 56 62", "1e8 56 62")},
        // TM14 gives no lamp lumens: an IES file of its 0 lamps would give 0 lm.
        {"TM14 of 0 lamps", "a.cib", ReadFixture("tm14/typeb.cib")},
    };
    for (const Case& c : cases) {
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(c.name, c.text)) << c.what;
        std::vector<int> targets(std::begin(kIesTargets), std::end(kIesTargets));
        targets.push_back(FORMAT_PHILLUM);
        for (int target : targets) {
            SCOPED_TRACE(std::string(c.what) + " to format " + std::to_string(target));
            CFotometria copy(source);
            ConvertLikeTheCommand(copy, target);
            CFotometria back;
            std::string why;
            ASSERT_TRUE(SaveAndReadBack(copy, target == FORMAT_PHILLUM ? "a.phl" : "a.ies", back, why))
                << why;
            ExpectSameTable(copy, back, target == FORMAT_PHILLUM ? 1e-4 : 1e-5);
            EXPECT_NEAR(back.m_aLamps[0]->m_dLampFlux, copy.m_aLamps[0]->m_dLampFlux,
                        1e-5 * copy.m_aLamps[0]->m_dLampFlux + 0.0051);
        }
    }
}

// A photometry whose written factors cannot give its table back is refused
// with the value and the reason.
TEST(SaveReadBack, WhatWouldReadBackWithOtherValuesIsRefused)
{
    const SaveRefusal cases[] = {
        // 1e-200 x 1e-200 is 0 for a double: the values would come back as 0.
        {"IES factors whose product is 0", "ies/iesna91.ies",
         [](CFotometria& f) {
             f.m_dMultiplier = 1e-200;
             f.m_dBallastFactor = 1e-200;
         },
         "would read back with other intensities"},
    };
    for (const SaveRefusal& c : cases)
        ExpectSaveRefused(c);
}

// A dark IES table keeps its factor of 0: it reads back as it was, and
// opening and saving it changes nothing.
TEST(SaveReadBack, ADarkIesTableKeepsAMultiplierOfZero)
{
    const std::string text = ToLf(ReadFixture("ies/iesna91.ies"));
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.ies", text));
    f.m_dMultiplier = 0;
    for (int i = 0; i < f.m_mI.Size(); ++i)
        f.m_mI.Element(i) = 0;
    CFotometria back;
    std::string why;
    ASSERT_TRUE(SaveAndReadBack(f, "a.ies", back, why)) << why;
    EXPECT_EQ(back.m_dMultiplier, 0.0);
}

// PHILLUM: the correction factor CORR scales the values that follow it; a
// file whose table comes before a huge CORR holds tiny intensities, which
// no two decimals of them divided by it hold. Written with a CORR that
// holds them, they come back.
TEST(SaveReadBack, PhillumCorrectionHoldsTheTable)
{
    std::string text = ToLf(ReadFixture("phillum/linea.phl"));
    text = Replace(text, "CORR=1.234\n", "");
    text = Replace(text, "     100.00       85.00       65.00       35.00        2.50 \n",
                   "     1e-70       1e-100       1e-47       1e-7        2.50 \nCORR=1.2341e308\n");
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.phl", text));
    ASSERT_EQ(f.m_mI.Get(2, 0), 1e-70);
    CFotometria back;
    std::string why;
    ASSERT_TRUE(SaveAndReadBack(f, "a.phl", back, why)) << why;
    for (int i = 0; i < f.m_mI.Size(); ++i)
        EXPECT_NEAR(back.m_mI[i], f.m_mI[i], 1e-12 * std::fabs(f.m_mI[i])) << i;
}

// What each reader makes of a factor of 0 or below and a negative lamp
// count: PHILLUM has no absolute photometry (which a negative count marks
// elsewhere), so NLPS=-1 is refused; a negative SURF76 is the file's
// figure, read and written back as it stands, not taken for a missing one.
TEST(SaveReadBack, PhillumLampCountAndLuminousArea)
{
    const std::string text = ToLf(ReadFixture("phillum/linea.phl"));
    CFotometria negative;
    std::string why;
    EXPECT_FALSE(negative.LoadFromBytes("a.phl", Replace(text, "NLPS=2", "NLPS=-1"), &why));
    EXPECT_NE(why.find("NLPS=-1: 0 to 100000 lamps expected"), std::string::npos) << why;

    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.phl", Replace(text, "SURF76=0.123", "SURF76=-0.004")));
    EXPECT_EQ(f.m_dArea76, -0.004);
    CFotometria back;
    ASSERT_TRUE(SaveAndReadBack(f, "a.phl", back, why)) << why;
    EXPECT_EQ(back.m_dArea76, -0.004);
}

// The IES reader takes as a tilt line only what its writer puts back: a
// control character in the value (a NUL ends the writer's text there)
// would make a file that opens but can never be saved in its own format.
TEST(SaveReadBack, IesTiltLineWithAControlCharacterIsRefused)
{
    const std::string text = ToLf(ReadFixture("ies/iesna91.ies"));
    for (const std::string tilt : {std::string("TILT\x7fINCLUDE\0ONE", 16), std::string("TILT=NO\x01NE")}) {
        CFotometria f;
        std::string why;
        EXPECT_FALSE(f.LoadFromBytes("a.ies", Replace(text, "TILT=NONE", tilt), &why)) << tilt;
        EXPECT_NE(why.find("control character"), std::string::npos) << why;
    }
    // Blanks and the case of the kind are the writer's own.
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.ies", Replace(text, "TILT=NONE", "TILT= none")));
    EXPECT_EQ(f.m_nTilt, 0);
}

// A file saved, read back and saved again is the same file: values at the
// edge of what a double holds (denormal candela values scaled by the lamp
// lumens) and figures a reader takes otherwise than written (a negative
// PHILLUM SURF76) do not move from one save to the next.
TEST(SaveReadBack, ASecondSaveWritesTheSameFile)
{
    const std::string ies = Replace(ToLf(ReadFixture("ies/iesna91.ies")), "500 480 400 250 30",
                                    "500 4.9e-324 1e-320 2.2e-308 1e-310");
    const std::string phl =
        Replace(ToLf(ReadFixture("phillum/linea.phl")), "SURF76=0.123", "SURF76=-0.004");
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"a.ies", ies}, {"a.phl", phl}}) {
        SCOPED_TRACE(name);
        TempDir dir;
        CFotometria f;
        ASSERT_TRUE(f.LoadFromBytes(name, text));
        f.m_strFolder = dir.path;
        f.m_strFileName = name;
        std::string why;
        ASSERT_TRUE(f.Save(&why)) << why;
        const std::string first = ReadFileBytes(dir.Path(name));
        CFotometria back;
        ASSERT_TRUE(back.LoadFromBytes(name, first));
        back.m_strFolder = dir.path;
        back.m_strFileName = name;
        ASSERT_TRUE(back.Save(&why)) << why;
        EXPECT_EQ(ReadFileBytes(dir.Path(name)), first);
        for (int i = 0; i < f.m_mI.Size(); ++i)
            EXPECT_EQ(back.m_mI[i], f.m_mI[i]) << i;
        EXPECT_EQ(back.m_dArea76, f.m_dArea76);
    }
}

// An IES file that gives no lamp lumens to count its candela per (lumens of
// 0, or no lamps) holds absolute candela, as lumens of -1 say: it reads as
// the same photometry, figures included, keeps its own lamp line when
// saved, and every copy gives its candela.
TEST(SaveReadBack, IesWithoutLampLumensIsAbsolutePhotometryInEveryCopy)
{
    const std::string text = ToLf(ReadFixture("ies/lm63-2002-absolute.ies"));
    const std::string line = "1 -1 2 7 1 1 2 -0.15 -0.15 0";
    CFotometria reference;
    ASSERT_TRUE(reference.LoadFromBytes("a.ies", text));
    for (const std::string lamps : {"1 0 2 7 1 1 2 -0.15 -0.15 0", "0 1000 2 7 1 1 2 -0.15 -0.15 0"}) {
        SCOPED_TRACE(lamps);
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes("a.ies", Replace(text, line, lamps)));
        EXPECT_TRUE(source.m_bAbsolute);
        EXPECT_EQ(Values(source.m_mI), Values(reference.m_mI));
        EXPECT_EQ(source.m_aLamps[0]->m_dLampFlux, reference.m_aLamps[0]->m_dLampFlux);
        EXPECT_EQ(Values(source.GetZonalFlux()), Values(reference.GetZonalFlux()));
        EXPECT_EQ(source.m_dFlux, reference.m_dFlux);

        TempDir dir;
        CFotometria same(source);
        same.m_strFolder = dir.path;
        same.m_strFileName = "a.ies";
        std::string why;
        ASSERT_TRUE(same.Save(&why)) << why;
        EXPECT_NE(ReadFileBytes(dir.Path("a.ies")).find(lamps), std::string::npos);
        ExpectEveryCopyKeepsTheCandela(source);
    }
}

// A lamp flux of 0.1 lm or less is written as it is: an indicator light of
// 0.039 lm (an absolute file whose multiplier makes it so, or a lamp flux
// given as such), a thousandth of a lumen, and no lamp flux at all (a table
// that counts as candela) give their candela in every copy.
TEST(SaveReadBack, SmallLampFluxesKeepTheirCandelaInEveryCopy)
{
    const std::string ies = ToLf(ReadFixture("ies/lm63-2002-absolute.ies"));
    CFotometria absolute;
    ASSERT_TRUE(absolute.LoadFromBytes("a.ies", ies));
    const double multiplier = 2 * 0.039 / absolute.m_aLamps[0]->m_dLampFlux;
    const std::string ldt = ReadFixture("ldt/downlight.ldt");
    const std::string phl = ToLf(ReadFixture("phillum/linea.phl"));
    const struct
    {
        const char* what;
        std::string name;
        std::string text;
    } cases[] = {
        {"IES luminaire of 0.039 lm", "a.ies",
         Replace(ies, "1 -1 2 7", FormatC("1 -1 %.17g 7", multiplier))},
        {"EULUMDAT lamp flux 0.039", "a.ldt", ReplaceLine(ldt, 28, "0.039")},
        {"EULUMDAT lamp flux 1e-3", "a.ldt", ReplaceLine(ldt, 28, "1e-3")},
        {"EULUMDAT lamp flux 0", "a.ldt", ReplaceLine(ldt, 28, "0")},
        {"PHILLUM lamp flux 0.039", "a.phl", Replace(phl, "LAFLUX=5200.00", "LAFLUX=0.039")},
        {"PHILLUM lamp flux 0", "a.phl", Replace(phl, "LAFLUX=5200.00", "LAFLUX=0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(c.name, c.text));
        ExpectEveryCopyKeepsTheCandela(source);
    }
}

// PHILLUM copies keep the planes the table has where a boundary plane
// would change the light: type C planes that begin at neither 0 nor 90
// (a plane at 0 or 180 would make the half it opens mirror the other), and
// type B planes, dark beyond their ends (a plane at -90 or 90 would spread
// the last plane's light towards it).
TEST(SaveReadBack, PhillumCopiesKeepPlanesThatNameTheirDirections)
{
    const std::string ies = ToLf(ReadFixture("ies/iesna91.ies"));
    const struct
    {
        const char* name;
        std::string text;
        double first;   // where the type C planes are moved to begin
    } cases[] = {
        {"a.ies", ies, 45.0},
        {"a.ies", ies, 180.0},
        {"b.cib", ReadFixture("tm14/typeb.cib"), 0.0},
        {"b.ies", ReadFixture("ies/type-a.ies"), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.first));
        CFotometria source;
        ASSERT_TRUE(source.LoadFromBytes(c.name, c.text));
        if (!source.m_bTypeB) {
            const double shift = c.first - source.m_vC[0];
            ASSERT_LE(source.m_vC[source.m_vC.Size() - 1] + shift, 360.0);
            for (int i = 0; i < source.m_vC.Size(); ++i)
                source.m_vC.Element(i) += shift;
            source.ResetZonalFlux();
        }
        CFotometria copy(source);
        ConvertLikeTheCommand(copy, FORMAT_PHILLUM);
        EXPECT_EQ(Values(copy.m_vC), Values(source.m_vC));
        CFotometria back;
        std::string why;
        ASSERT_TRUE(SaveAndReadBack(copy, "a.phl", back, why)) << why;
        ExpectSameCandela(source, back, 2e-4);
        const double down = source.GetZonalFlux()[ZONAL_DOWN];
        EXPECT_NEAR(back.GetZonalFlux()[ZONAL_DOWN], down, 1e-4 * down);
    }
}

// A factor that takes a candela value past what a number holds is named,
// with its value, in the refusal.
TEST(SaveReadBack, ACandelaValueBeyondRangeNamesTheFactor)
{
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes("a.ldt", ReplaceLine(ReadFixture("ldt/downlight.ldt"), 23, "1e-320")));
    ConvertLikeTheCommand(f, FORMAT_IES95);
    CFotometria back;
    std::string why;
    EXPECT_FALSE(SaveAndReadBack(f, "a.ies", back, why));
    EXPECT_NE(why.find("the candela multiplier 1e-320"), std::string::npos) << why;
    EXPECT_EQ(why.find("not a finite number"), std::string::npos) << why;
}

// A file opens only when every format can hold what it holds: each reader
// refuses, naming the field, the lamp counts, sizes and fluxes that another
// format's copy could not keep (a size below 0 would even move 1 mm
// towards 0 at every load), and takes the bounds, whose copies all save.
TEST(SaveReadBack, EveryReaderTakesWhatEveryFormatHolds)
{
    const std::string ldt = ReadFixture("ldt/downlight.ldt");
    const std::string cib = ToLf(ReadFixture("tm14/typec.cib"));
    const std::string phl = ToLf(ReadFixture("phillum/linea.phl"));
    const std::string ies = ToLf(ReadFixture("ies/iesna91.ies"));
    const struct
    {
        const char* name;
        std::string text;
        const char* reason;   // empty: the file opens
    } cases[] = {
        {"a.ldt", ReplaceLine(ldt, 13, "-20"), "width of luminaire: -20 mm is below 0"},
        {"a.ldt", ReplaceLine(ldt, 17, "-5"), "height of luminous area C0: -5 mm is below 0"},
        {"a.ldt", ReplaceLine(ldt, 28, "-1"), "total luminous flux of lamps: -1 lm is below 0"},
        {"a.ldt", ReplaceLine(ldt, 26, "100001"), "number of lamps: 100001 is out of range"},
        {"a.ldt", ReplaceLine(ldt, 26, "-100001"), "number of lamps: -100001 is out of range"},
        {"a.cib", Replace(cib, "2 1 0.3 0.6 0.1", "-1 1 0.3 0.6 0.1"),
         "the number of lamps -1: 0 to 100000 expected"},
        {"a.cib", Replace(cib, "2 1 0.3 0.6 0.1", "100001 1 0.3 0.6 0.1"),
         "the number of lamps 100001: 0 to 100000 expected"},
        {"a.cib", Replace(cib, "2 1 0.3 0.6 0.1", "2 1 -0.02 0.6 0.1"),
         "the luminaire width: -0.02 m is below 0"},
        {"a.phl", Replace(phl, "NLPS=2", "NLPS=1e8"), "NLPS=1e8: 0 to 100000 lamps expected"},
        {"a.phl", Replace(phl, "OPTL1=0.010", "OPTL1=-1"), "OPTL1=-1: -1 m is below 0"},
        {"a.phl", Replace(phl, "GEOL2=0.300", "GEOL2=-0.3"), "GEOL2=-0.3: -0.3 m is below 0"},
        {"a.phl", Replace(phl, "LAFLUX=5200.00", "LAFLUX=-1"), "LAFLUX=-1: -1 lm is below 0"},
        {"a.ies", Replace(ies, "2 2850 1 5 3", "100001 2850 1 5 3"),
         "number of lamps 100001: out of range 0 to 100000"},
        // The bounds.
        {"a.ldt", ReplaceLine(ReplaceLine(ldt, 13, "0"), 26, "100000"), ""},
        {"a.ldt", ReplaceLine(ldt, 26, "-100000"), ""},
        {"a.cib", Replace(cib, "2 1 0.3 0.6 0.1", "100000 1 0 0.6 0.1"), ""},
        {"a.phl", Replace(Replace(phl, "NLPS=2", "NLPS=100000"), "OPTL1=0.010", "OPTL1=0"), ""},
        {"a.ies", Replace(ies, "2 2850 1 5 3", "100000 2850 1 5 3"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + (*c.reason ? c.reason : "opens"));
        CFotometria f;
        std::string why;
        const bool read = f.LoadFromBytes(c.name, c.text, &why);
        if (*c.reason) {
            EXPECT_FALSE(read);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        } else {
            ASSERT_TRUE(read) << why;
            ExpectEveryCopyKeepsTheCandela(f);
        }
    }
}
