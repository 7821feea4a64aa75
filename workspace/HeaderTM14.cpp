// CIBSE TM14 header editors: header lines 1 to 5 (line 0, the format line,
// is shown only), the first lamp set's count and input watts, the
// luminaire's dimensions in metres, the three projected luminous areas from
// which the luminous-area box is rebuilt, the type C / type B flag, ballast
// factor, input watts, tilt and the TM14 shape code.

#include <climits>
#include <cmath>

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

// Millimetres of a length in metres, false when it does not fit an int.
bool ToMillimetres(double metres, int& mm)
{
    if (!(std::fabs(metres * 1000.0 + 0.5) < static_cast<double>(INT_MAX)))
        return false;
    mm = MetresToMillimetres(metres);
    return true;
}

} // namespace

CTM14HeaderEditor::CTM14HeaderEditor(bool many) : CHeaderEditor(FORMAT_TM14, many)
{
    m_aFields.reserve(20);
    Add(hdr::IDC_HEADER_LINE0, FieldKind::Text, 0);   // the format line: never written
    for (int i = 1; i < kLines; ++i)
        Add(hdr::IDC_HEADER_LINE0 + i, FieldKind::Text, hdr::IDC_APPLY_FIRST + i - 1);
    Add(hdr::IDC_LAMP_COUNT, FieldKind::Int, 1036);
    Add(hdr::IDC_RADIO_TYPE, FieldKind::Radio, 1037).choices = 2;
    F(hdr::IDC_RADIO_TYPE).tickedByEdit = false;   // relabelling the table is ticked by hand
    Add(hdr::IDC_WIDTH, FieldKind::Double, 1038).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_LENGTH, FieldKind::Double, 1039).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_HEIGHT, FieldKind::Double, 1040).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_AREA_B, FieldKind::Double, 1041);
    Add(hdr::IDC_AREA_E, FieldKind::Double, 1042);
    Add(hdr::IDC_AREA_S, FieldKind::Double, 1043);
    Add(hdr::IDC_BALLAST_FACTOR, FieldKind::Double, 1044);
    Add(hdr::IDC_LAMP_INPUT_WATTS, FieldKind::Double, 1045);
    Add(hdr::IDC_INPUT_WATTS, FieldKind::Double, 1046);
    Add(hdr::IDC_SHAPE_CODE, FieldKind::Int, 1047);
    Add(hdr::IDC_TM14_TILT, FieldKind::Double, 1048);
}

void CTM14HeaderEditor::Load(const std::vector<const CFotometria*>& photometries)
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

bool CTM14HeaderEditor::AreaDimensions(double B, double E, double S, int& length, int& width,
                                       int& height)
{
    length = width = height = 0;
    if (!(B > 0 && E > 0 && S > 0))
        return false;
    const double l = std::sqrt(E * B / S);
    int L = 0, W = 0, H = 0;
    if (!ToMillimetres(l, L) || !ToMillimetres(B / l, W) || !ToMillimetres(l * (S / B), H))
        return false;
    length = L;
    width = W;
    height = H;
    return true;
}

bool CTM14HeaderEditor::ValidateMore(FieldError& error)
{
    // The box the three areas give must fit the millimetre fields.
    const int areas[] = {hdr::IDC_AREA_B, hdr::IDC_AREA_E, hdr::IDC_AREA_S};
    bool any = false;
    for (int id : areas)
        any = any || W(id);
    if (!any)
        return true;
    double A[3];
    for (int i = 0; i < 3; ++i) {
        const CHeaderField& field = F(areas[i]);
        if (W(areas[i]))
            A[i] = field.DoubleValue();
        else if (!ScanDoubleField(field.text, A[i]))
            A[i] = 1.0;   // not used for this photometry's own value: any positive area
    }
    int l = 0, w = 0, h = 0;
    if (A[0] > 0 && A[1] > 0 && A[2] > 0 && !AreaDimensions(A[0], A[1], A[2], l, w, h)) {
        for (int i = 0; i < 3; ++i)
            if (W(areas[i])) {
                error.control = areas[i];
                break;
            }
        error.prompt = hdr::IDS_OUT_OF_RANGE;
        error.arg.clear();
        return false;
    }
    return true;
}

bool CTM14HeaderEditor::WriteTo(CFotometria& p) const
{
    CLampara& lamp = *p.m_aLamps.at(0);
    double ownB = 0, ownE = 0, ownS = 0;
    p.GetLuminousAreas(ownB, ownE, ownS);

    for (int i = 1; i < kLines; ++i)
        if (W(hdr::IDC_HEADER_LINE0 + i))
            p.m_saHeader.at(static_cast<std::size_t>(i)) = F(hdr::IDC_HEADER_LINE0 + i).TextValue();
    if (W(hdr::IDC_LAMP_COUNT))
        lamp.m_nCount = F(hdr::IDC_LAMP_COUNT).IntValue();
    WriteMillimetres(hdr::IDC_HEIGHT, p.m_nHeight);
    WriteMillimetres(hdr::IDC_LENGTH, p.m_nLength);
    WriteMillimetres(hdr::IDC_WIDTH, p.m_nWidth);

    // The luminous area is rebuilt only when an area was edited; an area
    // that is not written is the photometry's own.
    if (W(hdr::IDC_AREA_B) || W(hdr::IDC_AREA_E) || W(hdr::IDC_AREA_S)) {
        auto area = [&](int id, double own) { return W(id) ? F(id).DoubleValue() : own; };
        AreaDimensions(area(hdr::IDC_AREA_B, ownB), area(hdr::IDC_AREA_E, ownE),
                       area(hdr::IDC_AREA_S, ownS), p.m_nAreaLength, p.m_nAreaWidth,
                       p.m_nAreaHeightC0);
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
