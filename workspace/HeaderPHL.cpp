// PHILLUM header editors: the 21 key lines kept as texts in the header, the
// identification texts, the first lamp set, the luminaire and luminous-area
// shapes with their dimensions, the luminous area at 76 degrees, tilt,
// multiplier, the type C / type B flag and the symmetry code.

#include <climits>
#include <cmath>
#include <cstdlib>

#include "model/FormatIes.h"
#include "model/FormatPhillum.h"
#include "model/Fotometria.h"
#include "model/TextLines.h"
#include "platform/Strings.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"

namespace hdr = res::headers;

namespace {

// TXTS and TXTF hold free texts, which the file keeps in double quotes.
bool IsFreeTextKey(const std::string& key)
{
    return StartsWithNoCase(key, "TXT");
}

// A free text as the user sees it: without the quotes of the file (a text
// that ran to the end of its file may lack the closing one).
std::string WithoutQuotes(const std::string& value)
{
    std::string text = value;
    if (!text.empty() && text.front() == '"') {
        text.erase(0, 1);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
    }
    return text;
}

// A line of a free text that ends with a double quote, but for its last
// line: the reader would take that quote for the end of the text.
bool QuoteEndsALine(const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = TrimRight(text.substr(start, end - start));
        if (!line.empty() && line.back() == '"')
            return true;
    }
    return false;
}

constexpr int kShapes = 4;
constexpr int kTypes = 2;
constexpr int kSymmetries = 3;   // SYMCON 3, 4, 5

// The radio index of a shape type: 1, 4 and 5 have a button each, every
// other shape is shown as a box.
int ShapeIndex(int shape)
{
    switch (shape) {
    case 1: return 0;
    case 4: return 1;
    case 5: return 2;
    default: return 3;
    }
}

// Lumens per lamp as the field shows them: without lamps, the flux itself.
double LumensPerLamp(const CLampara& lamp)
{
    return std::fabs(lamp.m_nCount != 0 ? lamp.m_dLampFlux / lamp.m_nCount : lamp.m_dLampFlux);
}

struct PhlValues
{
    std::vector<std::string> keys;   // in the order of KeyFields; absent: empty
    std::vector<bool> found;
    std::string reference, manufacturer, luminaire, lampType, lampColour;
    double lumens = 0, lampInputWatts = 0, area76 = 0, tilt = 0, multiplier = 0;
    long long count = 0;   // without its sign
    int height = 0, width = 0, length = 0;
    int areaHeight = 0, areaWidth = 0, areaLength = 0;
    int shape = -1, areaShape = -1, type = -1, symmetry = -1;
};

PhlValues Read(const CFotometria& p)
{
    PhlValues v;
    for (const CPhlHeaderEditor::KeyField& key : CPhlHeaderEditor::KeyFields()) {
        bool found = false;
        const std::string value = p.GetPhillumKey(key.key, found);
        v.keys.push_back(IsFreeTextKey(key.key) ? WithoutQuotes(value) : value);
        v.found.push_back(found);
    }
    const CLampara& lamp = *p.m_aLamps.at(0);
    v.reference = p.m_strReference;
    v.manufacturer = p.m_strManufacturer;
    v.luminaire = p.m_strLuminaire;
    v.lampType = lamp.m_strType;
    v.lampColour = lamp.m_strColour;
    v.lumens = LumensPerLamp(lamp);
    v.count = std::llabs(static_cast<long long>(lamp.m_nCount));
    v.lampInputWatts = lamp.m_dInputWatts;
    v.area76 = p.m_dArea76;
    v.tilt = p.m_dTilt;
    v.multiplier = p.m_dMultiplier;
    v.height = p.m_nHeight;
    v.width = p.m_nWidth;
    v.length = p.m_nLength;
    v.areaHeight = p.m_nAreaHeightC0;
    v.areaWidth = p.m_nAreaWidth;
    v.areaLength = p.m_nAreaLength;
    v.shape = ShapeIndex(p.m_nShape);
    v.areaShape = ShapeIndex(p.m_nAreaShape);
    v.type = p.m_bTypeB ? 1 : 0;
    v.symmetry = p.m_nSymmetry >= 3 && p.m_nSymmetry < 3 + kSymmetries ? p.m_nSymmetry - 3 : -1;
    return v;
}

bool LineHasKey(const std::string& line, const std::string& key)
{
    std::string lineKey, value;
    return SplitKeyValue(line, lineKey, value) && EqualsNoCase(Trim(lineKey), Trim(key));
}

} // namespace

const std::vector<CPhlHeaderEditor::KeyField>& CPhlHeaderEditor::KeyFields()
{
    static const std::vector<KeyField> keys = {
        {"STATUS", hdr::IDC_PHL_STATUS, 1031, 1},
        {"MCODSEQ", hdr::IDC_PHL_MCODSEQ, hdr::IDC_PHL_APPLY_MCODSEQ, 2},
        {"DATE", hdr::IDC_PHL_DATE, 1033, 10},
        {"ORIG", hdr::IDC_PHL_ORIG, 1034, 3},
        {"FAMILY", hdr::IDC_PHL_FAMILY, 1036, 24},
        {"APPL", hdr::IDC_PHL_APPL, 1038, 0},
        {"TXTS", hdr::IDC_PHL_TXTS, 1039, 80},
        {"TXTF", hdr::IDC_PHL_TXTF, 1040, 5000},
        {"HOUSING", hdr::IDC_PHL_HOUSING, 1041, 35},
        {"OPTICS", hdr::IDC_PHL_OPTICS, 1042, 20},
        {"BLID", hdr::IDC_PHL_BLID, 1043, 16},
        {"LLGE", hdr::IDC_PHL_LLGE, 1048, 0},
        {"INVO", hdr::IDC_PHL_INVO, 1049, 0},
        {"SHL", hdr::IDC_PHL_SHL, 1051, 0},
        {"SHC", hdr::IDC_PHL_SHC, 1052, 0},
        {"VBA", hdr::IDC_PHL_VBA, 1053, 0},
        {"KFACTOR", hdr::IDC_PHL_KFACTOR, 1054, 0},
        {"COLORFAC", hdr::IDC_PHL_COLORFAC, 1055, 0},
        {"SURF85", hdr::IDC_PHL_SURF85, 1057, 0},
        {"BANGLE", hdr::IDC_PHL_BANGLE, 1059, 0},
        {"LUBA", hdr::IDC_PHL_LUBA, 1071, 0},
    };
    return keys;
}

CPhlHeaderEditor::CPhlHeaderEditor(bool many) : CHeaderEditor(FORMAT_PHILLUM, many)
{
    m_aFields.reserve(48);
    for (const KeyField& key : KeyFields())
        Add(key.control, FieldKind::Text, key.box).maxLength = key.maxLength;
    // The long free text may run over several lines, as its key does in
    // the file.
    F(hdr::IDC_PHL_TXTF).multiLine = true;
    Add(hdr::IDC_PHL_REFERENCE, FieldKind::Text, 1032).maxLength = 10;
    Add(hdr::IDC_PHL_MANUFACTURER, FieldKind::Text, 1035).maxLength = 12;
    Add(hdr::IDC_PHL_LUMINAIRE, FieldKind::Text, 1037).maxLength = 16;
    Add(hdr::IDC_PHL_LAMP_TYPE, FieldKind::Text, 1044).maxLength = 16;
    Add(hdr::IDC_PHL_LUMENS_PER_LAMP, FieldKind::Double, 1045);
    Add(hdr::IDC_PHL_LAMP_COUNT, FieldKind::Unsigned, 1046)
        .Limit(1, kMaxIesLamps, hdr::IDS_LAMP_COUNT_RANGE, std::to_string(kMaxIesLamps));
    Add(hdr::IDC_PHL_LAMP_COLOUR, FieldKind::Text, 1047);
    Add(hdr::IDC_PHL_INPUT_WATTS, FieldKind::Double, 1050);
    Add(hdr::IDC_PHL_AREA76, FieldKind::Double, 1056);
    Add(hdr::IDC_PHL_MULTIPLIER, FieldKind::Double, 1058);
    Add(hdr::IDC_TILT, FieldKind::Double, 1070);
    Add(hdr::IDC_PHL_SHAPE, FieldKind::Radio, 1072).choices = kShapes;
    AddMetres(hdr::IDC_PHL_HEIGHT, 1073);
    AddMetres(hdr::IDC_PHL_WIDTH, 1074);
    AddMetres(hdr::IDC_PHL_LENGTH, 1075);
    Add(hdr::IDC_PHL_AREA_SHAPE, FieldKind::Radio, 1076).choices = kShapes;
    AddMetres(hdr::IDC_PHL_AREA_HEIGHT, 1077);
    AddMetres(hdr::IDC_PHL_AREA_WIDTH, 1078);
    AddMetres(hdr::IDC_PHL_AREA_LENGTH, 1079);
    Add(hdr::IDC_PHL_TYPE, FieldKind::Radio, 1080).choices = kTypes;
    F(hdr::IDC_PHL_TYPE).tickedByEdit = false;   // relabelling the table is ticked by hand
    Add(hdr::IDC_PHL_SYMMETRY, FieldKind::Radio, 1081).choices = kSymmetries;
}

void CPhlHeaderEditor::LoadFields(const std::vector<const CFotometria*>& photometries)
{
    if (photometries.empty())
        return;
    const PhlValues v = Read(*photometries.front());
    const std::vector<KeyField>& keys = KeyFields();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CHeaderField& field = F(keys[i].control);
        field.ShowText(v.keys[i]);
        // A key the first photometry lacks is not offered for all of them.
        if (IsMany() && !v.found[i])
            field.Differs();
    }
    F(hdr::IDC_PHL_REFERENCE).ShowText(v.reference);
    F(hdr::IDC_PHL_MANUFACTURER).ShowText(v.manufacturer);
    F(hdr::IDC_PHL_LUMINAIRE).ShowText(v.luminaire);
    F(hdr::IDC_PHL_LAMP_TYPE).ShowText(v.lampType);
    F(hdr::IDC_PHL_LAMP_COLOUR).ShowText(v.lampColour);
    F(hdr::IDC_PHL_LUMENS_PER_LAMP).ShowDouble(v.lumens);
    F(hdr::IDC_PHL_LAMP_COUNT).ShowInt(v.count);
    F(hdr::IDC_PHL_INPUT_WATTS).ShowDouble(v.lampInputWatts);
    F(hdr::IDC_PHL_AREA76).ShowDouble(v.area76);
    F(hdr::IDC_TILT).ShowDouble(v.tilt);
    F(hdr::IDC_PHL_MULTIPLIER).ShowDouble(v.multiplier);
    F(hdr::IDC_PHL_SHAPE).ShowIndex(v.shape);
    F(hdr::IDC_PHL_HEIGHT).ShowDouble(v.height / 1000.0);
    F(hdr::IDC_PHL_WIDTH).ShowDouble(v.width / 1000.0);
    F(hdr::IDC_PHL_LENGTH).ShowDouble(v.length / 1000.0);
    F(hdr::IDC_PHL_AREA_SHAPE).ShowIndex(v.areaShape);
    F(hdr::IDC_PHL_AREA_HEIGHT).ShowDouble(v.areaHeight / 1000.0);
    F(hdr::IDC_PHL_AREA_WIDTH).ShowDouble(v.areaWidth / 1000.0);
    F(hdr::IDC_PHL_AREA_LENGTH).ShowDouble(v.areaLength / 1000.0);
    F(hdr::IDC_PHL_TYPE).ShowIndex(v.type);
    F(hdr::IDC_PHL_SYMMETRY).ShowIndex(v.symmetry);

    for (std::size_t k = 1; k < photometries.size(); ++k) {
        const PhlValues o = Read(*photometries[k]);
        for (std::size_t i = 0; i < keys.size(); ++i)
            Compare(keys[i].control, o.keys[i] == v.keys[i]);
        Compare(hdr::IDC_PHL_REFERENCE, o.reference == v.reference);
        Compare(hdr::IDC_PHL_MANUFACTURER, o.manufacturer == v.manufacturer);
        Compare(hdr::IDC_PHL_LUMINAIRE, o.luminaire == v.luminaire);
        Compare(hdr::IDC_PHL_LAMP_TYPE, o.lampType == v.lampType);
        Compare(hdr::IDC_PHL_LAMP_COLOUR, o.lampColour == v.lampColour);
        Compare(hdr::IDC_PHL_LUMENS_PER_LAMP, o.lumens == v.lumens);
        Compare(hdr::IDC_PHL_LAMP_COUNT, o.count == v.count);
        Compare(hdr::IDC_PHL_INPUT_WATTS, o.lampInputWatts == v.lampInputWatts);
        Compare(hdr::IDC_PHL_AREA76, o.area76 == v.area76);
        Compare(hdr::IDC_TILT, o.tilt == v.tilt);
        Compare(hdr::IDC_PHL_MULTIPLIER, o.multiplier == v.multiplier);
        Compare(hdr::IDC_PHL_SHAPE, o.shape == v.shape);
        Compare(hdr::IDC_PHL_HEIGHT, o.height == v.height);
        Compare(hdr::IDC_PHL_WIDTH, o.width == v.width);
        Compare(hdr::IDC_PHL_LENGTH, o.length == v.length);
        Compare(hdr::IDC_PHL_AREA_SHAPE, o.areaShape == v.areaShape);
        Compare(hdr::IDC_PHL_AREA_HEIGHT, o.areaHeight == v.areaHeight);
        Compare(hdr::IDC_PHL_AREA_WIDTH, o.areaWidth == v.areaWidth);
        Compare(hdr::IDC_PHL_AREA_LENGTH, o.areaLength == v.areaLength);
        Compare(hdr::IDC_PHL_TYPE, o.type == v.type);
        Compare(hdr::IDC_PHL_SYMMETRY, o.symmetry == v.symmetry);
    }
}

bool CPhlHeaderEditor::ValidateMore(FieldError& error)
{
    if (W(hdr::IDC_PHL_TXTF) && QuoteEndsALine(F(hdr::IDC_PHL_TXTF).TextValue())) {
        error = {hdr::IDC_PHL_TXTF, static_cast<unsigned>(hdr::IDS_FREE_TEXT_QUOTE), std::string()};
        return false;
    }
    return true;
}

int CPhlHeaderEditor::ShownDimensions(int index)
{
    return index >= 0 && index < kShapes ? index : -1;
}

int CPhlHeaderEditor::DimensionCaption(int index, int slot)
{
    // One dimension: a diameter; two: height and diameter; three: height,
    // width and length.
    static const int captions[kShapes][3] = {
        {0, 0, 0},
        {hdr::IDS_DIMENSION_1, 0, 0},
        {hdr::IDS_DIMENSION_2, hdr::IDS_DIMENSION_1, 0},
        {hdr::IDS_DIMENSION_2, hdr::IDS_DIMENSION_3, hdr::IDS_DIMENSION_4},
    };
    if (index < 0 || index >= kShapes || slot < 0 || slot > 2)
        return 0;
    return captions[index][slot];
}

void CPhlHeaderEditor::SetKeyInPlace(CFotometria& p, const std::string& key,
                                     const std::string& value)
{
    if (Trim(value).empty()) {
        for (auto it = p.m_saHeader.begin(); it != p.m_saHeader.end(); ++it)
            if (LineHasKey(*it, key)) {
                p.m_saHeader.erase(it);
                break;
            }
        return;
    }
    p.SetPhillumKey(true, key, value);
}

bool CPhlHeaderEditor::WriteFields(CFotometria& p) const
{
    for (const KeyField& key : KeyFields()) {
        if (!W(key.control))
            continue;
        // A free text gets its quotes back, once.
        std::string value = F(key.control).TextValue();
        if (IsFreeTextKey(key.key) && !Trim(value).empty())
            value = "\"" + value + "\"";
        SetKeyInPlace(p, key.key, value);
    }

    CLampara& lamp = *p.m_aLamps.at(0);
    WriteText(hdr::IDC_PHL_REFERENCE, p.m_strReference);
    WriteText(hdr::IDC_PHL_MANUFACTURER, p.m_strManufacturer);
    WriteText(hdr::IDC_PHL_LUMINAIRE, p.m_strLuminaire);
    WriteText(hdr::IDC_PHL_LAMP_TYPE, lamp.m_strType);
    WriteText(hdr::IDC_PHL_LAMP_COLOUR, lamp.m_strColour);

    // A count left as it was keeps its sign (absolute photometry stays
    // absolute); the flux is the lumens per lamp shown times the lamps there
    // are after the edit (the field shows the flux itself without lamps).
    const double ownLumens = LumensPerLamp(lamp);
    const CHeaderField& count = F(hdr::IDC_PHL_LAMP_COUNT);
    if (count.WillWrite())
        lamp.m_nCount = static_cast<int>(count.UnsignedValue());
    const CHeaderField& lumens = F(hdr::IDC_PHL_LUMENS_PER_LAMP);
    if (lumens.apply && (lumens.WillWrite() || count.WillWrite())) {
        const double perLamp = lumens.WillWrite() ? lumens.DoubleValue() : ownLumens;
        const long long lamps = std::llabs(static_cast<long long>(lamp.m_nCount));
        lamp.m_dLampFlux = static_cast<double>(lamps != 0 ? lamps : 1) * perLamp;
    }
    WriteDouble(hdr::IDC_PHL_INPUT_WATTS, lamp.m_dInputWatts);
    WriteDouble(hdr::IDC_PHL_AREA76, p.m_dArea76);
    WriteDouble(hdr::IDC_TILT, p.m_dTilt);
    WriteDouble(hdr::IDC_PHL_MULTIPLIER, p.m_dMultiplier);

    if (W(hdr::IDC_PHL_SHAPE))
        p.m_nShape = ShapeTypeFromPhillumCode(F(hdr::IDC_PHL_SHAPE).index);
    WriteMillimetres(hdr::IDC_PHL_HEIGHT, p.m_nHeight);
    WriteMillimetres(hdr::IDC_PHL_WIDTH, p.m_nWidth);
    WriteMillimetres(hdr::IDC_PHL_LENGTH, p.m_nLength);
    if (W(hdr::IDC_PHL_AREA_SHAPE))
        p.m_nAreaShape = ShapeTypeFromPhillumCode(F(hdr::IDC_PHL_AREA_SHAPE).index);
    WriteMillimetres(hdr::IDC_PHL_AREA_HEIGHT, p.m_nAreaHeightC0);
    WriteMillimetres(hdr::IDC_PHL_AREA_WIDTH, p.m_nAreaWidth);
    WriteMillimetres(hdr::IDC_PHL_AREA_LENGTH, p.m_nAreaLength);

    // A shape has the dimensions its fields show: a sphere is as long and
    // wide as its diameter (the first field), a cylinder as long as it is
    // wide, as a file of that shape reads back.
    auto settle = [&](int radio, std::initializer_list<int> fields, int shape, int& length,
                      int& width, int height) {
        bool edited = W(radio);
        for (int id : fields)
            edited = edited || W(id);
        if (!edited)
            return;
        switch (ShapeIndex(shape)) {
        case 1: length = width = height; break;
        case 2: length = width; break;
        default: break;
        }
    };
    settle(hdr::IDC_PHL_SHAPE, {hdr::IDC_PHL_HEIGHT, hdr::IDC_PHL_WIDTH, hdr::IDC_PHL_LENGTH},
           p.m_nShape, p.m_nLength, p.m_nWidth, p.m_nHeight);
    settle(hdr::IDC_PHL_AREA_SHAPE,
           {hdr::IDC_PHL_AREA_HEIGHT, hdr::IDC_PHL_AREA_WIDTH, hdr::IDC_PHL_AREA_LENGTH},
           p.m_nAreaShape, p.m_nAreaLength, p.m_nAreaWidth, p.m_nAreaHeightC0);

    bool relabelled = false;
    if (W(hdr::IDC_PHL_TYPE)) {
        const bool typeB = F(hdr::IDC_PHL_TYPE).index != 0;
        relabelled = typeB != p.m_bTypeB;
        p.m_bTypeB = typeB;
    }
    if (W(hdr::IDC_PHL_SYMMETRY))
        p.m_nSymmetry = F(hdr::IDC_PHL_SYMMETRY).index + 3;
    if (relabelled)
        p.ResetZonalFlux();
    return relabelled;
}
