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
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "res/ResourceMessages.h"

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
            return ResMessage(res::IDS_SAVE_TM14_HEADER);
        return lamps ? std::string() : ResMessage(res::IDS_SAVE_TM14_LAMPS);
    case FORMAT_EULUMDAT:
        return f.m_saHeader.size() >= 6 ? std::string() : ResMessage(res::IDS_SAVE_LDT_HEADER);
    default:
        return lamps ? std::string() : ResMessage(res::IDS_SAVE_LAMPS);
    }
}

// A number that is not finite has no text a reader takes back: name the
// first one the photometry holds.
std::string FirstNonFiniteValue(const CFotometria& f)
{
    for (int i = 0; i < f.m_mI.Size(); ++i)
        if (!std::isfinite(f.m_mI[i]))
            return ResMessage(res::IDS_MSG_NTH_OF, ResMessage(res::IDS_NAME_INTENSITY),
                              std::to_string(i + 1), std::to_string(f.m_mI.Size()));
    return f.FirstNonFiniteFigure();
}

// What the planes and the angles of a table are called in messages.
std::string PlanesWord(const CFotometria& f)
{
    return ResMessage(f.m_bTypeB ? res::IDS_NAME_H_ANGLES : res::IDS_NAME_C_PLANES);
}

std::string AnglesWord(const CFotometria& f)
{
    return ResMessage(f.m_bTypeB ? res::IDS_NAME_V_ANGLES : res::IDS_NAME_GAMMA_ANGLES);
}

// What no file of the photometry's format can hold, or holds so that it
// reads back as another table: a table without planes or angles, or
// unlike its angle lists; EULUMDAT counts that do not follow the table.
// Empty when none.
std::string UnwritableTable(const CFotometria& f)
{
    const std::string planes = PlanesWord(f);
    const std::string angles = AnglesWord(f);
    if (f.m_vC.IsEmpty())
        return ResMessage(res::IDS_SAVE_NO_ANGLES, planes);
    if (f.m_vGamma.IsEmpty())
        return ResMessage(res::IDS_SAVE_NO_ANGLES, angles);
    if (f.m_mI.Rows() != f.m_vC.Size() || f.m_mI.Cols() != f.m_vGamma.Size())
        return ResMessage(res::IDS_SAVE_TABLE_SIZE, std::to_string(f.m_mI.Rows()),
                          std::to_string(f.m_mI.Cols()), std::to_string(f.m_vC.Size()), planes,
                          std::to_string(f.m_vGamma.Size()), angles);
    if (f.m_nFormat == FORMAT_EULUMDAT) {
        if (f.m_bTypeB)
            return ResMessage(res::IDS_SAVE_LDT_TYPE_C);
        if (f.m_dNg != f.m_vGamma.Size())
            return ResMessage(res::IDS_SAVE_LDT_NG, FormatC("%g", f.m_dNg),
                              std::to_string(f.m_vGamma.Size()));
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
std::string AnglesOutOfOrder(const Array& angles, const std::string& what)
{
    for (int i = 1; i < angles.Size(); ++i)
        if (!(angles[i] > angles[i - 1]))
            return ResMessage(res::IDS_SAVE_NOT_ASCENDING, what, FormatC("%g", angles[i]),
                              FormatC("%g", angles[i - 1]));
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
std::string WhyNotHeld(const CFotometria& f)
{
    if (f.m_nFormat == FORMAT_PHILLUM)
        return ResMessage(res::IDS_BACK_PHILLUM_DECIMALS);
    if (IsIesFormat(f.m_nFormat))
        return ResMessage(res::IDS_BACK_IES_SCALED);
    return ResMessage(res::IDS_BACK_NOT_HELD);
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
                return ResMessage(f.m_bTypeB ? res::IDS_BACK_INTENSITY_HV
                                             : res::IDS_BACK_INTENSITY_C,
                                  FormatC("%g", I), FormatC("%g", f.m_vC[r]),
                                  FormatC("%g", f.m_vGamma[c]), FormatC("%g", J), WhyNotHeld(f));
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
        const std::string back = FormatC("%g", theirs);
        const std::string mine = FormatC("%g", f.m_aLamps[i]->m_dLampFlux);
        return sets > 1 ? ResMessage(res::IDS_BACK_LAMP_FLUX_OF_SET, back, mine,
                                     std::to_string(i + 1))
                        : ResMessage(res::IDS_BACK_LAMP_FLUX, back, mine);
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
    const std::string planeWord = PlanesWord(f);
    const std::string angleWord = AnglesWord(f);
    std::string disorder = AnglesOutOfOrder(f.m_vC, planeWord);
    if (disorder.empty())
        disorder = AnglesOutOfOrder(f.m_vGamma, angleWord);
    CFotometria back;
    std::string why;
    const bool read = back.LoadFromBytes(f.m_strFileName, bytes, &why);
    const bool sameFamily = read && (back.m_nFormat == f.m_nFormat ||
                                     (IsIesFormat(back.m_nFormat) && IsIesFormat(f.m_nFormat)));
    if (!sameFamily && !HasOwnExtension(f))
        return ResMessage(res::IDS_BACK_EXTENSION, PathInMessage(f.m_strFileName));
    if (!read)
        return disorder.empty() ? ResMessage(res::IDS_BACK_NOT_READ, why)
                                : ResMessage(res::IDS_BACK_NOT_READ_DISORDER, disorder);
    if (!sameFamily)
        return ResMessage(res::IDS_BACK_OTHER_FORMAT);
    if (back.m_bTypeB != f.m_bTypeB)
        return ResMessage(res::IDS_BACK_OTHER_SYSTEM, back.m_bTypeB ? "B" : "C");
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
        return ResMessage(res::IDS_BACK_ANGLE_COUNT, std::to_string(back.m_vC.Size()), planeWord,
                          std::to_string(planes));
    if (backAngles != angles)
        return ResMessage(res::IDS_BACK_ANGLE_COUNT, std::to_string(back.m_vGamma.Size()),
                          angleWord, std::to_string(angles));
    if (!SameAngles(f.m_vC, back.m_vC, planes) || !SameAngles(f.m_vGamma, back.m_vGamma, angles))
        return disorder.empty() ? ResMessage(res::IDS_BACK_OTHER_ANGLES)
                                : ResMessage(res::IDS_BACK_OTHER_ANGLES_DISORDER, disorder);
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
    using namespace res;
    auto first = [](const Array& values, ResText<0> what) -> std::string {
        for (int i = 0; i < values.Size(); ++i)
            if (!std::isfinite(values[i]))
                return ResMessage(IDS_MSG_NTH_OF, ResMessage(what), std::to_string(i + 1),
                                  std::to_string(values.Size()));
        return {};
    };
    for (const auto& [values, what] :
         {std::pair<const Array*, ResText<0>>{&m_vC,
                                              m_bTypeB ? IDS_NAME_H_ANGLE : IDS_NAME_C_ANGLE},
          {&m_vGamma, m_bTypeB ? IDS_NAME_V_ANGLE : IDS_NAME_GAMMA_ANGLE},
          {&m_aDirectRatios, IDS_NAME_DIRECT_RATIO},
          {&m_aTiltAngles, IDS_NAME_TILT_ANGLE},
          {&m_aTiltFactors, IDS_NAME_TILT_FACTOR}}) {
        std::string found = first(*values, what);
        if (!found.empty())
            return found;
    }
    const struct
    {
        double value;
        ResText<0> what;
    } fields[] = {{m_dMultiplier, IDS_NAME_THE_MULTIPLIER},
                  {m_dBallastFactor, IDS_NAME_THE_BALLAST_FACTOR},
                  {m_dBallastLampFactor, IDS_NAME_THE_BALLAST_LAMP_FACTOR},
                  {m_dInputWatts, IDS_NAME_THE_INPUT_WATTS},
                  {m_dDFF, IDS_NAME_THE_DFF},
                  {m_dLOR, IDS_NAME_THE_LOR},
                  {m_dTilt, IDS_NAME_THE_TILT},
                  {m_dMc, IDS_NAME_MC},
                  {m_dDc, IDS_NAME_DC},
                  {m_dNg, IDS_NAME_NG},
                  {m_dDg, IDS_NAME_DG},
                  {m_dArea76, IDS_NAME_THE_LUMINOUS_AREA}};
    for (const auto& field : fields)
        if (!std::isfinite(field.value))
            return ResMessage(field.what);
    for (std::size_t i = 0; i < m_aLamps.size(); ++i) {
        const CLampara* lamp = m_aLamps[i].get();
        if (lamp && (!std::isfinite(lamp->m_dLampFlux) || !std::isfinite(lamp->m_dWatts) ||
                     !std::isfinite(lamp->m_dInputWatts)))
            return ResMessage(IDS_NAME_LAMP_SET_FIGURES, std::to_string(i + 1));
    }
    return {};
}

bool CFotometria::Save(std::string* pError)
{
    Writer writer = WriterFor(m_nFormat);
    if (writer == nullptr)
        return Refuse(pError, ResMessage(res::IDS_SAVE_READ_ONLY_FORMAT));
    std::string missing = MissingForWriter(*this);
    if (!missing.empty())
        return Refuse(pError, missing);
    std::string bad = FirstNonFiniteValue(*this);
    if (!bad.empty())
        return Refuse(pError, ResMessage(res::IDS_SAVE_NOT_FINITE, bad));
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
            Refuse(pError, ResMessage(res::IDS_SAVE_INCOMPLETE));
    } catch (const CFileFormatException& e) {
        Refuse(pError, e.Reason());
    } catch (const std::bad_alloc&) {
        Refuse(pError, ResMessage(res::IDS_MSG_OUT_OF_MEMORY));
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
