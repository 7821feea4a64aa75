// CIBSE TM14 header editors: header lines 1 to 5 (line 0, the format line,
// is shown only), the first lamp set's count and input watts, the
// luminaire's dimensions in metres, the three projected luminous areas from
// which the luminous-area box is rebuilt, the type C / type B flag, ballast
// factor, input watts, tilt and the TM14 shape code.

#include <climits>
#include <cmath>

#include "model/FormatIes.h"
#include "model/FormatTM14.h"
#include "model/Fotometria.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"

namespace hdr = res::headers;

namespace {

// The lines and their apply boxes: line i is edit 1101 + i, box 1030 + i.
constexpr int kLines = 6;

struct TM14Values
{
    std::string lines[kLines];
    int count = 0;
    int height = 0, length = 0, width = 0;
    double B = 0, E = 0, S = 0;
    bool typeB = false;
    double ballast = 0, inputWatts = 0, lampInputWatts = 0, tilt = 0;
    int code = 0;
};

TM14Values Read(const CFotometria& p)
{
    TM14Values v;
    for (int i = 0; i < kLines; ++i)
        v.lines[i] = p.m_saHeader.at(static_cast<std::size_t>(i));
    const CLampara& lamp = *p.m_aLamps.at(0);
    v.count = lamp.m_nCount;
    v.height = p.m_nHeight;
    v.length = p.m_nLength;
    v.width = p.m_nWidth;
    p.GetLuminousAreas(v.B, v.E, v.S);
    v.typeB = p.m_bTypeB;
    v.ballast = p.m_dBallastFactor;
    v.inputWatts = p.m_dInputWatts;
    v.lampInputWatts = lamp.m_dInputWatts;
    v.tilt = p.m_dTilt;
    v.code = TM14CodeFromShapeType(p.m_nAreaShape);
    return v;
}

constexpr int kAreaControls[3] = {hdr::IDC_AREA_B, hdr::IDC_AREA_E, hdr::IDC_AREA_S};
constexpr double kMm2PerM2 = 1.0e6;

// Whole millimetres of a side, false beyond the largest luminaire.
bool Side(double mm, int& out)
{
    if (!(mm >= 0 && mm + 0.5 < kMaxLuminaireDimension + 1.0))
        return false;
    out = static_cast<int>(mm + 0.5);
    return true;
}

// Two sides a, b of an area (mm2) in the proportion a : b of `ownA` and
// `ownB` (a square when either is 0).
bool SidesOfArea(double area, int ownA, int ownB, int& a, int& b)
{
    const double ratio = ownA > 0 && ownB > 0 ? static_cast<double>(ownA) / ownB : 1.0;
    const double x = std::sqrt(area * ratio);
    return Side(x, a) && Side(area / x, b);
}

} // namespace

CTM14HeaderEditor::CTM14HeaderEditor(bool many) : CHeaderEditor(FORMAT_TM14, many)
{
    m_aFields.reserve(20);
    Add(hdr::IDC_HEADER_LINE0, FieldKind::Text, 0);   // the format line: never written
    for (int i = 1; i < kLines; ++i)
        Add(hdr::IDC_HEADER_LINE0 + i, FieldKind::Text, hdr::IDC_APPLY_FIRST + i - 1);
    Add(hdr::IDC_LAMP_COUNT, FieldKind::Int, 1036).Limit(1, kMaxIesLamps, hdr::IDS_LAMP_COUNT_RANGE, std::to_string(kMaxIesLamps));
    Add(hdr::IDC_RADIO_TYPE, FieldKind::Radio, 1037).choices = 2;
    F(hdr::IDC_RADIO_TYPE).tickedByEdit = false;   // relabelling the table is ticked by hand
    AddMetres(hdr::IDC_WIDTH, 1038);
    AddMetres(hdr::IDC_LENGTH, 1039);
    AddMetres(hdr::IDC_HEIGHT, 1040);
    Add(hdr::IDC_AREA_B, FieldKind::Double, 1041);
    Add(hdr::IDC_AREA_E, FieldKind::Double, 1042);
    Add(hdr::IDC_AREA_S, FieldKind::Double, 1043);
    Add(hdr::IDC_BALLAST_FACTOR, FieldKind::Double, 1044);
    Add(hdr::IDC_LAMP_INPUT_WATTS, FieldKind::Double, 1045);
    Add(hdr::IDC_INPUT_WATTS, FieldKind::Double, 1046);
    Add(hdr::IDC_SHAPE_CODE, FieldKind::Int, 1047);
    Add(hdr::IDC_TM14_TILT, FieldKind::Double, 1048);
}

void CTM14HeaderEditor::LoadFields(const std::vector<const CFotometria*>& photometries)
{
    if (photometries.empty())
        return;
    const TM14Values v = Read(*photometries.front());
    for (int i = 0; i < kLines; ++i)
        F(hdr::IDC_HEADER_LINE0 + i).ShowText(v.lines[i]);
    F(hdr::IDC_LAMP_COUNT).ShowInt(v.count);
    F(hdr::IDC_HEIGHT).ShowDouble(v.height / 1000.0);
    F(hdr::IDC_LENGTH).ShowDouble(v.length / 1000.0);
    F(hdr::IDC_WIDTH).ShowDouble(v.width / 1000.0);
    F(hdr::IDC_AREA_B).ShowDouble(v.B);
    F(hdr::IDC_AREA_E).ShowDouble(v.E);
    F(hdr::IDC_AREA_S).ShowDouble(v.S);
    F(hdr::IDC_RADIO_TYPE).ShowIndex(v.typeB ? 1 : 0);
    F(hdr::IDC_BALLAST_FACTOR).ShowDouble(v.ballast);
    F(hdr::IDC_INPUT_WATTS).ShowDouble(v.inputWatts);
    F(hdr::IDC_LAMP_INPUT_WATTS).ShowDouble(v.lampInputWatts);
    F(hdr::IDC_TM14_TILT).ShowDouble(v.tilt);
    F(hdr::IDC_SHAPE_CODE).ShowInt(v.code);

    for (std::size_t k = 1; k < photometries.size(); ++k) {
        const TM14Values o = Read(*photometries[k]);
        for (int i = 1; i < kLines; ++i)
            Compare(hdr::IDC_HEADER_LINE0 + i, o.lines[i] == v.lines[i]);
        Compare(hdr::IDC_LAMP_COUNT, o.count == v.count);
        Compare(hdr::IDC_RADIO_TYPE, o.typeB == v.typeB);
        Compare(hdr::IDC_WIDTH, o.width == v.width);
        Compare(hdr::IDC_LENGTH, o.length == v.length);
        Compare(hdr::IDC_HEIGHT, o.height == v.height);
        Compare(hdr::IDC_AREA_B, o.B == v.B);
        Compare(hdr::IDC_AREA_E, o.E == v.E);
        Compare(hdr::IDC_AREA_S, o.S == v.S);
        Compare(hdr::IDC_BALLAST_FACTOR, o.ballast == v.ballast);
        Compare(hdr::IDC_LAMP_INPUT_WATTS, o.lampInputWatts == v.lampInputWatts);
        Compare(hdr::IDC_INPUT_WATTS, o.inputWatts == v.inputWatts);
        Compare(hdr::IDC_SHAPE_CODE, o.code == v.code);
        Compare(hdr::IDC_TM14_TILT, o.tilt == v.tilt);
    }
}

CTM14HeaderEditor::AreaFit CTM14HeaderEditor::AreaDimensions(const AreaInput& input,
                                                              const int own[3], int& length,
                                                              int& width, int& height)
{
    // A negative area is no area.
    double a[3];
    int positive = 0, typedPositive = 0, only = -1;
    for (int i = 0; i < 3; ++i) {
        a[i] = input.area[i] > 0 ? input.area[i] * kMm2PerM2 : 0.0;
        if (a[i] > 0) {
            ++positive;
            only = i;
            if (input.typed[i]) {
                ++typedPositive;
            }
        }
    }
    int L = 0, W = 0, H = 0;
    if (positive == 3) {
        // A box: B = L W, E = L H, S = W H.
        const double l = std::sqrt(a[1] * a[0] / a[2]);
        if (!Side(l, L) || !Side(a[0] / l, W) || !Side(l * (a[2] / a[0]), H))
            return AreaFit::TooLarge;
    } else if (typedPositive >= 2) {
        return AreaFit::NoOpening;
    } else if (typedPositive == 1 || positive == 1) {
        // One area alone: the area typed (it outweighs one of the
        // photometry's own), else the one the photometry has.
        if (typedPositive == 1)
            for (int i = 0; i < 3; ++i)
                if (a[i] > 0 && input.typed[i])
                    only = i;
        const int ownL = own[0], ownW = own[1], ownH = own[2];
        bool fits = false;
        switch (only) {
        case 0: fits = SidesOfArea(a[0], ownL, ownW, L, W); break;   // flat, seen from below
        case 1: fits = SidesOfArea(a[1], ownL, ownH, L, H); break;   // W = 0
        default: fits = SidesOfArea(a[2], ownW, ownH, W, H); break;  // L = 0
        }
        if (!fits)
            return AreaFit::TooLarge;
    }
    length = L;
    width = W;
    height = H;
    return AreaFit::Ok;
}

CTM14HeaderEditor::AreaInput CTM14HeaderEditor::AreasFor(const CFotometria& p) const
{
    AreaInput input;
    p.GetLuminousAreas(input.area[0], input.area[1], input.area[2]);
    for (int i = 0; i < 3; ++i)
        if (W(kAreaControls[i])) {
            input.area[i] = F(kAreaControls[i]).DoubleValue();
            input.typed[i] = true;
        }
    return input;
}

bool CTM14HeaderEditor::CheckFor(const CFotometria& p, FieldError& error) const
{
    const AreaInput input = AreasFor(p);
    if (!(input.typed[0] || input.typed[1] || input.typed[2]))
        return true;
    const int own[3] = {p.m_nAreaLength, p.m_nAreaWidth, p.m_nAreaHeightC0};
    int l = 0, w = 0, h = 0;
    const AreaFit fit = AreaDimensions(input, own, l, w, h);
    if (fit == AreaFit::Ok)
        return true;
    for (int i = 0; i < 3; ++i)
        if (input.typed[i]) {
            error.control = kAreaControls[i];
            break;
        }
    error.prompt = fit == AreaFit::NoOpening ? hdr::IDS_AREAS_NO_OPENING : hdr::IDS_OUT_OF_RANGE;
    error.arg.clear();
    return false;
}

bool CTM14HeaderEditor::WriteFields(CFotometria& p) const
{
    CLampara& lamp = *p.m_aLamps.at(0);
    const AreaInput areas = AreasFor(p);

    for (int i = 1; i < kLines; ++i)
        if (W(hdr::IDC_HEADER_LINE0 + i))
            p.m_saHeader.at(static_cast<std::size_t>(i)) = F(hdr::IDC_HEADER_LINE0 + i).TextValue();
    if (W(hdr::IDC_LAMP_COUNT))
        lamp.m_nCount = F(hdr::IDC_LAMP_COUNT).IntValue();
    WriteMillimetres(hdr::IDC_HEIGHT, p.m_nHeight);
    WriteMillimetres(hdr::IDC_LENGTH, p.m_nLength);
    WriteMillimetres(hdr::IDC_WIDTH, p.m_nWidth);

    // The luminous area is rebuilt only when an area was edited; an area
    // that is not written is the photometry's own (CheckFor has made sure
    // that they describe an opening).
    if (areas.typed[0] || areas.typed[1] || areas.typed[2]) {
        const int own[3] = {p.m_nAreaLength, p.m_nAreaWidth, p.m_nAreaHeightC0};
        AreaDimensions(areas, own, p.m_nAreaLength, p.m_nAreaWidth, p.m_nAreaHeightC0);
    }

    bool relabelled = false;
    if (W(hdr::IDC_RADIO_TYPE)) {
        const bool typeB = F(hdr::IDC_RADIO_TYPE).index == 1;
        relabelled = typeB != p.m_bTypeB;
        p.m_bTypeB = typeB;
    }
    if (W(hdr::IDC_SHAPE_CODE))
        p.m_nAreaShape = ShapeTypeFromTM14Code(F(hdr::IDC_SHAPE_CODE).IntValue());
    WriteDouble(hdr::IDC_BALLAST_FACTOR, p.m_dBallastFactor);
    WriteDouble(hdr::IDC_INPUT_WATTS, p.m_dInputWatts);
    WriteDouble(hdr::IDC_LAMP_INPUT_WATTS, lamp.m_dInputWatts);
    WriteDouble(hdr::IDC_TM14_TILT, p.m_dTilt);
    if (relabelled)
        p.ResetZonalFlux();
    return relabelled;
}
