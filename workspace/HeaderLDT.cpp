// EULUMDAT header editors: header lines 0 to 3 and 5 (line 4 is the file
// name, which the writer supplies), dimensions and luminous-area dimensions
// in millimetres, Dc, Dg, DFF, LOR, multiplier, tilt, Mc and Ng as whole
// numbers, the type and symmetry indicators, the direct ratios (shown only)
// and the lamp sets in a grid.

#include <climits>
#include <cmath>

#include "calc/ZonalFlux.h"
#include "model/FormatEulumdat.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"
#include "workspace/TableOps.h"

namespace hdr = res::headers;

namespace {

// Header line shown by edits 1101 .. 1105, with their boxes 1031 .. 1035.
constexpr int kLineOf[] = {0, 1, 2, 3, 5};
// Luminous-area edits 1114 .. 1119 and their boxes 1039 .. 1044.
constexpr int kAreaCount = 6;
// Read turns indicator 1..3 into combo index 0..2 by subtracting 1, and any other value into -1,
// which shows no choice; WriteFields adds the 1 back.
constexpr int kItypItems = 3;   // type indicators 1 .. 3
constexpr int kIsymItems = 5;   // symmetry indicators 0 .. 4
// Two photometries' direct ratios agree when each pair differs by at most this much, so 0.5 and
// 0.5000005 count as the same while 0.5 and 0.501 clear the shown ratios.
constexpr double kRatioTolerance = 1e-6;

// The header of one photometry reduced to what the fields show, so the first photometry and every
// other one are read the same way and compared member by member with ==.
struct LdtValues
{
    std::string lines[5];
    int height = 0, length = 0, width = 0;
    int area[kAreaCount] = {};
    double dc = 0, dg = 0, dff = 0, lor = 0, multiplier = 0, tilt = 0;
    double mc = 0, ng = 0;   // truncated towards zero
    int ityp = -1, isym = -1;   // combo indices
};

// Maps i = 0..5 to the area member that edit IDC_AREA_LENGTH + i shows: length, width, then the
// heights at C0, C90, C180 and C270; i must lie in 0..kAreaCount-1.
int* AreaMember(CFotometria& p, int i)
{
    int* members[kAreaCount] = {&p.m_nAreaLength,   &p.m_nAreaWidth,      &p.m_nAreaHeightC0,
                                &p.m_nAreaHeightC90, &p.m_nAreaHeightC180, &p.m_nAreaHeightC270};
    return members[i];
}

LdtValues Read(const CFotometria& p)
{
    LdtValues v;
    for (int i = 0; i < 5; ++i)
        v.lines[i] = p.m_saHeader.at(static_cast<std::size_t>(kLineOf[i]));
    v.height = p.m_nHeight;
    v.length = p.m_nLength;
    v.width = p.m_nWidth;
    for (int i = 0; i < kAreaCount; ++i)
        v.area[i] = *AreaMember(const_cast<CFotometria&>(p), i);
    v.dc = p.m_dDc;
    v.dg = p.m_dDg;
    v.dff = p.m_dDFF;
    v.lor = p.m_dLOR;
    v.multiplier = p.m_dMultiplier;
    v.tilt = p.m_dTilt;
    // Truncation makes 18.9 show and compare as 18, the whole number the Unsigned field can hold.
    v.mc = std::trunc(p.m_dMc);
    v.ng = std::trunc(p.m_dNg);
    v.ityp = p.m_nItyp >= 1 && p.m_nItyp <= kItypItems ? p.m_nItyp - 1 : -1;
    v.isym = p.m_nIsym >= 0 && p.m_nIsym < kIsymItems ? p.m_nIsym : -1;
    return v;
}

// A whole count held in a double, as the field shows it.
void ShowWhole(CHeaderField& field, double truncated)
{
    // Below 1e18 the value fits a long long and shows as an integer; larger values, infinities and
    // NaN fail the test and show as doubles.
    if (std::fabs(truncated) < 1e18)
        field.ShowInt(static_cast<long long>(truncated));
    else
        field.ShowDouble(truncated);
}

std::vector<double> Ratios(const CFotometria& p)
{
    std::vector<double> r;
    for (int i = 0; i < p.m_aDirectRatios.Size(); ++i)
        r.push_back(p.m_aDirectRatios[i]);
    return r;
}

// A null slot compares as a default CLampara, so a null slot and a default lamp set count as
// equal; the arrays must also have the same number of slots.
bool SameLamps(const CLampArray& a, const CLampArray& b)
{
    if (a.size() != b.size())
        return false;
    const CLampara none;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!((a[i] ? *a[i] : none) == (b[i] ? *b[i] : none)))
            return false;
    return true;
}

} // namespace

CLdtHeaderEditor::CLdtHeaderEditor(bool many) : CHeaderEditor(FORMAT_EULUMDAT, many)
{
    // 25 fields are added below, so this capacity is never exceeded while adding.
    m_aFields.reserve(30);
    for (int i = 0; i < 5; ++i)
        Add(hdr::IDC_HEADER_LINE0 + i, FieldKind::Text, hdr::IDC_APPLY_FIRST + i);
    AddMillimetres(hdr::IDC_LENGTH, 1036);
    AddMillimetres(hdr::IDC_WIDTH, 1037);
    AddMillimetres(hdr::IDC_HEIGHT, 1038);
    for (int i = 0; i < kAreaCount; ++i)
        AddMillimetres(hdr::IDC_AREA_LENGTH + i, 1039 + i);
    Add(hdr::IDC_LAMP_SETS, FieldKind::List, hdr::IDC_APPLY_LAMP_SETS);
    Add(hdr::IDC_ITYP, FieldKind::Choice, 1046).choices = kItypItems;
    Add(hdr::IDC_ISYM, FieldKind::Choice, 1047).choices = kIsymItems;
    Add(hdr::IDC_MC, FieldKind::Unsigned, 1048);
    Add(hdr::IDC_DC, FieldKind::Double, 1049);
    Add(hdr::IDC_NG, FieldKind::Unsigned, 1050);
    Add(hdr::IDC_DG, FieldKind::Double, 1051);
    Add(hdr::IDC_LDT_MULTIPLIER, FieldKind::Double, 1052);
    Add(hdr::IDC_TILT, FieldKind::Double, 1053);
    Add(hdr::IDC_DFF, FieldKind::Double, 1054);
    Add(hdr::IDC_LOR, FieldKind::Double, 1055);
}

void CLdtHeaderEditor::LoadFields(const std::vector<const CFotometria*>& photometries)
{
    if (photometries.empty())
        return;
    const CFotometria& first = *photometries.front();
    const LdtValues v = Read(first);
    for (int i = 0; i < 5; ++i)
        F(hdr::IDC_HEADER_LINE0 + i).ShowText(v.lines[i]);
    F(hdr::IDC_HEIGHT).ShowInt(v.height);
    F(hdr::IDC_LENGTH).ShowInt(v.length);
    F(hdr::IDC_WIDTH).ShowInt(v.width);
    for (int i = 0; i < kAreaCount; ++i)
        F(hdr::IDC_AREA_LENGTH + i).ShowInt(v.area[i]);
    F(hdr::IDC_DC).ShowDouble(v.dc);
    F(hdr::IDC_DG).ShowDouble(v.dg);
    F(hdr::IDC_DFF).ShowDouble(v.dff);
    F(hdr::IDC_LOR).ShowDouble(v.lor);
    F(hdr::IDC_LDT_MULTIPLIER).ShowDouble(v.multiplier);
    F(hdr::IDC_TILT).ShowDouble(v.tilt);
    ShowWhole(F(hdr::IDC_MC), v.mc);
    ShowWhole(F(hdr::IDC_NG), v.ng);
    F(hdr::IDC_ITYP).ShowIndex(v.ityp);
    F(hdr::IDC_ISYM).ShowIndex(v.isym);
    // The ratios are shown only; they stay as long as every photometry matches them, and once
    // cleared no later photometry is compared.
    m_aRatios = Ratios(first);
    // The grid edits this copy, and WriteFields copies it back only when the lamp-set field is
    // written.
    CopyLampArray(first.m_aLamps, m_aLamps);

    for (std::size_t k = 1; k < photometries.size(); ++k) {
        const CFotometria& other = *photometries[k];
        const LdtValues o = Read(other);
        for (int i = 0; i < 5; ++i)
            Compare(hdr::IDC_HEADER_LINE0 + i, o.lines[i] == v.lines[i]);
        Compare(hdr::IDC_HEIGHT, o.height == v.height);
        Compare(hdr::IDC_LENGTH, o.length == v.length);
        Compare(hdr::IDC_WIDTH, o.width == v.width);
        for (int i = 0; i < kAreaCount; ++i)
            Compare(hdr::IDC_AREA_LENGTH + i, o.area[i] == v.area[i]);
        Compare(hdr::IDC_DC, o.dc == v.dc);
        Compare(hdr::IDC_DG, o.dg == v.dg);
        Compare(hdr::IDC_DFF, o.dff == v.dff);
        Compare(hdr::IDC_LOR, o.lor == v.lor);
        Compare(hdr::IDC_LDT_MULTIPLIER, o.multiplier == v.multiplier);
        Compare(hdr::IDC_TILT, o.tilt == v.tilt);
        Compare(hdr::IDC_MC, o.mc == v.mc);
        Compare(hdr::IDC_NG, o.ng == v.ng);
        Compare(hdr::IDC_ITYP, o.ityp == v.ityp);
        Compare(hdr::IDC_ISYM, o.isym == v.isym);

        if (!m_aRatios.empty()) {
            const std::vector<double> r = Ratios(other);
            bool same = r.size() == m_aRatios.size();
            for (std::size_t i = 0; same && i < r.size(); ++i)
                same = std::fabs(r[i] - m_aRatios[i]) <= kRatioTolerance;
            if (!same)
                m_aRatios.clear();
        }
        CHeaderField& lamps = F(hdr::IDC_LAMP_SETS);
        // After the first difference m_aLamps holds the single default set, so later photometries
        // are compared with that set.
        if (lamps.apply && !SameLamps(other.m_aLamps, m_aLamps)) {
            // One default lamp set stands for the lamp sets to give them all.
            lamps.Differs();
            m_aLamps.clear();
            m_aLamps.push_back(std::make_unique<CLampara>());
        }
    }
}

// An index outside 0..kDirectRatioCount-1 gives 0.0 instead of reading past the table.
double CLdtHeaderEditor::RoomIndex(int c)
{
    // The room indices of the format's direct ratios, as the sheets print them.
    return c >= 0 && c < kDirectRatioCount ? kDirectRatioRoomIndex[c] : 0.0;
}

bool CLdtHeaderEditor::LampRowsShown() const
{
    // With one photometry the lamp rows always show; with several, only while the lamp-set field
    // is applied.
    return !IsMany() || F(hdr::IDC_LAMP_SETS).apply;
}

std::string CLdtHeaderEditor::LampCell(int row, int col) const
{
    // A null slot shows as an empty row, and EditLampCell fills it on the first edit.
    if (row < 0 || row >= LampCount() || !m_aLamps[static_cast<std::size_t>(row)])
        return {};
    const CLampara& lamp = *m_aLamps[static_cast<std::size_t>(row)];
    switch (col) {
    // Columns are 0 count, 1 type, 2 flux, 3 colour, 4 colour rendering, 5 input watts; any other
    // column is blank.
    case 0: return FormatC("%d", lamp.m_nCount);
    case 1: return lamp.m_strType;
    case 2: return FormatDoubleField(lamp.m_dLampFlux);
    case 3: return lamp.m_strColour;
    case 4: return lamp.m_strColourRendering;
    case 5: return FormatDoubleField(lamp.m_dInputWatts);
    default: return {};
    }
}

bool CLdtHeaderEditor::CheckLampCell(int col, const std::string& typed, FieldError& error) const
{
    const std::string text = Trim(OneLine(typed));
    int count = 0;
    double number = 0;
    error.arg.clear();
    // Only the count and the two numeric columns can fail; the prompt is set before the scan so
    // the caller can report it.
    switch (col) {
    case 0:
        error.prompt = hdr::IDP_PARSE_INT;
        return ScanIntField(text, count);
    case 2:
    case 5:
        error.prompt = hdr::IDP_PARSE_REAL;
        return ScanDoubleField(text, number);
    default:
        return true;
    }
}

std::string CLdtHeaderEditor::EditLampCell(int row, int col, const std::string& typed)
{
    if (row < 0 || row >= LampCount() || col < 0 || col >= kLampColumns)
        return {};
    FieldError refused;
    if (!CheckLampCell(col, typed, refused))
        return LampCell(row, col);
    auto& slot = m_aLamps[static_cast<std::size_t>(row)];
    if (!slot)
        slot = std::make_unique<CLampara>();
    CLampara& lamp = *slot;
    const std::string text = Trim(OneLine(typed));
    switch (col) {
    case 0:
        // A leading whole number, as typed (a negative count marks absolute
        // photometry).
        ScanIntField(text, lamp.m_nCount);
        break;
    case 1: lamp.m_strType = text; break;
    case 2: ScanDoubleField(text, lamp.m_dLampFlux); break;
    case 3: lamp.m_strColour = text; break;
    case 4: lamp.m_strColourRendering = text; break;
    case 5: ScanDoubleField(text, lamp.m_dInputWatts); break;
    }
    // Marks the lamp-set field as edited, so WriteFields copies the grid even when several
    // photometries differed.
    F(hdr::IDC_LAMP_SETS).Edit();
    return LampCell(row, col);
}

bool CLdtHeaderEditor::CheckFor(const CFotometria& p, FieldError& error) const
{
    // With several photometries the file name is added to the error argument, so the message says
    // which file disagrees.
    const std::string name = IsMany() ? ", " + p.m_strFileName : std::string();
    const int angles = p.m_vGamma.Size();
    // Ng must equal the table's gamma count: for 37 angles a typed 36 fails, with the argument
    // "37".
    if (W(hdr::IDC_NG) && F(hdr::IDC_NG).UnsignedValue() != static_cast<unsigned long long>(angles)) {
        error = {hdr::IDC_NG, static_cast<unsigned>(hdr::IDS_NG_FOLLOWS_TABLE),
                 std::to_string(angles) + name};
        return false;
    }
    if (W(hdr::IDC_MC)) {
        // Mc as the planes give it once the symmetry chosen holds.
        const bool resymmetry = W(hdr::IDC_ISYM) && F(hdr::IDC_ISYM).index != p.m_nIsym;
        const int isym = W(hdr::IDC_ISYM) ? F(hdr::IDC_ISYM).index : p.m_nIsym;
        // When the symmetry changes, the planes are counted as WriteFields's ChangeSymmetry will
        // leave them, not as they are stored now.
        const int planes = resymmetry ? PlanesForSymmetry(p, isym).Size() : p.m_vC.Size();
        // A result of 0 stands for a rotationally symmetric table, and the branch below handles
        // it.
        const int mc = McOfStoredPlanes(isym, planes);
        const unsigned long long typed = F(hdr::IDC_MC).UnsignedValue();
        // Every plane of a rotationally symmetric table is the same: its file
        // may list any number of them.
        const bool taken = mc == 0 ? typed >= 1 && typed <= kMaxEulumdatPlanes
                                   : typed == static_cast<unsigned long long>(mc);
        if (!taken) {
            error = {hdr::IDC_MC, static_cast<unsigned>(hdr::IDS_MC_FOLLOWS_TABLE),
                     (mc == 0 ? FormatC("1 - %d", kMaxEulumdatPlanes) : std::to_string(mc)) + name};
            return false;
        }
    }
    return true;
}

bool CLdtHeaderEditor::WriteFields(CFotometria& p) const
{
    for (int i = 0; i < 5; ++i)
        if (W(hdr::IDC_HEADER_LINE0 + i))
            p.m_saHeader.at(static_cast<std::size_t>(kLineOf[i])) =
                F(hdr::IDC_HEADER_LINE0 + i).TextValue();
    // The size fields are unsigned and the members are int, so each typed value is cast on the way
    // in.
    auto whole = [&](int id) { return static_cast<int>(F(id).UnsignedValue()); };
    if (W(hdr::IDC_HEIGHT))
        p.m_nHeight = whole(hdr::IDC_HEIGHT);
    if (W(hdr::IDC_LENGTH))
        p.m_nLength = whole(hdr::IDC_LENGTH);
    if (W(hdr::IDC_WIDTH))
        p.m_nWidth = whole(hdr::IDC_WIDTH);
    for (int i = 0; i < kAreaCount; ++i)
        if (W(hdr::IDC_AREA_LENGTH + i))
            *AreaMember(p, i) = whole(hdr::IDC_AREA_LENGTH + i);
    WriteDouble(hdr::IDC_DC, p.m_dDc);
    WriteDouble(hdr::IDC_DG, p.m_dDg);
    WriteDouble(hdr::IDC_DFF, p.m_dDFF);
    WriteDouble(hdr::IDC_LOR, p.m_dLOR);
    WriteDouble(hdr::IDC_LDT_MULTIPLIER, p.m_dMultiplier);
    WriteDouble(hdr::IDC_TILT, p.m_dTilt);
    if (W(hdr::IDC_ITYP))
        p.m_nItyp = F(hdr::IDC_ITYP).index + 1;
    // The symmetry indicator says which planes the file stores: another one
    // takes the table onto the planes it needs, with the light it had.
    bool resampled = false;
    // The symmetry change runs before Mc is written, so Mc matches the resampled planes that
    // CheckFor counted.
    if (W(hdr::IDC_ISYM) && F(hdr::IDC_ISYM).index != p.m_nIsym) {
        ChangeSymmetry(p, F(hdr::IDC_ISYM).index);
        resampled = true;
    }
    // Both follow the table (CheckFor has made sure of it).
    if (W(hdr::IDC_MC))
        p.m_dMc = static_cast<double>(F(hdr::IDC_MC).UnsignedValue());
    if (W(hdr::IDC_NG))
        p.m_dNg = static_cast<double>(F(hdr::IDC_NG).UnsignedValue());
    // When several photometries had differing lamps and the grid was not edited, this writes the
    // one default set to each.
    if (W(hdr::IDC_LAMP_SETS))
        CopyLampArray(m_aLamps, p.m_aLamps);
    // True only when the table was resampled; header-only edits return false.
    return resampled;
}
