// Conversions between the photometric file formats: the header lines are
// carried over into the target's layout and the target's own figures are
// derived, so that the target's writer produces a sound file.

#include "model/Conversions.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "calc/Availability.h"
#include "calc/ZonalFlux.h"
#include "model/FormatIes.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"

namespace {

// The IES header a conversion builds holds at most this many lines.
constexpr std::size_t kMaxIesHeaderLines = 30;
// Text of the EULUMDAT date / user line of a converted photometry.
constexpr unsigned kIdsConvertedBy = 57126;
// Input power of the luminaire from the lamps' power: control gear that
// passes 86 % of what it draws.
constexpr double kGearEfficiency = 0.86;

CLampara& FirstLamp(CFotometria& f)
{
    if (f.m_aLamps.empty() || f.m_aLamps[0] == nullptr)
        AfxThrowInvalidArgException("the conversion needs a lamp set");
    return *f.m_aLamps[0];
}

const std::string& HeaderLine(const CFotometria& f, std::size_t i)
{
    if (i >= f.m_saHeader.size())
        AfxThrowInvalidArgException("the conversion needs a header line the photometry lacks");
    return f.m_saHeader[i];
}

// The text after `keyword` on the first header line that begins with it
// (any case); `found` tells whether there was one.
std::string KeywordValue(const CFotometria& f, const std::string& keyword, bool& found)
{
    for (const std::string& line : f.m_saHeader)
        if (StartsWithNoCase(line, keyword)) {
            found = true;
            return line.substr(keyword.size());
        }
    found = false;
    return {};
}

std::string KeywordValueOr(const CFotometria& f, const std::string& keyword,
                           const std::string& otherwise)
{
    bool found = false;
    std::string value = KeywordValue(f, keyword, found);
    return found ? value : otherwise;
}

std::string WithoutQuotes(std::string text)
{
    ReplaceAll(text, "\"", "");
    return text;
}

// A PHILLUM photometry read from a file holds its MCOD in the reference;
// one whose header still has the key takes the key's value.
std::string PhillumReference(const CFotometria& f)
{
    return KeywordValueOr(f, "MCOD=", f.m_strReference);
}

bool HasPhillumText(const CFotometria& f, std::string& text)
{
    bool found = false;
    text = WithoutQuotes(KeywordValue(f, "TXTS=", found));
    return found;
}

void TrimAll(std::vector<std::string>& lines)
{
    for (std::string& line : lines)
        line = Trim(line);
}

// The first angle of the tilt table of an IES photometry, when it has one.
void TakeIesTilt(CFotometria& f)
{
    if (IsIesFormat(f.m_nFormat) && f.m_aTiltAngles.Size() > 0)
        f.m_dTilt = f.m_aTiltAngles[0];
}

// The header lines of an IES file made from the photometry, line 0 left for
// the version line.
std::vector<std::string> IesHeaderLines(const CFotometria& f, const std::string& lamp)
{
    std::vector<std::string> lines;
    if (IsIesFormat(f.m_nFormat)) {
        lines = f.m_saHeader;
        // The first line is the version line, unless the file began with a
        // keyword line: that one is kept and the version line goes before it.
        if (lines.empty() || !StartsWithNoCase(lines[0], "IESNA"))
            lines.insert(lines.begin(), std::string());
        if (lines.size() > kMaxIesHeaderLines)
            lines.resize(kMaxIesHeaderLines);
    } else if (f.m_nFormat == FORMAT_TM14) {
        lines = {"",
                 "[TEST] " + HeaderLine(f, 1),
                 "[MANUFAC] " + HeaderLine(f, 1),
                 "[LUMCAT] " + HeaderLine(f, 2),
                 "[LUMINAIRE] " + HeaderLine(f, 3),
                 "[LAMPCAT] " + HeaderLine(f, 5),
                 "[LAMP] " + HeaderLine(f, 4)};
    } else if (f.m_nFormat == FORMAT_EULUMDAT) {
        lines = {"",
                 "[TEST] " + HeaderLine(f, 1),
                 "[MANUFAC] " + HeaderLine(f, 0),
                 "[LUMCAT] " + HeaderLine(f, 3),
                 "[LUMINAIRE] " + HeaderLine(f, 2),
                 "[LAMPCAT] " + lamp,
                 "[LAMP] " + lamp};
    } else {
        // OSTELUX and PHILLUM: the identification fields.
        const bool phillum = f.m_nFormat == FORMAT_PHILLUM;
        const std::string test = phillum ? Trim(PhillumReference(f)) : std::string();
        std::string text;
        const bool hasText = phillum && HasPhillumText(f, text);
        lines = {"",
                 test.empty() ? std::string() : "[TEST] " + test,
                 "[MANUFAC] " + f.m_strManufacturer,
                 "[LUMCAT] " + f.m_strLuminaire,
                 "[LUMINAIRE] " + (hasText ? text : f.m_strLuminaire),
                 "[LAMPCAT] " + lamp,
                 "[LAMP] " + lamp};
    }
    return lines;
}

// Appends `line` unless a line begins with `keyword`; a full list gives up
// its last line for it.
void AddIesKeywordOnce(std::vector<std::string>& lines, const char* keyword,
                       const std::string& line)
{
    for (const std::string& l : lines)
        if (StartsWithNoCase(l, keyword))
            return;
    if (lines.size() >= kMaxIesHeaderLines)
        lines.back() = line;
    else
        lines.push_back(line);
}

} // namespace

void ResampleToTypeC(CFotometria& f)
{
    const int planes = static_cast<int>(360.0 / kTypeCGridStep);         // 0 .. 357.5
    const int cones = static_cast<int>(180.0 / kTypeCGridStep) + 1;      // 0 .. 180
    ColumnVector c(planes);
    RowVector gamma(cones);
    Matrix table(planes, cones);
    for (int i = 0; i < planes; ++i)
        c.Element(i) = i * kTypeCGridStep;
    for (int j = 0; j < cones; ++j)
        gamma.Element(j) = j * kTypeCGridStep;
    for (int i = 0; i < planes; ++i)
        for (int j = 0; j < cones; ++j)
            table.Element(i, j) = f.GetIntensityC(c[i], gamma[j]);
    f.m_bTypeB = false;
    f.m_vC = c;
    f.m_vGamma = gamma;
    f.m_mI = table;
    f.ResetZonalFlux();
}

bool CFotometria::ConvertToTM14()
{
    if (m_nFormat == FORMAT_TM14)
        return true;

    const bool ies = IsIesFormat(m_nFormat);
    if (m_nFormat == FORMAT_EULUMDAT) {
        const std::string lamp = FirstLamp(*this).m_strType;
        HeaderLine(*this, 1);
        // The EULUMDAT lines are overwritten in place.
        if (m_saHeader.size() < 6)
            m_saHeader.resize(6);
        m_saHeader[1] = m_strReference;
        m_saHeader[2] = m_strLuminaire;
        m_saHeader[3] = m_strLuminaire;
        m_saHeader[4] = lamp;
        m_saHeader[5] = lamp;
        m_saHeader.resize(8);
        m_saHeader[6].clear();
        m_saHeader[7].clear();
        if (m_nWidth == 0)
            m_nAreaShape = 5;
        else if (static_cast<double>(m_nWidth) * m_nHeight * m_nLength != 0)
            m_nAreaShape = 2;
        else
            m_nAreaShape = 0;
    } else if (ies || m_nFormat == FORMAT_PHILLUM) {
        const std::string lamp = FirstLamp(*this).m_strType;
        std::vector<std::string> lines(8);
        if (ies) {
            lines[1] = m_strReference;
            lines[2] = KeywordValueOr(*this, "[LUMCAT]", m_strLuminaire);
            lines[3] = m_strLuminaire;
            lines[4] = KeywordValueOr(*this, "[LAMPCAT]", lamp);
            lines[5] = lamp;
        } else {
            std::string text;
            lines[1] = PhillumReference(*this);
            lines[2] = m_strLuminaire;
            lines[3] = HasPhillumText(*this, text) ? text : m_strLuminaire;
            lines[4] = lamp;
            lines[5] = lamp;
        }
        TrimAll(lines);
        m_saHeader = lines;
    } else {
        // OSTELUX: its seven lines stay, the eighth is empty.
        m_saHeader.resize(8);
        m_saHeader[7].clear();
    }

    if (m_nFormat == FORMAT_EULUMDAT || ies || m_nFormat == FORMAT_PHILLUM)
        m_dInputWatts = FirstLamp(*this).m_dInputWatts / kGearEfficiency;
    TakeIesTilt(*this);
    m_saHeader[0] = "CIBSE/1";
    m_nFormat = FORMAT_TM14;
    return true;
}

bool CFotometria::ConvertToEulumdat()
{
    if (m_nFormat == FORMAT_EULUMDAT)
        return true;

    // Build the header first: a photometry that lacks a line needed here is
    // refused before anything of it has changed.
    std::vector<std::string> lines(6);
    if (m_nFormat == FORMAT_TM14) {
        lines[0] = HeaderLine(*this, 1);
        lines[1] = HeaderLine(*this, 1);
        lines[2] = HeaderLine(*this, 3);
        lines[3] = HeaderLine(*this, 2);
    } else if (IsIesFormat(m_nFormat)) {
        lines[0] = m_strManufacturer;
        lines[1] = KeywordValueOr(*this, "[TEST]", "");
        lines[2] = KeywordValueOr(*this, "[LUMINAIRE]", m_strLuminaire);
        lines[3] = m_strLuminaire;
    } else if (m_nFormat == FORMAT_PHILLUM) {
        std::string text;
        lines[0] = m_strManufacturer;
        lines[1] = PhillumReference(*this);
        lines[2] = HasPhillumText(*this, text) ? text : m_strLuminaire;
        lines[3] = m_strLuminaire;
    } else {
        lines[0] = m_strManufacturer;
        lines[1] = HeaderLine(*this, 0);
        lines[2] = m_strLuminaire;
        lines[3] = m_strLuminaire;
    }
    lines[4] = m_strFileName;
    lines[5] = LoadResString(kIdsConvertedBy);
    TrimAll(lines);

    // EULUMDAT knows type-C tables only: a type-B table is taken over onto
    // a type-C grid, so that every direction keeps its intensity.
    if (m_bTypeB)
        ResampleToTypeC(*this);

    DeriveSymmetry();
    m_dDc = 0;
    m_dNg = m_vGamma.Size();
    m_dDg = 0;
    m_nAreaHeightC90 = m_nAreaHeightC180 = m_nAreaHeightC270 = m_nAreaHeightC0;

    ColumnVector z = GetZonalFlux();
    // Without light there is no downward fraction to give.
    m_dDFF = RatioOrNotAvailable(100 * z[ZONAL_DOWN], m_dFlux);
    m_dLOR = (z[ZONAL_DOWN] + z[ZONAL_UP]) / 10;
    m_aDirectRatios = ColumnVector(GetDirectRatios());

    if (m_nFormat == FORMAT_TM14)
        m_dMultiplier = 1;
    m_saHeader = lines;
    m_nFormat = FORMAT_EULUMDAT;
    return true;
}

bool CFotometria::ConvertToIes(int target)
{
    if (target == m_nFormat)
        return true;
    if (!IsIesFormat(target))
        AfxThrowInvalidArgException("not an IES flavour");
    CLampara& lamp = FirstLamp(*this);

    // The header first: a photometry that lacks a line needed here is
    // refused before anything of it has changed.
    std::vector<std::string> lines = IesHeaderLines(*this, lamp.m_strType);
    lines[0] = kIesVersionLines[target - FORMAT_IES];
    if (target == FORMAT_IES2002) {
        AddIesKeywordOnce(lines, "[TESTLAB]", "[TESTLAB]");
        AddIesKeywordOnce(lines, "[ISSUEDATE]", "[ISSUEDATE] " + FormatIssueDate(std::time(nullptr)));
    }
    TrimAll(lines);

    if (m_nFormat == FORMAT_TM14)
        m_dMultiplier = 1;
    if (m_nFormat == FORMAT_TM14 || m_nFormat == FORMAT_EULUMDAT || m_nFormat == FORMAT_PHILLUM)
        m_dBallastLampFactor = 1;
    // Between the IES forms where the ballast line's second number is the
    // ballast-lamp factor and those where it is a reserved field or the
    // generation type, it means something else: the table already holds
    // whatever factor applied, and the new file says 1.
    if (IsIesFormat(m_nFormat) &&
        IesAppliesBallastLampFactor(m_nFormat) != IesAppliesBallastLampFactor(target))
        m_dBallastLampFactor = 1;
    // The tilt data, its file name included, stay as they are: the table was
    // measured with them.
    m_nUnits = 2;
    // IES marks absolute photometry by lumens of -1, not by a negative
    // number of lamps (which no IES reader takes).
    if (lamp.m_nCount < 0) {
        lamp.m_nCount = -lamp.m_nCount;
        m_bAbsolute = true;
    }
    // An absolute EULUMDAT table holds candela; IES holds absolute
    // photometry per 1000 lm of the luminaire's own flux, or the file would
    // say other candela than the source.
    if (m_bAbsolute && m_nFormat == FORMAT_EULUMDAT)
        HoldAbsoluteAsIes(*this, lamp);
    // A table of another format says its angle system by m_bTypeB alone;
    // the file must say the same, or it is read back in the other system.
    if (!IsIesFormat(m_nFormat))
        m_nPhotometricType = m_bTypeB ? 2 : 1;
    m_saHeader = lines;
    return true;
}

bool CFotometria::ConvertToPhillum()
{
    if (m_nFormat == FORMAT_PHILLUM)
        return true;
    TakeIesTilt(*this);
    // An absolute EULUMDAT table holds candela, and PHILLUM has no mark for
    // absolute photometry: its lamp flux would turn the candela into other
    // values. The table is held per 1000 lm of the flux it gives, which
    // becomes the lamp flux, so that the file says the same candela.
    if (m_bAbsolute && m_nFormat == FORMAT_EULUMDAT && !m_aLamps.empty() && m_aLamps[0]) {
        CLampara& lamp = *m_aLamps[0];
        lamp.m_nCount = std::abs(lamp.m_nCount);
        HoldAbsoluteAsIes(*this, lamp);
        m_bAbsolute = false;
    }
    m_nFormat = FORMAT_PHILLUM;

    // The plane range is completed to the boundary planes of its symmetry.
    const int n = m_vC.Size();
    if (n > 1) {
        const double f = m_vC[0];
        const double l = m_vC[n - 1];
        auto complete = [this, f, l](double low, double high) {
            if (f > low)
                InsertCPlane(low);
            if (l < high)
                InsertCPlane(high);
        };
        if (f >= 0 && l <= 90)
            complete(0, 90);
        else if (f >= 0 && l <= 180)
            complete(0, 180);
        else if (!m_bTypeB && f >= 90 && l <= 270)
            complete(90, 270);
        else if (f >= 0 && l <= 360)
            complete(0, 360);
        else if (m_bTypeB && f >= -90 && l <= 90)
            complete(-90, 90);
    }
    return true;
}
