// IES header editors: the keyword lines (one block of text for a single
// photometry, a grid of merged keyword records for several), the first lamp
// set's count, lumens per lamp and input watts, the luminous opening's
// dimensions in metres, multiplier, ballast factor, photometric type and
// units.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "model/FormatIes.h"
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

// The lamp scale k (total lamp lumens / 1000) by which the file's candela
// values are the table's values (cd/klm): as the writer finds it from the
// lamp line it writes, and the reader from the lamp line it reads.
double CandelaScale(const CLampara& lamp, bool absolute)
{
    const double k = absolute ? lamp.m_dLampFlux / 1000.0
                              : std::fabs(lamp.m_nCount * LumensPerLamp(lamp)) / 1000.0;
    return k > 0.0 && std::isfinite(k) ? k : 1.0;
}

// The luminous opening as the file holds it: the luminous-area width,
// length and height in metres, signed by the shape (the dialog shows their
// sizes).
struct Opening
{
    double width = 0, length = 0, height = 0;
};

Opening FileOpening(const CFotometria& p)
{
    Opening o{p.m_nAreaWidth / 1000.0, p.m_nAreaLength / 1000.0, p.m_nAreaHeightC0 / 1000.0};
    IesShapeToDimensions(o.height, o.length, o.width, p.m_nFormat, p.m_nShape);
    return o;
}

struct IesValues
{
    double ballast = 0, lumens = 0, multiplier = 0, lampInputWatts = 0;
    double height = 0, length = 0, width = 0;   // metres, as the file holds them
    int count = 0;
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
    const Opening opening = FileOpening(p);
    v.height = std::fabs(opening.height);
    v.length = std::fabs(opening.length);
    v.width = std::fabs(opening.width);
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
    // An IES file counts its lamps from 1; the table's candela values are
    // per lamp lumens, so a file without lamps would hold no scale.
    Add(hdr::IDC_LAMP_COUNT, FieldKind::Int, 1033)
        .Limit(1, kMaxIesLamps, hdr::IDS_LAMP_COUNT_RANGE, std::to_string(kMaxIesLamps));
    Add(hdr::IDC_LUMENS_PER_LAMP, FieldKind::Double, 1034);
    Add(hdr::IDC_IES_MULTIPLIER, FieldKind::Double, 1035);
    AddMetres(hdr::IDC_WIDTH, 1036);
    AddMetres(hdr::IDC_LENGTH, 1037);
    AddMetres(hdr::IDC_HEIGHT, 1038);
    Add(hdr::IDC_BALLAST_FACTOR, FieldKind::Double, 1039);
    Add(hdr::IDC_LAMP_INPUT_WATTS, FieldKind::Double, 1040);
}

void CIesHeaderEditor::LoadFields(const std::vector<const CFotometria*>& photometries)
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
        m_aShownHeader = first.m_saHeader;
    }
    F(hdr::IDC_BALLAST_FACTOR).ShowDouble(v.ballast);
    F(hdr::IDC_LUMENS_PER_LAMP).ShowDouble(v.lumens);
    F(hdr::IDC_HEIGHT).ShowDouble(v.height);
    F(hdr::IDC_LENGTH).ShowDouble(v.length);
    F(hdr::IDC_WIDTH).ShowDouble(v.width);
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

std::vector<std::string> CIesHeaderEditor::HeaderLinesFromText(
    const std::string& text, const std::vector<std::string>& untouched)
{
    std::vector<std::string> lines;
    std::size_t next = 0;   // the first line of `untouched` not yet found again
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string raw = text.substr(start, end - start);
        // A line the user left as it was keeps its bytes: found in order
        // among the lines the editor opened with (a blank one only where it
        // stood, so that a blank line typed cannot skip lines).
        std::size_t found = next;
        if (!(found < untouched.size() && untouched[found] == raw) && !Trim(raw).empty()) {
            found = next;
            while (found < untouched.size() && untouched[found] != raw)
                ++found;
        }
        if (found < untouched.size() && untouched[found] == raw) {
            lines.push_back(raw);
            next = found + 1;
        } else if (std::string piece = Trim(raw); !piece.empty()) {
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
        HeaderLinesFromText(F(hdr::IDC_IES_HEADER).text, m_aShownHeader).empty()) {
        error.control = hdr::IDC_IES_HEADER;
        error.prompt = hdr::IDS_EMPTY_IES_HEADER;
        error.arg.clear();
        return false;
    }
    return true;
}

bool CIesHeaderEditor::WriteFields(CFotometria& p) const
{
    if (!IsMany()) {
        if (W(hdr::IDC_IES_HEADER))
            p.m_saHeader = HeaderLinesFromText(F(hdr::IDC_IES_HEADER).text, p.m_saHeader);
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
    const double scaleBefore = CandelaScale(lamp, p.m_bAbsolute);
    SetLamps(lamp);
    // The file holds candela: a lamp line that counts other lumens must
    // not change them, so the table (per 1000 lm) takes the new scale.
    bool tableChanged = false;
    if (const double scale = CandelaScale(lamp, p.m_bAbsolute); scale != scaleBefore) {
        const double factor = scaleBefore / scale;
        const int n = p.m_mI.Size();
        double* cells = n > 0 ? &p.m_mI.Element(0) : nullptr;
        for (int i = 0; i < n; ++i)
            cells[i] *= factor;
        p.ResetZonalFlux();
        tableChanged = true;
    }
    // Without lamp lumens the candela values are absolute, as a file with
    // this lamp line is read: the table is held as such.
    if (!p.m_bAbsolute && lamp.m_dLampFlux == 0.0) {
        p.m_bAbsolute = true;
        HoldAbsoluteAsIes(p, lamp);
        tableChanged = true;
    }
    WriteDouble(hdr::IDC_IES_MULTIPLIER, p.m_dMultiplier);
    WriteOpening(p);
    WriteDouble(hdr::IDC_BALLAST_FACTOR, p.m_dBallastFactor);
    WriteDouble(hdr::IDC_LAMP_INPUT_WATTS, lamp.m_dInputWatts);
    // The photometric type is what the file says the table is: type C, or
    // type B (type A is read as type B). The values stay as they are.
    if (W(hdr::IDC_RADIO_TYPE)) {
        p.m_nPhotometricType = F(hdr::IDC_RADIO_TYPE).index + 1;
        const bool typeB = p.m_nPhotometricType != 1;
        if (typeB != p.m_bTypeB) {
            p.m_bTypeB = typeB;
            p.ResetZonalFlux();
            tableChanged = true;
        }
    }
    if (W(hdr::IDC_RADIO_UNITS))
        p.m_nUnits = F(hdr::IDC_RADIO_UNITS).index + 1;
    return tableChanged;
}

void CIesHeaderEditor::SetLamps(CLampara& lamp) const
{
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
}

void CIesHeaderEditor::WriteOpening(CFotometria& p) const
{
    const int fields[3] = {hdr::IDC_WIDTH, hdr::IDC_LENGTH, hdr::IDC_HEIGHT};
    if (!(W(fields[0]) || W(fields[1]) || W(fields[2])))
        return;
    // The sizes shown (or typed) get the signs the file gave them; the shape
    // is then the one those signs stand for, so that the file holds what
    // the dialog showed.
    const Opening before = FileOpening(p);
    const double signs[3] = {before.width, before.length, before.height};
    double d[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const double size = W(fields[i]) ? F(fields[i]).DoubleValue() : std::fabs(signs[i]);
        d[i] = signs[i] < 0 ? -size : size;
    }
    const int shape = IesDimensionsToShape(d[0], d[1], d[2], p.m_nFormat);
    // The luminaire's own size follows where it was the opening's, as an
    // IES file gives one size for both.
    int* const area[3] = {&p.m_nAreaWidth, &p.m_nAreaLength, &p.m_nAreaHeightC0};
    int* const luminaire[3] = {&p.m_nWidth, &p.m_nLength, &p.m_nHeight};
    for (int i = 0; i < 3; ++i) {
        const int mm = MetresToMillimetres(d[i]);
        if (*luminaire[i] == *area[i])
            *luminaire[i] = mm;
        *area[i] = mm;
    }
    p.m_nShape = p.m_nAreaShape = shape;
}

bool CIesHeaderEditor::CheckFor(const CFotometria& p, FieldError& error) const
{
    // The candela values kept under another lamp scale must stay numbers.
    CLampara lamp = *p.m_aLamps.at(0);
    const double before = CandelaScale(lamp, p.m_bAbsolute);
    SetLamps(lamp);
    const double factor = before / CandelaScale(lamp, p.m_bAbsolute);
    int row = 0, col = 0;
    const double largest = std::max(std::fabs(p.GetMaxIntensity(row, col)),
                                    std::fabs(p.GetMinIntensity(row, col)));
    if (!(largest * factor <= kLargestIntensity)) {
        error = {W(hdr::IDC_LUMENS_PER_LAMP) ? hdr::IDC_LUMENS_PER_LAMP : hdr::IDC_LAMP_COUNT,
                 static_cast<unsigned>(hdr::IDS_OUT_OF_RANGE), std::string()};
        return false;
    }
    return true;
}
