// Values derived from a photometry that many places share: identification
// fields taken from the header, the EULUMDAT counts, the extreme intensities,
// the mean lamp flux and the titles printed on sheets.

#include "calc/HeaderFields.h"

#include <cstdlib>
#include <string_view>

#include "calc/Availability.h"
#include "model/Fotometria.h"
#include "platform/Strings.h"

namespace {

// A header line the file does not have reads as empty: short headers of
// hand-made files must not make a load fail.
std::string TrimmedLine(const std::vector<std::string>& header, size_t i)
{
    return i < header.size() ? Trim(header[i]) : std::string();
}

// The value after an IES keyword at the start of a line, when it is there.
bool IesKeywordValue(const std::string& line, std::string_view keyword, std::string& value)
{
    if (!StartsWithNoCase(line, keyword))
        return false;
    value = Trim(std::string_view(line).substr(keyword.size()));
    return true;
}

// Scans the table plane by plane; `better` decides whether a value replaces
// the best so far (strictly, so the first of equal extremes wins).
template <class Better>
double ScanExtreme(const Matrix& table, int& row, int& col, Better better)
{
    row = col = -1;
    if (table.Rows() == 0 || table.Cols() == 0)
        return 0.0;
    double best = table.Get(0, 0);
    row = col = 0;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < table.Cols(); ++c)
            if (better(table.Get(r, c), best)) {
                best = table.Get(r, c);
                row = r;
                col = c;
            }
    return best;
}

}  // namespace

void CFotometria::ExtractHeaderFields()
{
    CLampara* firstLamp = m_aLamps.empty() ? nullptr : m_aLamps[0].get();
    switch (m_nFormat) {
    case FORMAT_TM14:
        if (m_saHeader.size() < 2)
            return;
        m_strReference = TrimmedLine(m_saHeader, 1);
        m_strLuminaire = TrimmedLine(m_saHeader, 2);
        if (m_strLuminaire.empty())
            m_strLuminaire = TrimmedLine(m_saHeader, 3);
        if (firstLamp != nullptr)
            firstLamp->m_strType = TrimmedLine(m_saHeader, 4);
        return;
    case FORMAT_EULUMDAT:
        m_strReference = TrimmedLine(m_saHeader, 0);
        m_strLuminaire = TrimmedLine(m_saHeader, 2);
        return;
    case FORMAT_IES:
    case FORMAT_IES91:
    case FORMAT_IES95:
    case FORMAT_IES2002:
        for (const std::string& line : m_saHeader) {
            std::string value;
            if (IesKeywordValue(line, "[TEST]", value))
                m_strReference = value;
            else if (IesKeywordValue(line, "[MANUFAC]", value))
                m_strManufacturer = value;
            else if (IesKeywordValue(line, "[LUMCAT]", value))
                m_strLuminaire = value;
            else if (IesKeywordValue(line, "[LUMINAIRE]", value)) {
                // The catalogue number wins over the luminaire description.
                if (Trim(m_strLuminaire).empty())
                    m_strLuminaire = value;
            } else if (IesKeywordValue(line, "[LAMPCAT]", value)) {
                if (firstLamp != nullptr)
                    firstLamp->m_strType = value;
            } else if (IesKeywordValue(line, "[LAMP]", value)) {
                if (firstLamp != nullptr && Trim(firstLamp->m_strType).empty())
                    firstLamp->m_strType = value;
            }
        }
        return;
    default:
        return;   // OSTELUX and PHILLUM carry no such header lines
    }
}

void SetEulumdatTypeAndPlanes(int isym, int planes, int& ityp, double& mc)
{
    switch (isym) {
    case 0:
        ityp = 2;
        mc = planes;
        break;
    case 1:
        ityp = 1;
        mc = 1;
        break;
    case 2:
    case 3:
        ityp = 3;
        mc = 2 * planes - 2;
        break;
    case 4:
        ityp = 3;
        mc = 4 * planes - 4;
        break;
    default:
        break;
    }
}

void CFotometria::UpdateEulumdatCounts()
{
    SetEulumdatTypeAndPlanes(m_nIsym, m_vC.Size(), m_nItyp, m_dMc);
    m_dDc = 0.0;
    m_dNg = m_vGamma.Size();
    m_dDg = 0.0;
}

double CFotometria::GetMaxIntensity(int& row, int& col) const
{
    return ScanExtreme(m_mI, row, col, [](double v, double best) { return v > best; });
}

double CFotometria::GetMinIntensity(int& row, int& col) const
{
    return ScanExtreme(m_mI, row, col, [](double v, double best) { return v < best; });
}

bool CFotometria::EmitsLight() const
{
    const double* p = m_mI.Data();
    for (int i = 0; i < m_mI.Size(); ++i)
        if (p[i] > 0.0)
            return true;
    return false;
}

double CFotometria::GetMaxIntensityDirection(double& C, double& gamma) const
{
    // The same scan as the half maxima's, which are not wanted here.
    double upperMax = 0.0, lowerMax = 0.0;
    return GetMaxIntensityBHalves(C, gamma, upperMax, lowerMax);
}

double CFotometria::GetMeanLampFlux() const
{
    double flux = 0.0;
    long long lamps = 0;
    for (const auto& lamp : m_aLamps) {
        if (lamp == nullptr)
            continue;
        flux += lamp->m_dLampFlux;
        lamps += std::llabs(static_cast<long long>(lamp->m_nCount));
    }
    return RatioOrNotAvailable(flux / 1000.0, static_cast<double>(lamps));
}

std::string CFotometria::GetLampListText() const
{
    std::string text;
    for (const auto& lamp : m_aLamps) {
        if (lamp == nullptr)
            continue;
        if (!text.empty())
            text += " + ";
        text += lamp->GetDescription();
    }
    return text;
}

std::string CFotometria::GetTitleText() const
{
    return m_strLuminaire + " - " + GetLampListText();
}
