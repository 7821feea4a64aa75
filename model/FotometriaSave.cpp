#include "model/Fotometria.h"

#include <cmath>
#include <new>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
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
