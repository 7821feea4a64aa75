// Conversions between the photometric file formats: the header lines are
// carried over into the target's layout and the target's own figures are
// derived, so that the target's writer produces a sound file.

#include "model/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "calc/Intensity.h"
#include "calc/ZonalFlux.h"
#include "model/FormatIes.h"
#include "model/Fotometria.h"
#include "model/ReadFigures.h"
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

// IES and PHILLUM hold one lamp set, and a table is per 1000 lm of all
// the lamps: several sets become one that carries them all, or the file
// would give other candela than the source.
void MergeLampSets(CFotometria& f)
{
    if (f.m_aLamps.size() < 2)
        return;
    CLampara& first = FirstLamp(f);
    int count = 0;
    bool absolute = false;
    double flux = 0, inputWatts = 0, lampWatts = 0;
    for (const auto& set : f.m_aLamps) {
        if (!set)
            continue;
        count += std::abs(set->m_nCount);
        absolute = absolute || set->m_nCount < 0;
        flux += set->m_dLampFlux;
        inputWatts += set->m_dInputWatts;
        lampWatts += std::abs(set->m_nCount) * set->m_dWatts;
    }
    first.m_nCount = absolute ? -count : count;
    first.m_dLampFlux = flux;
    first.m_dInputWatts = inputWatts;
    if (count > 0)
        first.m_dWatts = lampWatts / count;
    f.m_aLamps.resize(1);
}

// Absolute photometry outside IES (EULUMDAT marks it by a negative lamp
// count) holds its table per 1000 lm of its lamp flux like any other, the
// lamp flux being the luminaire's: its candela are the table times that
// flux / 1000. IES holds it per 1000 lm of the flux the candela give, with
// that flux as the lamp flux; the table is taken there through its candela,
// so that the file says the same light. A photometry without lamp flux
// counts its table as candela, as the readers do.
void HoldAbsoluteTableAsIes(CFotometria& f, CLampara& lamp)
{
    const double klm = lamp.m_dLampFlux / 1000.0;
    if (klm > 0.0 && std::isfinite(klm) && klm != 1.0) {
        const int n = f.m_mI.Size();
        double* cells = n > 0 ? &f.m_mI.Element(0) : nullptr;
        for (int i = 0; i < n; ++i)
            cells[i] *= klm;
    }
    HoldAbsoluteAsIes(f, lamp);
}

// EULUMDAT, TM14 and PHILLUM hold a table per 1000 lm of the lamp flux
// whatever the photometry is: the candela an absolute one stands for are
// kept with its table and lamp flux as they are. Only EULUMDAT can still
// mark it, by a negative lamp count; the other two take the number of lamps
// as it is.
void MarkAbsoluteLamps(CFotometria& f, int target)
{
    if (!f.m_bAbsolute)
        return;
    for (auto& set : f.m_aLamps)
        if (set)
            set->m_nCount = target == FORMAT_EULUMDAT ? -std::abs(set->m_nCount)
                                                      : std::abs(set->m_nCount);
    if (target != FORMAT_EULUMDAT)
        f.m_bAbsolute = false;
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

// ------------------------------------------------------------ outlines

constexpr double kQuarterPi = 0.7853981633974483;

// The luminaire, or its luminous opening, as every format can say it: a
// box, a round shape (a disc or a vertical cylinder: diameter and height)
// or a sphere; any other shape keeps its internal code and dimensions, for
// the formats that name it. Millimetres.
struct COutline
{
    enum Kind { kPoint, kBox, kRound, kSphere, kOther } kind = kPoint;
    int length = 0;   // the diameter of round shapes and spheres
    int width = 0;
    int height = 0;
    int shape = 1;    // the internal code of kOther
};

COutline Box(int length, int width, int height)
{
    return {COutline::kBox, length, width, height, 2};
}

COutline Round(int diameter, int height)
{
    return {COutline::kRound, diameter, diameter, height, 5};
}

// An outline from an internal shape code and its dimensions, as the shape
// rule of the luminous areas reads them (round shapes by their width).
COutline OutlineOfShape(int shape, int length, int width, int height)
{
    switch (shape) {
    case 1: return {COutline::kPoint, length, width, height, 1};
    case 2:
    case 12: return Box(length, width, height);
    case 3:
    case 5: return Round(width, height);
    case 4: {
        // A sphere of an older IES file holds its diameter as width and
        // height, its length 0; one of LM-63-2002 holds it three times.
        const int diameter = std::max({length, width, height});
        return {COutline::kSphere, diameter, diameter, diameter, 4};
    }
    case 6: {
        // A horizontal cylinder along the length: an older IES file holds
        // its diameter as the height (width 0), LM-63-2002 as width and
        // height. Both, so that every form writes it.
        const int diameter = std::max(width, height);
        return {COutline::kOther, length, diameter, diameter, 6};
    }
    case 7: {
        // Across the length: the diameter is the older forms' height and
        // LM-63-2002's length and height.
        const int diameter = std::max(length, height);
        return {COutline::kOther, diameter, width, diameter, 7};
    }
    case 0:
        // No rule names the code, but a width and a length make a
        // rectangle (a TM14 or PHILLUM code without a shape of its own).
        if (length > 0 && width > 0)
            return Box(length, width, height);
        return {COutline::kOther, length, width, height, shape};
    default: return {COutline::kOther, length, width, height, shape};
    }
}

// EULUMDAT says round by a width of 0, the diameter being the length.
COutline OutlineOfEulumdat(int length, int width, int height)
{
    if (length == 0 && width == 0 && height == 0)
        return {};
    return width == 0 ? Round(length, height) : Box(length, width, height);
}

// The height EULUMDAT's luminous areas take: the mean of the four sides'
// once any side besides C0 is given.
int EulumdatOpeningHeight(const CFotometria& f)
{
    if (f.m_nAreaHeightC90 + static_cast<double>(f.m_nAreaHeightC180) + f.m_nAreaHeightC270 > 1e-6)
        return static_cast<int>((static_cast<double>(f.m_nAreaHeightC0) + f.m_nAreaHeightC90 +
                                 f.m_nAreaHeightC180 + f.m_nAreaHeightC270) / 4);
    return f.m_nAreaHeightC0;
}

COutline OpeningOf(const CFotometria& f)
{
    if (f.m_nFormat == FORMAT_EULUMDAT)
        return OutlineOfEulumdat(f.m_nAreaLength, f.m_nAreaWidth, EulumdatOpeningHeight(f));
    return OutlineOfShape(f.m_nAreaShape, f.m_nAreaLength, f.m_nAreaWidth, f.m_nAreaHeightC0);
}

// IES holds one outline, the luminous opening's; TM14 gives the luminaire a
// box and its shape code to the opening, so a round opening makes a round
// luminaire.
COutline LuminaireOf(const CFotometria& f)
{
    if (f.m_nFormat == FORMAT_EULUMDAT)
        return OutlineOfEulumdat(f.m_nLength, f.m_nWidth, f.m_nHeight);
    if (IsIesFormat(f.m_nFormat))
        return OpeningOf(f);
    if (f.m_nFormat == FORMAT_TM14) {
        const COutline opening = OpeningOf(f);
        if (opening.kind == COutline::kRound || opening.kind == COutline::kSphere)
            return Round(std::max(f.m_nLength, f.m_nWidth), f.m_nHeight);
        return Box(f.m_nLength, f.m_nWidth, f.m_nHeight);
    }
    return OutlineOfShape(f.m_nShape, f.m_nLength, f.m_nWidth, f.m_nHeight);
}

// The internal shape code and the three dimensions the shape rules read:
// round shapes by their width, spheres by their length.
void SetShape(const COutline& o, int& shape, int& length, int& width, int& height)
{
    switch (o.kind) {
    case COutline::kPoint: shape = 1; break;
    case COutline::kBox: shape = 2; break;
    case COutline::kRound: shape = 5; break;
    case COutline::kSphere: shape = 4; break;
    case COutline::kOther: shape = o.shape; break;
    }
    length = o.length;
    width = o.width;
    height = o.height;
}

// EULUMDAT: a round shape has a width of 0 and its diameter as length; a
// sphere becomes the cylinder with its areas (height pi/4 of the diameter).
void SetEulumdatOutline(const COutline& o, int& length, int& width, int& height)
{
    if (o.kind == COutline::kPoint) {
        length = width = height = 0;
        return;
    }
    length = o.length;
    width = o.kind == COutline::kRound || o.kind == COutline::kSphere ? 0 : o.width;
    height = o.kind == COutline::kSphere ? static_cast<int>(kQuarterPi * o.length + 0.5) : o.height;
}

// The luminaire's and the opening's outlines of the photometry in the
// fields the writer of `target` reads, as far as that format holds them.
void CarryOutlines(CFotometria& f, int target)
{
    const COutline luminaire = LuminaireOf(f);
    const COutline opening = OpeningOf(f);
    if (target == FORMAT_EULUMDAT) {
        SetEulumdatOutline(luminaire, f.m_nLength, f.m_nWidth, f.m_nHeight);
        int height = 0;
        SetEulumdatOutline(opening, f.m_nAreaLength, f.m_nAreaWidth, height);
        f.m_nAreaHeightC0 = f.m_nAreaHeightC90 = f.m_nAreaHeightC180 = f.m_nAreaHeightC270 = height;
        return;
    }
    SetShape(opening, f.m_nAreaShape, f.m_nAreaLength, f.m_nAreaWidth, f.m_nAreaHeightC0);
    if (IsIesFormat(target)) {
        // One set of figures, the opening's; a flat rectangle and a flat
        // disc have codes of their own in every form.
        if (opening.kind == COutline::kBox && opening.height == 0)
            f.m_nAreaShape = 12;
        if (opening.kind == COutline::kRound && opening.height == 0)
            f.m_nAreaShape = 3;
        f.m_nShape = f.m_nAreaShape;
        f.m_nLength = f.m_nAreaLength;
        f.m_nWidth = f.m_nAreaWidth;
        f.m_nHeight = f.m_nAreaHeightC0;
        return;
    }
    if (target == FORMAT_TM14) {
        // The shape code is the opening's; the luminaire's three figures
        // are a box (a round luminaire as wide as it is long).
        f.m_nShape = f.m_nAreaShape;
        int shape = 0;
        SetShape(luminaire, shape, f.m_nLength, f.m_nWidth, f.m_nHeight);
        return;
    }
    SetShape(luminaire, f.m_nShape, f.m_nLength, f.m_nWidth, f.m_nHeight);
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
    MarkAbsoluteLamps(*this, FORMAT_TM14);
    CarryOutlines(*this, FORMAT_TM14);
    m_saHeader[0] = "CIBSE/1";
    m_nFormat = FORMAT_TM14;
    m_pRead = CReadFigures::None();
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
    CarryOutlines(*this, FORMAT_EULUMDAT);

    ColumnVector z = GetZonalFlux();
    // Without light nothing goes down either: the file still needs a
    // fraction between 0 and 100.
    m_dDFF = m_dFlux > 0 ? 100 * z[ZONAL_DOWN] / m_dFlux : 0.0;
    m_dLOR = (z[ZONAL_DOWN] + z[ZONAL_UP]) / 10;
    m_aDirectRatios = ColumnVector(GetDirectRatios());

    if (m_nFormat == FORMAT_TM14)
        m_dMultiplier = 1;
    MarkAbsoluteLamps(*this, FORMAT_EULUMDAT);
    m_saHeader = lines;
    m_nFormat = FORMAT_EULUMDAT;
    m_pRead = CReadFigures::None();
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

    MergeLampSets(*this);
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
    // number of lamps (which no IES reader takes). A table without lamp
    // flux counts as candela, which an IES file says the same way.
    const bool heldAsIes = m_bAbsolute && IsIesFormat(m_nFormat);
    if (lamp.m_nCount < 0) {
        lamp.m_nCount = -lamp.m_nCount;
        m_bAbsolute = true;
    }
    if (lamp.m_dLampFlux == 0.0)
        m_bAbsolute = true;
    if (m_bAbsolute && !heldAsIes)
        HoldAbsoluteTableAsIes(*this, lamp);
    // A table of another format says its angle system by m_bTypeB alone;
    // the file must say the same, or it is read back in the other system.
    if (!IsIesFormat(m_nFormat))
        m_nPhotometricType = m_bTypeB ? 2 : 1;
    CarryOutlines(*this, target);
    m_saHeader = lines;
    m_pRead = CReadFigures::None();
    return true;
}

bool CFotometria::ConvertToPhillum()
{
    if (m_nFormat == FORMAT_PHILLUM)
        return true;
    TakeIesTilt(*this);
    MergeLampSets(*this);
    MarkAbsoluteLamps(*this, FORMAT_PHILLUM);
    CarryOutlines(*this, FORMAT_PHILLUM);
    m_nFormat = FORMAT_PHILLUM;
    m_pRead = CReadFigures::None();

    // A type C plane range is completed to the boundary planes of its
    // symmetry. Planes that name their directions alone stand for no
    // symmetry, and type B planes (H angles) are dark beyond their ends: a
    // boundary plane would make the first a symmetric part of a table, and
    // would spread the light of the last plane towards it in both.
    const int n = m_vC.Size();
    if (n > 1 && !m_bTypeB && !PlanesNameTheirDirections(*this)) {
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
        else if (f >= 90 && l <= 270)
            complete(90, 270);
        else if (f >= 0 && l <= 360)
            complete(0, 360);
    }
    return true;
}
