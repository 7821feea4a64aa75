#pragma once
// Helpers for tests of the photometry record: a window stand-in that counts
// what happens to it, a photometry with every stored member set away from
// its default, member-by-member comparisons, tables made to order, and the
// text handling the format tests share (fixtures, line ends, lines).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/Array.h"
#include "model/FormatText.h"
#include "model/FotometWnd.h"
#include "model/Fotometria.h"
#include "tests/core/TestUtil.h"

// Counters that outlive the window object.
struct WndLog
{
    int destroyed = 0;   // DestroyWindow calls
    int deleted = 0;     // destructor runs
};

class CFakeWnd : public CFotometWnd
{
public:
    explicit CFakeWnd(WndLog& log) : m_log(log) {}
    ~CFakeWnd() override { ++m_log.deleted; }
    void UpdateTitle() override {}
    void RefreshPages() override {}
    void DestroyWindow() override { ++m_log.destroyed; }

private:
    WndLog& m_log;
};

inline std::vector<double> Values(const Array& a)
{
    return std::vector<double>(a.Data(), a.Data() + a.Size());
}

// The bytes of tests/fixtures/<name>.
inline std::string ReadFixture(const std::string& name)
{
    return ReadFileBytes(FixturePath(name));
}

// The text with LF line ends: every CR LF pair becomes LF.
inline std::string ToLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// The text with CR LF line ends, whichever it had.
inline std::string ToCrLf(const std::string& text)
{
    std::string out;
    for (char c : ToLf(text)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The text with its first `from` replaced by `to`; a failure when the text
// holds no `from`, so that a case cannot silently test the unchanged text.
inline std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The lines of a text, without their line ends (LF or CR LF).
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(ToLf(text));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Every stored member differs from its default; two lamp sets, tilt data,
// header lines, a type-B table, and the values derived after reading.
inline void FillPhotometry(CFotometria& f)
{
    f.m_nId = 17;
    f.m_bModified = true;
    f.m_bHasData = true;
    f.m_nFormat = FORMAT_IES2002;
    f.m_strFolder = "/data/fotometrías/";
    f.m_strManufacturer = "Lumen & Co";
    f.m_strLuminaire = "Downlight 2x26W";
    f.m_strFileName = "dl226.ies";
    f.m_strReference = "TR-0042";
    f.m_nLength = 1200;
    f.m_nWidth = 300;
    f.m_nHeight = 80;
    f.m_nAreaLength = 1150;
    f.m_nAreaWidth = 280;
    f.m_nAreaHeightC0 = 1;
    f.m_nAreaHeightC90 = 2;
    f.m_nAreaHeightC180 = 3;
    f.m_nAreaHeightC270 = 4;
    f.m_dFlux = 812.5;
    f.m_bTypeB = true;
    f.m_dTilt = 12.5;
    f.m_dMc = 4;
    f.m_dDc = 90;
    f.m_dNg = 3;
    f.m_dDg = 45;
    f.m_dDFF = 93.1;
    f.m_dLOR = 81.25;
    for (int i = 0; i < 10; ++i)
        f.m_aDirectRatios.Element(i) = 0.1 * i + 0.05;
    f.m_aLamps[0]->m_strType = "TC-D";
    f.m_aLamps[0]->m_strCode = "G24d-3";
    f.m_aLamps[0]->m_strExtra = "extra";
    f.m_aLamps[0]->m_strColour = "3000 K";
    f.m_aLamps[0]->m_strColourRendering = "Ra 80";
    f.m_aLamps[0]->m_nCount = 2;
    f.m_aLamps[0]->m_dLampFlux = 3600;
    f.m_aLamps[0]->m_dWatts = 26;
    f.m_aLamps[0]->m_dInputWatts = 58;
    f.m_aLamps.push_back(std::make_unique<CLampara>());
    f.m_aLamps[1]->m_strType = "LED";
    f.m_aLamps[1]->m_nCount = -1;
    f.m_aLamps[1]->m_dLampFlux = 1234.5;
    f.m_aLamps[1]->m_dWatts = 9.5;
    f.m_dMultiplier = 0.5;
    f.m_nItyp = 1;
    f.m_nIsym = 2;
    f.m_dArea76 = 0.036;
    f.m_nTilt = 1;
    f.m_nLampToLuminaire = 3;
    f.m_strTiltFile = "tilt.dat";
    f.m_aTiltAngles = MakeVector<ColumnVector>({0, 45, 90});
    f.m_aTiltFactors = MakeVector<ColumnVector>({1, 0.95, 0.9});
    f.m_nShape = 2;
    f.m_nAreaShape = 3;
    f.m_nPhotometricType = 2;
    f.m_nUnits = 2;
    f.m_dBallastLampFactor = 0.98;
    f.m_dBallastFactor = 0.95;
    f.m_dInputWatts = 58;
    f.m_nSymmetry = 2;
    f.m_vC = MakeVector<ColumnVector>({-90, 0, 90});
    f.m_vGamma = MakeVector<RowVector>({-90, -45, 0, 45});
    const double intensities[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.25};
    f.m_mI = Matrix(3, 4, intensities);
    f.m_saHeader = {"IESNA:LM-63-2002", "[TEST] TR-0042", "", "[MANUFAC] Lumen & Co"};
    f.m_bAbsolute = true;
    f.m_bFluxBalanced = true;
    f.m_vZonalFlux = MakeVector<ColumnVector>({310.5, 520.25, 700, 780, 32.5});
}

// A file text for a reader, and the text its error must hold (nullptr: the
// file is sound).
struct ReadCase
{
    const char* name;
    std::string text;
    const char* error;
};

// Reads every case with CR LF and with LF line ends, through the format's
// reader (`readError` gives its own account of what went wrong, empty for
// none) and through Load as a file named `fileName`. A sound case must read
// and load (`checkSound` then looks at what was loaded); a damaged one must
// say why and not load.
inline void ExpectReadCases(const std::vector<ReadCase>& cases, const std::string& fileName,
                            const std::function<std::string(const std::string&)>& readError,
                            const std::function<void(const CFotometria&)>& checkSound)
{
    for (const ReadCase& rc : cases) {
        for (const std::string& bytes : {ToCrLf(rc.text), ToLf(rc.text)}) {
            const bool crlf = bytes.find('\r') != std::string::npos;
            SCOPED_TRACE(std::string(rc.name) + (crlf ? " (CR LF)" : " (LF)"));
            std::string error = readError(bytes);
            CFotometria f;
            bool loaded = f.LoadFromBytes(fileName, bytes);
            if (rc.error == nullptr) {
                EXPECT_EQ(error, "");
                EXPECT_TRUE(loaded);
                checkSound(f);
            } else {
                EXPECT_NE(error.find(rc.error), std::string::npos) << "error: " << error;
                EXPECT_FALSE(loaded) << "a damaged file must not load";
            }
        }
    }
}

// The luminaire's and the luminous area's dimensions, compared exactly.
inline void ExpectSameDimensions(const CFotometria& a, const CFotometria& b)
{
    EXPECT_EQ(a.m_nLength, b.m_nLength);
    EXPECT_EQ(a.m_nWidth, b.m_nWidth);
    EXPECT_EQ(a.m_nHeight, b.m_nHeight);
    EXPECT_EQ(a.m_nAreaLength, b.m_nAreaLength);
    EXPECT_EQ(a.m_nAreaWidth, b.m_nAreaWidth);
    EXPECT_EQ(a.m_nAreaHeightC0, b.m_nAreaHeightC0);
}

inline void ExpectSameLamps(const CLampArray& a, const CLampArray& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_NE(a[i], nullptr);
        ASSERT_NE(b[i], nullptr);
        EXPECT_TRUE(*a[i] == *b[i]) << "lamp set " << i;
        EXPECT_EQ(a[i]->m_dLampFlux, b[i]->m_dLampFlux) << "lamp set " << i;
    }
}

// Every member that the archive record carries, compared exactly.
inline void ExpectSameStoredMembers(const CFotometria& a, const CFotometria& b)
{
    EXPECT_EQ(a.m_nId, b.m_nId);
    EXPECT_EQ(a.m_bModified, b.m_bModified);
    EXPECT_EQ(a.m_bHasData, b.m_bHasData);
    EXPECT_EQ(a.m_nFormat, b.m_nFormat);
    EXPECT_EQ(a.m_strFolder, b.m_strFolder);
    EXPECT_EQ(a.m_strManufacturer, b.m_strManufacturer);
    EXPECT_EQ(a.m_strLuminaire, b.m_strLuminaire);
    EXPECT_EQ(a.m_strFileName, b.m_strFileName);
    EXPECT_EQ(a.m_strReference, b.m_strReference);
    ExpectSameDimensions(a, b);
    EXPECT_EQ(a.m_nAreaHeightC90, b.m_nAreaHeightC90);
    EXPECT_EQ(a.m_nAreaHeightC180, b.m_nAreaHeightC180);
    EXPECT_EQ(a.m_nAreaHeightC270, b.m_nAreaHeightC270);
    EXPECT_EQ(a.m_dFlux, b.m_dFlux);
    EXPECT_EQ(a.m_bTypeB, b.m_bTypeB);
    EXPECT_EQ(a.m_dTilt, b.m_dTilt);
    EXPECT_EQ(a.m_dMc, b.m_dMc);
    EXPECT_EQ(a.m_dDc, b.m_dDc);
    EXPECT_EQ(a.m_dNg, b.m_dNg);
    EXPECT_EQ(a.m_dDg, b.m_dDg);
    EXPECT_EQ(a.m_dDFF, b.m_dDFF);
    EXPECT_EQ(a.m_dLOR, b.m_dLOR);
    EXPECT_EQ(Values(a.m_aDirectRatios), Values(b.m_aDirectRatios));
    ExpectSameLamps(a.m_aLamps, b.m_aLamps);
    EXPECT_EQ(a.m_dMultiplier, b.m_dMultiplier);
    EXPECT_EQ(a.m_nItyp, b.m_nItyp);
    EXPECT_EQ(a.m_nIsym, b.m_nIsym);
    EXPECT_EQ(a.m_dArea76, b.m_dArea76);
    EXPECT_EQ(a.m_nTilt, b.m_nTilt);
    EXPECT_EQ(a.m_nLampToLuminaire, b.m_nLampToLuminaire);
    EXPECT_EQ(a.m_strTiltFile, b.m_strTiltFile);
    EXPECT_EQ(Values(a.m_aTiltAngles), Values(b.m_aTiltAngles));
    EXPECT_EQ(Values(a.m_aTiltFactors), Values(b.m_aTiltFactors));
    EXPECT_EQ(a.m_nShape, b.m_nShape);
    EXPECT_EQ(a.m_nAreaShape, b.m_nAreaShape);
    EXPECT_EQ(a.m_nPhotometricType, b.m_nPhotometricType);
    EXPECT_EQ(a.m_nUnits, b.m_nUnits);
    EXPECT_EQ(a.m_dBallastLampFactor, b.m_dBallastLampFactor);
    EXPECT_EQ(a.m_dBallastFactor, b.m_dBallastFactor);
    EXPECT_EQ(a.m_dInputWatts, b.m_dInputWatts);
    EXPECT_EQ(a.m_nSymmetry, b.m_nSymmetry);
    EXPECT_EQ(a.m_mI.Rows(), b.m_mI.Rows());
    EXPECT_EQ(a.m_mI.Cols(), b.m_mI.Cols());
    EXPECT_EQ(Values(a.m_mI), Values(b.m_mI));
    EXPECT_EQ(Values(a.m_vC), Values(b.m_vC));
    EXPECT_EQ(Values(a.m_vGamma), Values(b.m_vGamma));
    EXPECT_EQ(a.m_saHeader, b.m_saHeader);
    // Derived after reading; carried so that undo gives back the same figures.
    EXPECT_EQ(a.m_bAbsolute, b.m_bAbsolute);
    EXPECT_EQ(a.m_bFluxBalanced, b.m_bFluxBalanced);
    EXPECT_EQ(Values(a.m_vZonalFlux), Values(b.m_vZonalFlux));
}

// Angles from `first` to `last` in steps of `step`.
inline std::vector<double> Steps(double first, double last, double step)
{
    std::vector<double> v;
    for (int i = 0; first + i * step <= last + 1e-9; ++i)
        v.push_back(first + i * step);
    return v;
}

// Gives the photometry a table over the given C-planes (rows) and gamma
// angles (columns) with value(r, c) of the row and column index in each cell.
inline void SetTableByIndex(CFotometria& f, const std::vector<double>& rows,
                            const std::vector<double>& cols,
                            const std::function<double(int, int)>& value)
{
    int n = static_cast<int>(rows.size());
    int m = static_cast<int>(cols.size());
    f.m_vC = ToArray<ColumnVector>(rows);
    f.m_vGamma = ToArray<RowVector>(cols);
    f.m_mI = Matrix(n, m);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c)
            f.m_mI.Element(r, c) = value(r, c);
}

// The same with value(C, gamma) of the cell's angles.
inline void SetTable(CFotometria& f, const std::vector<double>& rows,
                     const std::vector<double>& cols,
                     const std::function<double(double, double)>& value)
{
    SetTableByIndex(f, rows, cols, [&](int r, int c) { return value(rows[r], cols[c]); });
}

// The same angle system and angles, and values within `absolute` plus
// `relative` times the value (what a writer's rounding may change).
inline void ExpectSameTable(const CFotometria& a, const CFotometria& b, double absolute,
                            double relative)
{
    EXPECT_EQ(a.m_bTypeB, b.m_bTypeB);
    EXPECT_EQ(Values(a.m_vC), Values(b.m_vC));
    EXPECT_EQ(Values(a.m_vGamma), Values(b.m_vGamma));
    ASSERT_EQ(a.m_mI.Rows(), b.m_mI.Rows());
    ASSERT_EQ(a.m_mI.Cols(), b.m_mI.Cols());
    for (int i = 0; i < a.m_mI.Rows(); ++i)
        for (int j = 0; j < a.m_mI.Cols(); ++j)
            EXPECT_NEAR(a.m_mI.Get(i, j), b.m_mI.Get(i, j),
                        absolute + relative * std::fabs(a.m_mI.Get(i, j)))
                << "plane " << i << ", angle " << j;
}

// A format conversion as the conversion command applies it: the IES forms
// get their format id after the conversion.
inline void ConvertLikeTheCommand(CFotometria& f, int target)
{
    if (target == FORMAT_TM14)
        f.ConvertToTM14();
    else if (target == FORMAT_EULUMDAT)
        f.ConvertToEulumdat();
    else if (target == FORMAT_PHILLUM)
        f.ConvertToPhillum();
    else {
        f.ConvertToIes(target);
        f.m_nFormat = target;
    }
}

// Significant digits of a number as written: no leading zeros, no
// exponent, no trailing zeros of a fraction.
inline int SignificantDigits(const std::string& number)
{
    const std::string mantissa = number.substr(0, number.find_first_of("eE"));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (mantissa.find('.') != std::string::npos)
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    return static_cast<int>(digits.size());
}

// A fixture spoilt so that Save must refuse it: saved over an old file, it
// must fail with a reason that holds `reason`, keep the photometry
// modified, leave the old file whole and nothing else beside it.
struct SaveRefusal
{
    const char* what;
    const char* file;
    std::function<void(CFotometria&)> spoil;
    const char* reason;
};

inline void ExpectSaveRefused(const SaveRefusal& c)
{
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = c.file;
    const std::string name = "a" + file.substr(file.rfind('.'));
    WriteFileBytes(dir.Path(name), "old");
    CFotometria f;
    ASSERT_TRUE(f.LoadFromBytes(name, ReadFixture(c.file)));
    c.spoil(f);
    f.m_strFolder = dir.path;
    f.m_bModified = true;
    std::string error;
    EXPECT_FALSE(f.Save(&error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(f.m_bModified);
    EXPECT_EQ(ReadFileBytes(dir.Path(name)), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{name});
}

// A roadway luminaire's [LUMCAT] of 240 characters and its [LAMPCAT] of 230,
// as real files hold them: texts that wrap to four lines in a sheet's
// identification block.
inline const std::string kLongLuminaire =
    "Luminaria viaria LED de alto rendimiento para alumbrado p\xC3\xBA" "blico de calzadas y avenidas urbanas, "
    "\xC3\xB3ptica asim\xC3\xA9trica tipo II de distribuci\xC3\xB3n media, carcasa de aluminio inyectado, IP66 "
    "IK09, 4000 K, CRI 70, driver regulable DALI-2, gris grafito";
inline const std::string kLongLamp =
    "M\xC3\xB3" "dulo LED de potencia con 48 diodos de alta eficacia montados sobre placa de aluminio, temperatura "
    "de color 4000 K, \xC3\xAD" "ndice de reproducci\xC3\xB3n crom\xC3\xA1tica 70, flujo nominal 9155 lm, driver "
    "DALI-2 con protecci\xC3\xB3n 10 kV y vida L90 B10 50k";
