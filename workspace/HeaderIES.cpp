// IES header editors: the keyword lines (one block of text for a single
// photometry, a grid of merged keyword records for several), the first lamp
// set's count, lumens per lamp and input watts, the luminaire's dimensions
// in metres, multiplier, ballast factor, photometric type and units.

#include <climits>
#include <cstdlib>

#include "model/Fotometria.h"
#include "model/TextLines.h"
#include "platform/Strings.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"

namespace hdr = res::headers;

namespace {

constexpr int kTypes = 3;   // photometric types C, B, A
constexpr int kUnits = 2;   // feet, metres
const char* const kMore = "[MORE]";
const char* const kOther = "[OTHER]";

// Lumens per lamp as the field shows them: without lamps, the flux itself.
double LumensPerLamp(const CLampara& lamp)
{
    return lamp.m_nCount != 0 ? lamp.m_dLampFlux / lamp.m_nCount : lamp.m_dLampFlux;
}

struct IesValues
{
    double ballast = 0, lumens = 0, multiplier = 0, lampInputWatts = 0;
    int height = 0, length = 0, width = 0, count = 0;
    int type = -1, units = -1;   // radio indices
};

IesValues Read(const CFotometria& p)
{
    const CLampara& lamp = *p.m_aLamps.at(0);
    IesValues v;
    v.ballast = p.m_dBallastFactor;
    v.lumens = LumensPerLamp(lamp);
    v.multiplier = p.m_dMultiplier;
    v.lampInputWatts = lamp.m_dInputWatts;
    v.height = p.m_nHeight;
    v.length = p.m_nLength;
    v.width = p.m_nWidth;
    v.count = lamp.m_nCount;
    v.type = p.m_nPhotometricType >= 1 && p.m_nPhotometricType <= kTypes ? p.m_nPhotometricType - 1 : -1;
    v.units = p.m_nUnits >= 1 && p.m_nUnits <= kUnits ? p.m_nUnits - 1 : -1;
    return v;
}

} // namespace

CIesHeaderEditor::CIesHeaderEditor(bool many) : CHeaderEditor(FORMAT_IES, many)
{
    m_aFields.reserve(12);
    if (!many)
        Add(hdr::IDC_IES_HEADER, FieldKind::Text, 0).multiLine = true;
    Add(hdr::IDC_RADIO_TYPE, FieldKind::Radio, 1031).choices = kTypes;
    Add(hdr::IDC_RADIO_UNITS, FieldKind::Radio, 1032).choices = kUnits;
    Add(hdr::IDC_LAMP_COUNT, FieldKind::Int, 1033);
    Add(hdr::IDC_LUMENS_PER_LAMP, FieldKind::Double, 1034);
    Add(hdr::IDC_IES_MULTIPLIER, FieldKind::Double, 1035);
    Add(hdr::IDC_WIDTH, FieldKind::Double, 1036).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_LENGTH, FieldKind::Double, 1037).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_HEIGHT, FieldKind::Double, 1038).maxMagnitude = kMaxMetres;
    Add(hdr::IDC_BALLAST_FACTOR, FieldKind::Double, 1039);
    Add(hdr::IDC_LAMP_INPUT_WATTS, FieldKind::Double, 1040);
}

void CIesHeaderEditor::Load(const std::vector<const CFotometria*>& photometries)
{
    if (photometries.empty())
        return;
    const CFotometria& first = *photometries.front();
    const IesValues v = Read(first);
    if (!IsMany()) {
        std::string text;
        for (const std::string& line : first.m_saHeader)
            text += line + "\n";
        F(hdr::IDC_IES_HEADER).ShowText(text);
    }
    F(hdr::IDC_BALLAST_FACTOR).ShowDouble(v.ballast);
    F(hdr::IDC_LUMENS_PER_LAMP).ShowDouble(v.lumens);
    F(hdr::IDC_HEIGHT).ShowDouble(v.height / 1000.0);
    F(hdr::IDC_LENGTH).ShowDouble(v.length / 1000.0);
    F(hdr::IDC_WIDTH).ShowDouble(v.width / 1000.0);
    F(hdr::IDC_IES_MULTIPLIER).ShowDouble(v.multiplier);
    F(hdr::IDC_LAMP_COUNT).ShowInt(v.count);
    F(hdr::IDC_RADIO_TYPE).ShowIndex(v.type);
    F(hdr::IDC_LAMP_INPUT_WATTS).ShowDouble(v.lampInputWatts);
    F(hdr::IDC_RADIO_UNITS).ShowIndex(v.units);
    if (!IsMany())
        return;

    // The keyword records of the first photometry; free-text "[OTHER]"
    // lines with their continuations, and lines without a keyword, take no
    // part in the merge.
    m_strTitle = first.m_saHeader.empty() ? std::string() : first.m_saHeader.front();
    std::string previous;
    for (std::size_t i = 1; i < first.m_saHeader.size(); ++i) {
        std::string keyword, value;
        if (!SplitKeyword(first.m_saHeader[i], keyword, value))
            continue;
        if (EqualsNoCase(keyword, kOther)) {
            previous = kOther;
            continue;
        }
        const bool more = EqualsNoCase(keyword, kMore);
        if (more && EqualsNoCase(previous, kOther))
            continue;
        CKeywordRecord record;
        record.keyword = keyword;
        record.value = record.shownValue = value;
        m_aRecords.push_back(record);
        if (!more)
            previous = keyword;
    }

    for (std::size_t k = 1; k < photometries.size(); ++k) {
        const CFotometria& other = *photometries[k];
        MergeRecords(other);
        const IesValues o = Read(other);
        // A radio group that differs shows its first button, unticked.
        Compare(hdr::IDC_RADIO_TYPE, o.type == v.type, 0);
        Compare(hdr::IDC_RADIO_UNITS, o.units == v.units, 0);
        Compare(hdr::IDC_LAMP_COUNT, o.count == v.count);
        Compare(hdr::IDC_LUMENS_PER_LAMP, o.lumens == v.lumens);
        Compare(hdr::IDC_IES_MULTIPLIER, o.multiplier == v.multiplier);
        Compare(hdr::IDC_WIDTH, o.width == v.width);
        Compare(hdr::IDC_LENGTH, o.length == v.length);
        Compare(hdr::IDC_HEIGHT, o.height == v.height);
        Compare(hdr::IDC_BALLAST_FACTOR, o.ballast == v.ballast);
        Compare(hdr::IDC_LAMP_INPUT_WATTS, o.lampInputWatts == v.lampInputWatts);
    }
    for (CKeywordRecord& record : m_aRecords)
        record.agreed = record.apply;
}

void CIesHeaderEditor::MergeRecords(const CFotometria& other)
{
    auto clear = [](CKeywordRecord& record) {
        record.apply = false;
        record.value.clear();
        record.shownValue.clear();
    };
    auto added = [](const std::string& keyword, const std::string& value) {
        CKeywordRecord record;
        record.apply = false;
        record.keyword = keyword;
        record.value = record.shownValue = value;
        return record;
    };
    for (CKeywordRecord& record : m_aRecords)
        record.seen = false;
    std::string previous;
    int n = 0;
    for (std::size_t i = 1; i < other.m_saHeader.size(); ++i) {
        std::string keyword, value;
        if (!SplitKeyword(other.m_saHeader[i], keyword, value))
            continue;
        if (EqualsNoCase(keyword, kOther)) {
            previous = kOther;
            continue;
        }
        if (EqualsNoCase(keyword, kMore)) {
            if (EqualsNoCase(previous, kOther))
                continue;
            ++n;
            // The n-th continuation of the first record of `previous` whose
            // line before that continuation is still merged.
            const std::size_t count = m_aRecords.size();
            for (std::size_t j = 0; j + static_cast<std::size_t>(n) < count; ++j) {
                if (!EqualsNoCase(m_aRecords[j].keyword, previous) ||
                    !m_aRecords[j + static_cast<std::size_t>(n) - 1].apply)
                    continue;
                const std::size_t at = j + static_cast<std::size_t>(n);
                CKeywordRecord& next = m_aRecords[at];
                if (EqualsNoCase(next.keyword, kMore)) {
                    next.seen = true;
                    if (next.apply && !EqualsNoCase(next.value, value))
                        clear(next);
                } else {
                    m_aRecords.insert(m_aRecords.begin() + static_cast<std::ptrdiff_t>(at),
                                      added(kMore, value));
                    m_aRecords[at].seen = true;
                }
                break;
            }
            continue;
        }
        n = 0;
        bool found = false;
        for (CKeywordRecord& record : m_aRecords) {
            if (!EqualsNoCase(record.keyword, keyword))
                continue;
            record.seen = true;
            if (record.apply && !EqualsNoCase(record.value, value))
                clear(record);
            found = true;
            break;
        }
        if (!found) {
            m_aRecords.push_back(added(keyword, value));
            m_aRecords.back().seen = true;
        }
        previous = keyword;
    }
    for (CKeywordRecord& record : m_aRecords)
        if (!record.seen)
            clear(record);
}

std::string CIesHeaderEditor::EditRecordValue(int row, const std::string& text)
{
    if (row < 0 || row >= static_cast<int>(m_aRecords.size()))
        return {};
    CKeywordRecord& record = m_aRecords[static_cast<std::size_t>(row)];
    record.value = Trim(OneLine(text));
    record.apply = true;
    return record.value;
}

void CIesHeaderEditor::TickRecord(int row, bool ticked)
{
    if (row >= 0 && row < static_cast<int>(m_aRecords.size()))
        m_aRecords[static_cast<std::size_t>(row)].apply = ticked;
}

std::vector<std::string> CIesHeaderEditor::HeaderLinesFromText(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = Trim(text.substr(start, end - start));
        if (!piece.empty()) {
            if (!lines.empty() && piece.front() != '[')
                piece = "[_USER] " + piece;
            lines.push_back(piece);
        }
        if (end == text.size())
            break;
        // CR LF is one break; so are a lone CR and a lone LF.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool CIesHeaderEditor::ValidateMore(FieldError& error)
{
    if (!IsMany() && W(hdr::IDC_IES_HEADER) &&
        HeaderLinesFromText(F(hdr::IDC_IES_HEADER).text).empty()) {
        error.control = hdr::IDC_IES_HEADER;
        error.prompt = hdr::IDS_EMPTY_IES_HEADER;
        error.arg.clear();
        return false;
    }
    return true;
}

bool CIesHeaderEditor::WriteTo(CFotometria& p) const
{
    if (!IsMany()) {
        if (W(hdr::IDC_IES_HEADER))
            p.m_saHeader = HeaderLinesFromText(F(hdr::IDC_IES_HEADER).text);
    } else {
        std::string previous;
        int n = 0;
        for (const CKeywordRecord& record : m_aRecords) {
            if (EqualsNoCase(record.keyword, kMore)) {
                ++n;
                p.SetIesMoreLine(record.WillWrite(), previous, n, record.value);
            } else {
                p.ReplaceIesKeyword(record.WillWrite(), record.keyword, record.value);
                n = 0;
                previous = record.keyword;
            }
        }
    }

    CLampara& lamp = *p.m_aLamps.at(0);
    const double ownLumens = LumensPerLamp(lamp);
    if (W(hdr::IDC_LAMP_COUNT))
        lamp.m_nCount = F(hdr::IDC_LAMP_COUNT).IntValue();
    // The flux is what the field shows per lamp times the lamps there are
    // after the edit (the field shows the flux itself without lamps).
    const CHeaderField& lumens = F(hdr::IDC_LUMENS_PER_LAMP);
    if (lumens.apply && (lumens.WillWrite() || W(hdr::IDC_LAMP_COUNT))) {
        const double perLamp = lumens.WillWrite() ? lumens.DoubleValue() : ownLumens;
        lamp.m_dLampFlux = (lamp.m_nCount != 0 ? lamp.m_nCount : 1) * perLamp;
    }
    WriteDouble(hdr::IDC_IES_MULTIPLIER, p.m_dMultiplier);
    WriteMillimetres(hdr::IDC_WIDTH, p.m_nWidth);
    WriteMillimetres(hdr::IDC_LENGTH, p.m_nLength);
    WriteMillimetres(hdr::IDC_HEIGHT, p.m_nHeight);
    WriteDouble(hdr::IDC_BALLAST_FACTOR, p.m_dBallastFactor);
    WriteDouble(hdr::IDC_LAMP_INPUT_WATTS, lamp.m_dInputWatts);
    if (W(hdr::IDC_RADIO_TYPE))
        p.m_nPhotometricType = F(hdr::IDC_RADIO_TYPE).index + 1;
    if (W(hdr::IDC_RADIO_UNITS))
        p.m_nUnits = F(hdr::IDC_RADIO_UNITS).index + 1;
    return false;
}
