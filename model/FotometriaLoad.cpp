#include "model/Fotometria.h"

#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/FormatTM14.h"
#include "model/ReadFigures.h"
#include "model/TextLines.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "res/ResourceMessages.h"

namespace {

// Puts every member that a file fills back to its default, so that nothing
// of an earlier read survives into this one. Where the file lies, the id,
// the window and the workspace's has-data flag belong to the caller.
void ResetForRead(CFotometria& f)
{
    CFotometria fresh;
    using std::swap;
    swap(f.m_nFormat, fresh.m_nFormat);
    swap(f.m_bModified, fresh.m_bModified);
    swap(f.m_bLoadOK, fresh.m_bLoadOK);
    swap(f.m_bAbsolute, fresh.m_bAbsolute);
    swap(f.m_strLuminaire, fresh.m_strLuminaire);
    swap(f.m_strManufacturer, fresh.m_strManufacturer);
    swap(f.m_strReference, fresh.m_strReference);
    swap(f.m_dFlux, fresh.m_dFlux);
    swap(f.m_bTypeB, fresh.m_bTypeB);
    swap(f.m_bFluxBalanced, fresh.m_bFluxBalanced);
    swap(f.m_nItyp, fresh.m_nItyp);
    swap(f.m_nIsym, fresh.m_nIsym);
    swap(f.m_dMc, fresh.m_dMc);
    swap(f.m_dDc, fresh.m_dDc);
    swap(f.m_dNg, fresh.m_dNg);
    swap(f.m_dDg, fresh.m_dDg);
    swap(f.m_saHeader, fresh.m_saHeader);
    swap(f.m_nLength, fresh.m_nLength);
    swap(f.m_nWidth, fresh.m_nWidth);
    swap(f.m_nHeight, fresh.m_nHeight);
    swap(f.m_nAreaLength, fresh.m_nAreaLength);
    swap(f.m_nAreaWidth, fresh.m_nAreaWidth);
    swap(f.m_nAreaHeightC0, fresh.m_nAreaHeightC0);
    swap(f.m_nAreaHeightC90, fresh.m_nAreaHeightC90);
    swap(f.m_nAreaHeightC180, fresh.m_nAreaHeightC180);
    swap(f.m_nAreaHeightC270, fresh.m_nAreaHeightC270);
    swap(f.m_dDFF, fresh.m_dDFF);
    swap(f.m_dLOR, fresh.m_dLOR);
    swap(f.m_dMultiplier, fresh.m_dMultiplier);
    swap(f.m_dTilt, fresh.m_dTilt);
    swap(f.m_aLamps, fresh.m_aLamps);       // the old sets go with `fresh`
    f.m_aDirectRatios = fresh.m_aDirectRatios;
    f.m_vC = fresh.m_vC;
    f.m_vGamma = fresh.m_vGamma;
    f.m_mI = fresh.m_mI;
    f.m_vZonalFlux = fresh.m_vZonalFlux;
    swap(f.m_dArea76, fresh.m_dArea76);
    swap(f.m_nTilt, fresh.m_nTilt);
    swap(f.m_nLampToLuminaire, fresh.m_nLampToLuminaire);
    f.m_aTiltAngles = fresh.m_aTiltAngles;
    f.m_aTiltFactors = fresh.m_aTiltFactors;
    swap(f.m_strTiltFile, fresh.m_strTiltFile);
    swap(f.m_nShape, fresh.m_nShape);
    swap(f.m_nAreaShape, fresh.m_nAreaShape);
    swap(f.m_nPhotometricType, fresh.m_nPhotometricType);
    swap(f.m_nUnits, fresh.m_nUnits);
    swap(f.m_dBallastLampFactor, fresh.m_dBallastLampFactor);
    swap(f.m_dBallastFactor, fresh.m_dBallastFactor);
    swap(f.m_dInputWatts, fresh.m_dInputWatts);
    swap(f.m_nSymmetry, fresh.m_nSymmetry);
    f.m_pRead.reset();
}

// A detection line: at most 79 characters, the line feed removed; a line
// that cannot be read counts as empty.
std::string ReadDetectionLine(CTextReader& file)
{
    std::string line;
    if (!file.ReadLine(line, 79))
        return std::string();
    return StripTrailingNewline(line);
}

bool IsEulumdatExtension(const std::string& ext)
{
    return EqualsNoCase(ext, "eld") || EqualsNoCase(ext, "ldt") || EqualsNoCase(ext, "eul");
}

bool IsIesFirstLine(const std::string& line)
{
    return StartsWithNoCase(line, "IESNA") || StartsWithNoCase(line, "IES:LM-63");
}

// Decides the format and runs its reader; readers throw on a damaged file.
bool DetectAndRead(CFotometria& f, CTextReader& file, const char*& format)
{
    const std::string ext = Trim(GetExtensionPart(f.m_strFileName));
    if (IsEulumdatExtension(ext)) {
        format = "EULUMDAT";
        return f.ReadEulumdat(file);
    }

    const std::string first = ReadDetectionLine(file);
    file.Rewind();
    if (IsIesFirstLine(first) || EqualsNoCase(ext, "ies")) {
        format = "IES";
        return f.ReadIes(file);
    }
    if (EqualsNoCase(first, "FORMAT=PHILLUM")) {
        format = "PHILLUM";
        return f.ReadPhillum(file);
    }

    for (int i = 0; i < 7; ++i)
        f.m_saHeader.push_back(ReadDetectionLine(file));
    if (IsTM14FirstLine(f.m_saHeader[0])) {
        format = "CIBSE TM14";
        return f.ReadTM14(file);
    }
    format = "OSTELUX";
    return f.ReadOstelux(file);
}

// Whether every value lies within kLargestIntensity (a NaN does not).
bool AllWithinLargestIntensity(const double* values, int n)
{
    int i = 0;
    int beyond = 0;
#if defined(__SSE2__)
    // Two at a time: the compiler does not make this loop wide by itself.
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
    const __m128d largest = _mm_set1_pd(kLargestIntensity);
    __m128d outside = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
        const __m128d v = _mm_and_pd(_mm_loadu_pd(values + i), magnitude);
        outside = _mm_or_pd(outside, _mm_cmpnle_pd(v, largest));   // NaN too
    }
    beyond = _mm_movemask_pd(outside);
#endif
    for (; i < n; ++i)
        beyond |= !(std::fabs(values[i]) <= kLargestIntensity);
    return beyond == 0;
}

// Every figure a reader leaves must be finite: a factor or value of the
// file that is finite on its own can still overflow what is made of it.
// The table's values must also leave room for the integrals over the sphere
// (flux, zone lumens), which add up to about 13 times the largest of them.
void CheckFiniteFigures(const CFotometria& f)
{
    auto fail = [](const std::string& what) {
        throw CFileFormatException(ResMessage(res::IDS_LOAD_BEYOND_RANGE, what),
                                   CFileFormatException::kNoLine);
    };
    // Nearly every table passes: one branch-free pass over its storage says
    // so, and only a table that does not is searched for the cell to name.
    const int rows = f.m_mI.Rows(), cols = f.m_mI.Cols();
    const bool wholeTable = static_cast<long long>(rows) * cols == f.m_mI.Size();
    const bool allWithin = wholeTable && AllWithinLargestIntensity(f.m_mI.Data(), f.m_mI.Size());
    for (int r = 0; !allWithin && r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double I = f.m_mI.Get(r, c);
            if (!(std::fabs(I) <= kLargestIntensity))
                fail(ResMessage(f.m_bTypeB ? res::IDS_LOAD_INTENSITY_AT_HV
                                           : res::IDS_LOAD_INTENSITY_AT_C,
                                FormatC("%g", r < f.m_vC.Size() ? f.m_vC[r] : 0.0),
                                FormatC("%g", c < f.m_vGamma.Size() ? f.m_vGamma[c] : 0.0)));
        }
    const std::string other = f.FirstNonFiniteFigure();
    if (!other.empty())
        fail(other);
    if (!std::isfinite(f.m_dFlux))
        fail(ResMessage(res::IDS_LOAD_LUMINAIRE_FLUX));
}

// Reads an open file into `f`: the state of an earlier read is dropped
// first, and any failure leaves m_bLoadOK false with a description.
bool ReadOpenFile(CFotometria& f, CTextReader& file, std::string* pError)
{
    const char* format = nullptr;
    auto report = [&](const std::string& why) {
        if (pError)
            *pError = ResMessage(res::IDS_MSG_ITEM,
                                 format ? format : ResMessage(res::IDS_LOAD_PHOTOMETRIC), why);
    };
    try {
        ResetForRead(f);
        if (DetectAndRead(f, file, format)) {
            CheckFiniteFigures(f);
            // What the file said: the writers keep its digits while the
            // photometry holds them.
            f.m_pRead = CReadFigures::Of(f);
            return true;
        }
        report(ResMessage(res::IDS_LOAD_NOT_READABLE));
    } catch (CFileFormatException& e) {
        // The reader stopped where the fault is, unless it has closed the
        // file (it then names no line).
        if (e.Line() == 0 && file.IsOpen())
            e.SetLine(file.LastReadLine());
        e.SetFile(f.m_strFileName);
        report(e.Located());
    } catch (const std::bad_alloc&) {
        report(ResMessage(res::IDS_MSG_OUT_OF_MEMORY));
    } catch (const std::exception& e) {
        // Whatever a reader runs into, a bad file must not end the program.
        report(ResMessage(res::IDS_MSG_UNFORESEEN, e.what()));
    }
    f.m_bLoadOK = false;
    return false;
}

} // namespace

bool CFotometria::Load(const std::string& folder, std::string* pError)
{
    ResetZonalFlux();
    m_strFolder = folder.empty() ? folder : AddTrailingBackslash(folder);
    CTextReader file;
    if (!file.Open(PathInFolder(m_strFolder, m_strFileName), pError))
        return false;
    return ReadOpenFile(*this, file, pError);
}

bool CFotometria::LoadFromBytes(const std::string& fileName, std::string_view bytes,
                                std::string* pError)
{
    m_strFileName = fileName;
    if (!CTextReader::SizeAccepted(fileName, bytes.size(), pError))
        return false;
    CTextReader file;
    file.OpenBytes(bytes);
    return ReadOpenFile(*this, file, pError);
}

// ------------------------------------------------------------ OSTELUX

bool CFotometria::ReadOstelux(CTextReader& file)
{
    m_bTypeB = true;

    // Line 7: seven numbers, the third the grid (38 or 19), the sixth the
    // lamp flux.
    double figures[7] = {};
    const std::string& line7 = m_saHeader.size() > 6 ? m_saHeader[6] : std::string();
    if (ScanDoubles(line7, figures, 7) < 7)
        throw CFileFormatException(ResMessage(res::IDS_OSX_SEVEN_NUMBERS), 7);
    const double grid = figures[2];
    if (grid != 38 && grid != 19)
        throw CFileFormatException(ResMessage(res::IDS_OSX_GRID, FormatC("%g", grid)), 7);

    const int n = grid == 38 ? 37 : 19;     // table size; the block has one more
    const double s = grid == 38 ? 2.5 : 5.0;
    m_mI = Matrix(n, n);

    if (m_aLamps.empty())
        m_aLamps.push_back(std::make_unique<CLampara>());
    if (m_aLamps[0] == nullptr)
        m_aLamps[0] = std::make_unique<CLampara>();
    CLampara& lamp = *m_aLamps[0];
    lamp.m_dLampFlux = figures[5];
    lamp.m_nCount = 1;
    lamp.m_strType = m_saHeader[2];
    m_strLuminaire = m_saHeader[1];
    m_strManufacturer = "OSTELUX";

    // 'P' files list the block with rows over V; the others with rows over
    // H and each row from V 90 down to 0. The last row and column of the
    // block are not part of the table.
    const bool planar = !m_saHeader[0].empty() && m_saHeader[0][0] == 'P';
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            double v = 0;
            if (!file.ReadDouble(v))
                throw CFileFormatException(ResMessage(
                    res::IDS_OSX_BLOCK_VALUE, std::to_string(r + 1), std::to_string(c + 1),
                    ResMessage(file.AtEnd() ? res::IDS_READ_END_OF_FILE
                                            : res::IDS_READ_NOT_A_NUMBER)));
            if (r == n || c == n)
                continue;
            if (planar)
                m_mI.Element(c, r) = v;
            else
                m_mI.Element(r, n - 1 - c) = v;
        }
    }

    m_vC = ColumnVector(n);
    m_vGamma = RowVector(n);
    for (int i = 0; i < n; ++i) {
        m_vC.Element(i) = planar ? i * s : -90 + 2 * i * s;
        m_vGamma.Element(i) = i * s;
    }

    // Closing record: only the area seen at 76 degrees is kept.
    double unused = 0, area76 = 0;
    if (!file.ReadDouble(unused) || !file.ReadDouble(area76))
        throw CFileFormatException(ResMessage(res::IDS_OSX_AREA_MISSING));
    m_dArea76 = area76;

    m_nFormat = FORMAT_OSTELUX;
    m_bLoadOK = true;
    return true;
}
