#include "model/Fotometria.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "model/FormatText.h"
#include "model/Lampara.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"

namespace {

using Writer = bool (CFotometria::*)(CTextWriter&);

// The writer of a format, or null for a format that is only read.
Writer WriterFor(int format)
{
    if (format == FORMAT_TM14)
        return &CFotometria::WriteTM14;
    if (format == FORMAT_EULUMDAT)
        return &CFotometria::WriteEulumdat;
    if (IsIesFormat(format))
        return &CFotometria::WriteIes;
    if (format == FORMAT_PHILLUM)
        return &CFotometria::WritePhillum;
    return nullptr;
}

// What a writer needs of the photometry before it can run; empty when it
// has it, else why not.
std::string MissingForWriter(const CFotometria& f)
{
    const bool lamps = !f.m_aLamps.empty() && f.m_aLamps[0] != nullptr;
    switch (f.m_nFormat) {
    case FORMAT_TM14:
        if (f.m_saHeader.size() < 8)
            return "a CIBSE TM14 file needs eight header lines";
        return lamps ? std::string() : "a CIBSE TM14 file needs a lamp set";
    case FORMAT_EULUMDAT:
        return f.m_saHeader.size() >= 6 ? std::string() : "a EULUMDAT file needs six header lines";
    default:
        return lamps ? std::string() : "the file needs a lamp set";
    }
}

// A number that is not finite has no text a reader takes back: name the
// first one the photometry holds.
std::string FirstNonFiniteValue(const CFotometria& f)
{
    for (int i = 0; i < f.m_mI.Size(); ++i)
        if (!std::isfinite(f.m_mI[i]))
            return FormatC("intensity %d of %d", i + 1, f.m_mI.Size());
    return f.FirstNonFiniteFigure();
}

// What the planes and the angles of a table are called in messages.
const char* PlanesWord(const CFotometria& f)
{
    return f.m_bTypeB ? "horizontal angles" : "C-planes";
}

const char* AnglesWord(const CFotometria& f)
{
    return f.m_bTypeB ? "vertical angles" : "gamma angles";
}

// What no file of the photometry's format can hold, or holds so that it
// reads back as another table: a table without planes or angles, or
// unlike its angle lists; EULUMDAT counts that do not follow the table.
// Empty when none.
std::string UnwritableTable(const CFotometria& f)
{
    const char* planes = PlanesWord(f);
    const char* angles = AnglesWord(f);
    if (f.m_vC.IsEmpty())
        return FormatC("the table has no %s; a file needs at least one", planes);
    if (f.m_vGamma.IsEmpty())
        return FormatC("the table has no %s; a file needs at least one", angles);
    if (f.m_mI.Rows() != f.m_vC.Size() || f.m_mI.Cols() != f.m_vGamma.Size())
        return FormatC("the table has %d x %d values for %d %s and %d %s", f.m_mI.Rows(),
                       f.m_mI.Cols(), f.m_vC.Size(), planes, f.m_vGamma.Size(), angles);
    if (f.m_nFormat == FORMAT_EULUMDAT) {
        if (f.m_bTypeB)
            return "a EULUMDAT file holds type C tables only";
        if (f.m_dNg != f.m_vGamma.Size())
            return FormatC("Ng is %g, but the table has %d gamma angles", f.m_dNg, f.m_vGamma.Size());
    }
    return {};
}

// Two angle lists alike within what a file keeps of an angle: the fixed
// decimals of the format where it has them, else the digits written.
bool SameAngles(const Array& a, const Array& b, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(a[i] - b[i]) <= 0.0051 + 1e-9 * std::fabs(a[i])))
            return false;
    return true;
}

// A list of angles out of order: readers take a step down as the list
// passing 360 degrees. Empty when the list ascends.
std::string AnglesOutOfOrder(const Array& angles, const char* what)
{
    for (int i = 1; i < angles.Size(); ++i)
        if (!(angles[i] > angles[i - 1]))
            return FormatC("the %s are not in ascending order (%g after %g)", what, angles[i],
                           angles[i - 1]);
    return {};
}

// Whether the file name has the extension the program gives files of the
// format: EULUMDAT files, and IES files without a version line, are known
// by it alone.
bool HasOwnExtension(const CFotometria& f)
{
    const std::string ext = ToLowerAscii(GetExtensionPart(f.m_strFileName));
    switch (f.m_nFormat) {
    case FORMAT_TM14: return ext == "cib";
    case FORMAT_EULUMDAT: return ext == "ldt" || ext == "eld" || ext == "eul";
    case FORMAT_PHILLUM: return ext == "phl";
    default: return ext == "ies";
    }
}

// Why what the file holds cannot give the value back, for the message.
const char* WhyNotHeld(const CFotometria& f)
{
    if (f.m_nFormat == FORMAT_PHILLUM)
        return "the file holds two decimals of each value divided by its correction factor (CORR)";
    if (IsIesFormat(f.m_nFormat))
        return "the candela values are scaled by the lamp lumens, the candela multiplier and the "
               "ballast factors the file gives";
    return "the file does not hold it";
}

// The first intensity that would come back otherwise than within the
// format's precision; empty when none. `cols` columns of both tables are
// compared (a TM14 file may add a closing angle).
std::string OtherIntensity(const CFotometria& f, const CFotometria& back, int cols)
{
    const Matrix& mine = f.m_mI;
    const Matrix& theirs = back.m_mI;
    const double allowed = IntensityAllowance(f.m_nFormat, TablePeak(mine));
    for (int r = 0; r < mine.Rows(); ++r)
        for (int c = 0; c < cols; ++c) {
            const double I = mine.Get(r, c), J = theirs.Get(r, c);
            if (!(std::fabs(I - J) <= allowed))
                return FormatC("the file would read back with other intensities: %g at %s %g, "
                               "%s %g would come back as %g, since %s",
                               I, f.m_bTypeB ? "horizontal angle" : "C-plane", f.m_vC[r],
                               f.m_bTypeB ? "vertical angle" : "gamma angle", f.m_vGamma[c], J,
                               WhyNotHeld(f));
        }
    return {};
}

// The first lamp flux that would come back otherwise, where the format
// holds one (TM14 does not): every lamp set's for EULUMDAT, the first one's
// for IES and PHILLUM, which hold one. Empty when none.
std::string OtherLampFlux(const CFotometria& f, const CFotometria& back)
{
    if (f.m_nFormat == FORMAT_TM14)
        return {};
    const std::size_t sets = f.m_nFormat == FORMAT_EULUMDAT ? f.m_aLamps.size() : 1;
    for (std::size_t i = 0; i < sets && i < f.m_aLamps.size() && i < back.m_aLamps.size(); ++i) {
        if (!f.m_aLamps[i] || !back.m_aLamps[i])
            continue;
        // Every writer puts down the lamp flux the photometry holds, with at
        // least six significant digits.
        const double expected = f.m_aLamps[i]->m_dLampFlux;
        const double theirs = back.m_aLamps[i]->m_dLampFlux;
        const double allowed = 1e-5 * std::fabs(expected);
        if (std::fabs(theirs - expected) <= allowed)
            continue;
        const std::string set = sets > 1 ? FormatC(" in lamp set %zu", i + 1) : std::string();
        return FormatC("the file would read back with a lamp flux of %g lm instead of %g lm%s",
                       theirs, f.m_aLamps[i]->m_dLampFlux, set.c_str());
    }
    return {};
}

// Why the text written for `f` would not read back as its table: empty
// when the reader takes it and finds the same system, planes and angles,
// the same intensities within what the format holds and the lamp flux.
// A TM14 file of a type C table that stops short of gamma 90 or 180 ends
// its angles there with values of 0, which adds nothing to the photometry.
std::string ReadBackDiffers(const CFotometria& f, const std::string& bytes)
{
    const char* planeWord = PlanesWord(f);
    const char* angleWord = AnglesWord(f);
    std::string disorder = AnglesOutOfOrder(f.m_vC, planeWord);
    if (disorder.empty())
        disorder = AnglesOutOfOrder(f.m_vGamma, angleWord);
    CFotometria back;
    std::string why;
    const bool read = back.LoadFromBytes(f.m_strFileName, bytes, &why);
    const bool sameFamily = read && (back.m_nFormat == f.m_nFormat ||
                                     (IsIesFormat(back.m_nFormat) && IsIesFormat(f.m_nFormat)));
    if (!sameFamily && !HasOwnExtension(f))
        return "a file named " + f.m_strFileName +
               " is not read in its format: give it the extension of the format";
    if (!read)
        return disorder.empty() ? "the file would not read back (" + why + ")"
                                : disorder + ", which the file would not read back";
    if (!sameFamily)
        return "the file would read back in another format";
    if (back.m_bTypeB != f.m_bTypeB)
        return FormatC("the file would read back as a type %c table", back.m_bTypeB ? 'B' : 'C');
    const int planes = f.m_vC.Size(), angles = f.m_vGamma.Size();
    int backAngles = back.m_vGamma.Size();
    if (f.m_nFormat == FORMAT_TM14 && !f.m_bTypeB && backAngles == angles + 1) {
        const double closing = back.m_vGamma[angles];
        bool dark = true;
        for (int r = 0; r < back.m_mI.Rows(); ++r)
            dark = dark && back.m_mI.Get(r, angles) == 0.0;
        if (dark && (closing == 90.0 || closing == 180.0))
            backAngles = angles;
    }
    if (back.m_vC.Size() != planes)
        return FormatC("the file would read back with %d %s instead of %d", back.m_vC.Size(),
                       planeWord, planes);
    if (backAngles != angles)
        return FormatC("the file would read back with %d %s instead of %d", back.m_vGamma.Size(),
                       angleWord, angles);
    if (!SameAngles(f.m_vC, back.m_vC, planes) || !SameAngles(f.m_vGamma, back.m_vGamma, angles))
        return disorder.empty() ? "the file would read back with other angles"
                                : disorder + ", which the file would read back as other angles";
    std::string other = OtherIntensity(f, back, angles);
    if (other.empty())
        other = OtherLampFlux(f, back);
    return other;
}

bool Refuse(std::string* pError, const std::string& why)
{
    if (pError)
        *pError = why;
    return false;
}

} // namespace

std::string CFotometria::FirstNonFiniteFigure() const
{
    auto first = [](const Array& values, const char* what) -> std::string {
        for (int i = 0; i < values.Size(); ++i)
            if (!std::isfinite(values[i]))
                return FormatC("%s %d of %d", what, i + 1, values.Size());
        return {};
    };
    for (const auto& [values, what] :
         {std::pair<const Array*, const char*>{&m_vC, m_bTypeB ? "horizontal angle" : "C angle"},
          {&m_vGamma, m_bTypeB ? "vertical angle" : "gamma angle"},
          {&m_aDirectRatios, "direct ratio"},
          {&m_aTiltAngles, "tilt angle"},
          {&m_aTiltFactors, "tilt factor"}}) {
        std::string found = first(*values, what);
        if (!found.empty())
            return found;
    }
    const struct
    {
        double value;
        const char* what;
    } fields[] = {{m_dMultiplier, "the multiplier"},
                  {m_dBallastFactor, "the ballast factor"},
                  {m_dBallastLampFactor, "the ballast-lamp photometric factor"},
                  {m_dInputWatts, "the input watts"},
                  {m_dDFF, "the downward flux fraction"},
                  {m_dLOR, "the light output ratio"},
                  {m_dTilt, "the tilt"},
                  {m_dMc, "Mc"},
                  {m_dDc, "Dc"},
                  {m_dNg, "Ng"},
                  {m_dDg, "Dg"},
                  {m_dArea76, "the luminous area"}};
    for (const auto& field : fields)
        if (!std::isfinite(field.value))
            return field.what;
    for (std::size_t i = 0; i < m_aLamps.size(); ++i) {
        const CLampara* lamp = m_aLamps[i].get();
        if (lamp && (!std::isfinite(lamp->m_dLampFlux) || !std::isfinite(lamp->m_dWatts) ||
                     !std::isfinite(lamp->m_dInputWatts)))
            return FormatC("the flux or wattage of lamp set %zu", i + 1);
    }
    return {};
}

bool CFotometria::Save(std::string* pError)
{
    Writer writer = WriterFor(m_nFormat);
    if (writer == nullptr)
        return Refuse(pError, "this format is read only; convert the photometry to save it");
    std::string missing = MissingForWriter(*this);
    if (!missing.empty())
        return Refuse(pError, missing);
    std::string bad = FirstNonFiniteValue(*this);
    if (!bad.empty())
        return Refuse(pError, bad + " is not a finite number and cannot be written");
    bad = UnwritableTable(*this);
    if (!bad.empty())
        return Refuse(pError, bad);

    // The writer collects the text; the file on disk is replaced only when
    // the whole text has been written, so a failure keeps the old file.
    CTextWriter file;
    if (!file.Open(PathInFolder(m_strFolder, m_strFileName)))
        return Refuse(pError, file.Error());
    if (m_nFormat == FORMAT_EULUMDAT)
        m_saHeader[4] = m_strFileName;
    bool written = false;
    try {
        written = (this->*writer)(file);
        if (!written)
            Refuse(pError, "the photometry is not complete enough to be written");
    } catch (const CFileFormatException& e) {
        Refuse(pError, e.Reason());
    } catch (const std::bad_alloc&) {
        Refuse(pError, "out of memory");
    }
    // Nothing is written that would come back as another photometry: the
    // text is read as the file would be.
    if (written) {
        const std::string differs = ReadBackDiffers(*this, file.Bytes());
        if (!differs.empty())
            written = Refuse(pError, differs);
    }
    if (!written) {
        file.Abandon();
        return false;
    }
    if (!file.Commit())
        return Refuse(pError, file.Error());

    m_bModified = false;
    if (m_pDlg != nullptr)
        m_pDlg->UpdateTitle();
    return true;
}
