// PHILLUM: a list of KEY=value lines. Keys with a field of their own fill the
// photometry; every other key line is kept as it stands in the header and
// written back when it belongs to the writer's sequence.

#include "model/FormatPhillum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Intensity.h"
#include "calc/ZonalFlux.h"
#include "model/AngleLists.h"
#include "model/AngleSystems.h"
#include "model/BlankRuns.h"
#include "model/Dimensions.h"
#include "model/FormatText.h"
#include "model/Fotometria.h"
#include "model/ReadFigures.h"
#include "model/TextLines.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "res/ResourceMessages.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

[[noreturn]] void Damaged(const std::string& what)
{
    throw CFileFormatException(what);
}

// A key line at fault: "NLPS=-2: 0 to 100000 lamps expected". A value of
// thousands of characters is quoted by its ends.
[[noreturn]] void DamagedKey(const std::string& key, std::string_view value, const std::string& why)
{
    Damaged(ResMessage(res::IDS_MSG_ITEM, key + "=" + MiddleShortened(value, 40), why));
}

bool EndsWithQuote(const std::string& text)
{
    std::string t = TrimRight(text);
    return !t.empty() && t.back() == '"';
}

double ValueNumber(const std::string& key, const std::string& value)
{
    double number = 0;
    if (!ScanDouble(value, number))
        DamagedKey(key, value, ResMessage(res::IDS_PHL_NOT_NUMBER));
    return number;
}

// A number of the file truncated to an int, refused when it does not fit.
int ValueInteger(const std::string& key, const std::string& value)
{
    double number = ValueNumber(key, value);
    if (!(std::fabs(number) < 2.0e9))
        DamagedKey(key, value, ResMessage(res::IDS_PHL_OUT_OF_RANGE));
    return static_cast<int>(number);
}

// A figure that no format holds below 0 (a flux, a length): refused there.
double ValueNotBelowZero(const std::string& key, const std::string& value, const char* unit)
{
    const double number = ValueNumber(key, value);
    if (number < 0)
        DamagedKey(key, value, BelowZeroText(number, unit));
    return number;
}

// Metres of the file to whole millimetres (+ 0.5, truncated), refused when
// below 0 or more than a luminaire measures.
int ValueMillimetres(const std::string& key, const std::string& value)
{
    const double mm = std::trunc(ValueNotBelowZero(key, value, "m") * 1000.0 + 0.5);
    if (!IsLuminaireDimension(mm))
        DamagedKey(key, value,
                   ResMessage(res::IDS_READ_DIMENSION_TOO_LARGE, FormatC("%.15g", mm),
                              std::to_string(kMaxLuminaireDimension)));
    return static_cast<int>(mm);
}

int ValueCount(const std::string& key, const std::string& value)
{
    int count = 0;
    if (!ScanInt(value, count))
        DamagedKey(key, value, ResMessage(res::IDS_PHL_NOT_WHOLE));
    if (count < 0 || count > kMaxPhillumAngles)
        DamagedKey(key, std::to_string(count),
                   ResMessage(res::IDS_PHL_COUNT_RANGE, std::to_string(kMaxPhillumAngles)));
    return count;
}

// The file's text as the reader of PHILLUM takes it: whole lines, and
// numbers that run on over lines, read in one pass over the file's bytes
// as the reader's own line reads would give them. It keeps the line where
// the last read began, which a fault found in the file names.
class CPhillumText
{
public:
    // The text from the reader's position on.
    explicit CPhillumText(CTextReader& file) : m_file(file)
    {
        std::string_view first;
        bool ended = false;
        const bool any = file.ReadLineView(first, ended, std::string_view::npos);
        m_nCountedLine = file.LastReadLine();
        if (any)
            m_text = std::string_view(first.data(),
                                      first.size() + (ended ? 1 : 0) + file.Remaining());
    }

    // One whole line without its line feed, its characters as UTF-8; false
    // at the end of the file.
    bool ReadLine(std::string& line)
    {
        m_nLastRead = m_nPos;
        if (m_nPos >= m_text.size())
            return false;
        const std::size_t end = LineEnd(m_nPos);
        m_file.Text(m_text.substr(m_nPos, end - m_nPos), line);
        m_nPos = end < m_text.size() ? end + 1 : end;
        return true;
    }

    // The next item of the numbers that go on from the line after the last
    // one read: false at the end of the file; `ok` whether the item begins
    // with a number, which is `value`. Blank lines hold no item.
    bool NextItem(double& value, bool& ok)
    {
        const char* const begin = m_text.data();
        const char* const end = begin + m_text.size();
        const char* lineStart = begin + m_nLineStart;
        const char* p = SkipSeparators(begin + m_nPos, end, lineStart);
        m_nLineStart = static_cast<std::size_t>(lineStart - begin);
        m_nPos = static_cast<std::size_t>(p - begin);
        if (p == end) {
            m_nLastRead = m_nPos;
            return false;
        }
        m_nLastRead = m_nLineStart;
        m_bInLine = true;
        const char* const item = p;
        ok = ParseDecimal(p, end, value);   // no blank before it
        // The item's leading number counts, as a scan of the item alone
        // takes it; no separator is part of a number.
        if (!ok || (p < end && !IsDataSeparator(*p))) {
            const char* itemEnd = item;
            while (itemEnd < end && !IsDataSeparator(*itemEnd))
                ++itemEnd;
            p = item;
            ok = ParseDouble(p, itemEnd, value);
            p = itemEnd;
        }
        m_nPos = static_cast<std::size_t>(p - begin);
        return true;
    }

    // Up to `count` items as NextItem reads them, while each is a number
    // and nothing else (nearly every item of a file): put(i, value) for the
    // i-th; how many. An item of any other kind is left to NextItem. The
    // reading position stays in a register from one number to the next: a
    // table is nearly all of a file.
    template <class Put>
    std::size_t NextNumbers(std::size_t count, Put&& put)
    {
        const char* const begin = m_text.data();
        const char* const end = begin + m_text.size();
        const char* p = begin + m_nPos;
        const char* lineStart = begin + m_nLineStart;
        std::size_t n = 0;
        for (double value = 0; n < count; ++n) {
            p = SkipSeparators(p, end, lineStart);
            const char* q = p;
            if (p == end || !ParseDecimal(q, end, value) || (q < end && !IsDataSeparator(*q)))
                break;
            m_nLastRead = static_cast<std::size_t>(lineStart - begin);
            m_bInLine = true;
            p = q;
            put(n, value);
        }
        m_nLineStart = static_cast<std::size_t>(lineStart - begin);
        m_nPos = static_cast<std::size_t>(p - begin);
        return n;
    }

    // Items are taken from the line after the one last read on. Once they
    // end, the line of the last one is left behind: what else it holds is
    // not read, as a line read whole is done with.
    void StartItems()
    {
        m_nLineStart = m_nPos;
        m_bInLine = false;
    }
    void EndItems()
    {
        if (m_bInLine) {
            const std::size_t end = LineEnd(m_nPos);
            m_nPos = end < m_text.size() ? end + 1 : end;
        }
        m_bInLine = false;
    }

    // No more numbers than this can be in `first` and run on from the line
    // after the one last read: each takes at least a byte, and all but the
    // last of each part a separator.
    std::size_t MostLeft(std::string_view first) const
    {
        return (first.size() + 1) / 2 + (m_text.size() - m_nPos + 1) / 2;
    }

    // The line (from 1) where the last read began.
    int LastReadLine()
    {
        const auto at = [this](std::size_t i) {
            return m_text.begin() + static_cast<std::ptrdiff_t>(i);
        };
        if (m_nLastRead >= m_nCountedTo)
            m_nCountedLine += static_cast<int>(std::count(at(m_nCountedTo), at(m_nLastRead), '\n'));
        else
            m_nCountedLine -= static_cast<int>(std::count(at(m_nLastRead), at(m_nCountedTo), '\n'));
        m_nCountedTo = m_nLastRead;
        return m_nCountedLine;
    }

private:
    // The first byte from p on that is no separator (`end` when there is
    // none); lineStart follows the line ends passed.
    static const char* SkipSeparators(const char* p, const char* end, const char*& lineStart)
    {
        for (;; ++p) {
            p = SkipSpaces(p, end);
            if (p == end || !IsDataSeparator(*p))
                return p;
            if (*p == '\n')
                lineStart = p + 1;
        }
    }

    std::size_t LineEnd(std::size_t from) const
    {
        const void* nl = std::memchr(m_text.data() + from, '\n', m_text.size() - from);
        return nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - m_text.data())
                  : m_text.size();
    }

    CTextReader& m_file;
    std::string_view m_text;
    std::size_t m_nPos = 0;
    std::size_t m_nLastRead = 0;    // where the last read began
    std::size_t m_nLineStart = 0;   // the line NextItem is in
    bool m_bInLine = false;         // NextItem has taken an item from that line
    std::size_t m_nCountedTo = 0;   // LastReadLine's count so far
    int m_nCountedLine = 1;         // the line at m_nCountedTo
};

// Numbers separated by blanks or commas that start after a key and run on
// over the following lines; blank lines hold none.
class CNumberCursor
{
public:
    // `first` (the text after the key) must outlive the cursor.
    CNumberCursor(CPhillumText& text, std::string_view first) : m_text(text), m_first(first)
    {
        m_text.StartItems();
    }
    ~CNumberCursor() { m_text.EndItems(); }
    CNumberCursor(const CNumberCursor&) = delete;
    CNumberCursor& operator=(const CNumberCursor&) = delete;

    // False when the file ends first or the next item is not a number.
    bool Next(double& value)
    {
        if (FirstHasItem()) {
            std::size_t end = m_nPos;
            while (end < m_first.size() && !IsDataSeparator(m_first[end]))
                ++end;
            // The item's leading number counts, as a scan of it would take it.
            bool ok = ScanDouble(m_first.substr(m_nPos, end - m_nPos), value);
            m_nPos = end;
            return ok;
        }
        bool ok = false;
        return m_text.NextItem(value, ok) && ok;
    }

    // Up to `count` numbers at once where they run on plainly from the
    // line after the key's (CPhillumText::NextNumbers); how many. None
    // while the key's own line holds items: Next reads those.
    template <class Put>
    std::size_t NextNumbers(std::size_t count, Put&& put)
    {
        return FirstHasItem() ? 0 : m_text.NextNumbers(count, put);
    }

private:
    // Whether the key's own line holds another item; the blanks before it
    // are passed.
    bool FirstHasItem()
    {
        while (m_nPos < m_first.size() && IsDataSeparator(m_first[m_nPos]))
            ++m_nPos;
        return m_nPos < m_first.size();
    }

    CPhillumText& m_text;
    std::string_view m_first;
    std::size_t m_nPos = 0;
};

// `count` numbers that start in `value` and may run on over the next lines,
// each handed to `take` with its place in the list.
template <class Take>
void ReadNumbers(CPhillumText& text, const std::string& key, const std::string& value,
                 long long count, int perRow, Take take)
{
    CNumberCursor cursor(text, value);
    for (long long i = 0; i < count; ++i) {
        const long long first = i;
        i += static_cast<long long>(cursor.NextNumbers(
            static_cast<std::size_t>(count - i),
            [&](std::size_t k, double number) { take(first + static_cast<long long>(k), number); }));
        if (i == count)
            break;
        double number = 0;
        if (!cursor.Next(number)) {
            if (perRow > 0)
                Damaged(ResMessage(res::IDS_MSG_ITEM, key,
                                   ResMessage(res::IDS_PHL_PLANE_VALUE_MISSING,
                                              std::to_string(i % perRow + 1),
                                              std::to_string(i / perRow + 1))));
            Damaged(ResMessage(res::IDS_MSG_ITEM, key,
                               ResMessage(res::IDS_PHL_VALUE_MISSING, std::to_string(i + 1),
                                          std::to_string(count))));
        }
        take(i, number);
    }
}

// `count` numbers that start in `value` and may run on over the next lines;
// `lines`, when given, gets the line of each.
std::vector<double> ReadNumberList(CPhillumText& text, const std::string& key,
                                   const std::string& value, long long count,
                                   std::vector<int>* lines = nullptr)
{
    std::vector<double> numbers;
    numbers.reserve(static_cast<std::size_t>(std::min<long long>(count, text.MostLeft(value))));
    ReadNumbers(text, key, value, count, 0, [&](long long, double number) {
        numbers.push_back(number);
        if (lines)
            lines->push_back(text.LastReadLine());
    });
    return numbers;
}

// An angle list (CONA, PLANA), checked as every reader checks the angles of
// its table; PHILLUM lists do not wrap past 360.
std::vector<double> ReadAngleList(CPhillumText& text, const std::string& key,
                                  const std::string& value, int count, double limit)
{
    std::vector<int> lines;
    std::vector<double> angles = ReadNumberList(text, key, value, count, &lines);
    CheckAngleList(angles, angles,
                   {ResMessage(res::IDS_PHL_KEY_ANGLE, ToUpperAscii(key)), limit,
                    [&lines](std::size_t i) { return lines[i]; }});
    return angles;
}

// What the reader learns from one key and needs at a later one.
struct CReadState
{
    int ncon = 0;        // cone angles (NCON)
    int npla = 0;        // planes (NPLA)
    bool table = false;  // ITABLE was read
    bool area76 = false; // SURF76 was given: a figure of the file, whatever its sign
};

CLampara& FirstLamp(CFotometria& f)
{
    if (f.m_aLamps.empty() || f.m_aLamps[0] == nullptr)
        AfxThrowInvalidArgException("a PHILLUM lamp key needs a lamp set");
    return *f.m_aLamps[0];
}

// A free text that opens a quote runs on over the following lines until one
// ends with the closing quote (or the file ends); they join `line` after line
// feeds. A text without an opening quote is one line: taking the rest of the
// file into it would lose the table.
void ReadFreeText(CPhillumText& text, std::string& line, const std::string& value)
{
    if (value.empty() || value.front() != '"' || (value.size() >= 2 && value.back() == '"'))
        return;
    std::string more;
    while (text.ReadLine(more)) {
        line += '\n';
        line += more;
        if (EndsWithQuote(more))
            return;
    }
}

// PTYP: B for type-B data, C (or nothing) for type C. Any other type (A)
// would be read as type C, which it is not.
bool IsTypeB(const std::string& value)
{
    const char type = value.empty() ? 'C' : value[0];
    if (type != 'b' && type != 'B' && type != 'c' && type != 'C')
        DamagedKey("PTYP", value, ResMessage(res::IDS_PHL_PTYP));
    return type == 'b' || type == 'B';
}

// The keys the reader gives a field of its own, or reads a list or a free
// text for; every other key line is kept in the header.
enum class Key
{
    kOther,
    // texts
    kMcod, kBrand, kFamcod, kLamp, kLampcol, kPtyp,
    // numbers
    kLaflux, kNlps, kInpw, kGeotype, kOpttype, kSurf76, kCorr, kSymcon, kNcon, kNpla,
    kGeol1, kGeol2, kGeol3, kOptl1, kOptl2, kOptl3,
    // lists and the free text
    kCona, kPlana, kItable, kTxtf,
};

// The key of an upper-case key text; looked up once per line.
Key KeyOf(std::string_view upper)
{
    static const struct
    {
        std::string_view name;
        Key key;
    } kKeys[] = {{"MCOD", Key::kMcod},       {"BRAND", Key::kBrand},     {"FAMCOD", Key::kFamcod},
                 {"LAMP", Key::kLamp},       {"LAMPCOL", Key::kLampcol}, {"PTYP", Key::kPtyp},
                 {"LAFLUX", Key::kLaflux},   {"NLPS", Key::kNlps},       {"INPW", Key::kInpw},
                 {"GEOTYPE", Key::kGeotype}, {"OPTTYPE", Key::kOpttype}, {"SURF76", Key::kSurf76},
                 {"CORR", Key::kCorr},       {"SYMCON", Key::kSymcon},   {"NCON", Key::kNcon},
                 {"NPLA", Key::kNpla},       {"GEOL1", Key::kGeol1},     {"GEOL2", Key::kGeol2},
                 {"GEOL3", Key::kGeol3},     {"OPTL1", Key::kOptl1},     {"OPTL2", Key::kOptl2},
                 {"OPTL3", Key::kOptl3},     {"CONA", Key::kCona},       {"PLANA", Key::kPlana},
                 {"ITABLE", Key::kItable},   {"TXTF", Key::kTxtf}};
    for (const auto& key : kKeys)
        if (upper == key.name)
            return key.key;
    return Key::kOther;
}

bool IsTextKey(Key k) { return k >= Key::kMcod && k <= Key::kPtyp; }
bool IsNumberKey(Key k) { return k >= Key::kLaflux && k <= Key::kOptl3; }

// The texts with a field of their own.
void SetTextKey(CFotometria& f, Key k, const std::string& value)
{
    switch (k) {
    case Key::kMcod: f.m_strReference = value; break;
    case Key::kBrand: f.m_strManufacturer = value; break;
    case Key::kFamcod: f.m_strLuminaire = value; break;
    case Key::kLamp: FirstLamp(f).m_strType = value; break;
    case Key::kLampcol: FirstLamp(f).m_strColour = value; break;
    case Key::kPtyp: f.m_bTypeB = IsTypeB(value); break;
    default: break;
    }
}

// The lengths are taken by the shape in force when they are read, so the
// shape keys must come first.
void SetLengthKey(CFotometria& f, Key k, int v)
{
    const int shape = f.m_nShape;
    const int area = f.m_nAreaShape;
    if (k == Key::kGeol1) {
        if (shape == 4)
            f.m_nLength = f.m_nWidth = f.m_nHeight = v;
        else if (shape != 1)
            f.m_nHeight = v;
    } else if (k == Key::kGeol2) {
        if (shape == 5)
            f.m_nWidth = f.m_nLength = v;
        else if (shape != 1 && shape != 4)
            f.m_nWidth = v;
    } else if (k == Key::kGeol3) {
        if (shape != 1 && shape != 4 && shape != 5)
            f.m_nLength = v;
    } else if (k == Key::kOptl1) {
        if (area == 1 || area == 4)
            f.m_nAreaLength = f.m_nAreaWidth = f.m_nAreaHeightC0 = v;
        else
            f.m_nAreaHeightC0 = v;
    } else if (k == Key::kOptl2) {
        if (area == 5)
            f.m_nAreaWidth = f.m_nAreaLength = v;
        else if (area != 1 && area != 4)
            f.m_nAreaWidth = v;
    } else if (k == Key::kOptl3) {
        if (area != 1 && area != 4 && area != 5)
            f.m_nAreaLength = v;
    }
}

// A length as the file gave it, for the writer to give back while the
// photometry holds the millimetres read from it.
void KeepLength(CFotometria& f, Key k, double metres)
{
    static const CReadFigures::FileFigure kKept[] = {CReadFigures::kGeo1, CReadFigures::kGeo2,
                                                     CReadFigures::kGeo3, CReadFigures::kOpt1,
                                                     CReadFigures::kOpt2, CReadFigures::kOpt3};
    const int i = static_cast<int>(k) - static_cast<int>(Key::kGeol1);
    if (i >= 0 && i < 6)
        KeepFileFigure(f, kKept[i], metres);
}

// `key` as the file spells it, for the messages.
void SetNumberKey(CFotometria& f, CReadState& state, Key k, const std::string& key,
                  const std::string& value)
{
    switch (k) {
    case Key::kLaflux:
        FirstLamp(f).m_dLampFlux = ValueNotBelowZero(key, value, "lm");
        break;
    case Key::kNlps: {
        // The number of lamps of the luminaire: PHILLUM knows no absolute
        // photometry, which a negative count marks in the other formats.
        const int lamps = ValueInteger(key, value);
        if (lamps < 0 || lamps > kMaxLamps)
            DamagedKey(key, value,
                       ResMessage(res::IDS_PHL_LAMPS_RANGE, std::to_string(kMaxLamps)));
        FirstLamp(f).m_nCount = lamps;
        break;
    }
    case Key::kInpw:
        FirstLamp(f).m_dInputWatts = ValueNumber(key, value);
        break;
    case Key::kGeotype:
        f.m_nShape = ShapeTypeFromPhillumCode(ValueInteger(key, value));
        break;
    case Key::kOpttype:
        f.m_nAreaShape = ShapeTypeFromPhillumCode(ValueInteger(key, value));
        break;
    case Key::kSurf76:
        f.m_dArea76 = ValueNumber(key, value);
        state.area76 = true;
        break;
    case Key::kCorr: {
        double corr = ValueNumber(key, value);
        // A zero factor would wipe out every intensity that follows.
        if (corr == 0)
            DamagedKey(key, value, ResMessage(res::IDS_PHL_ZERO_CORR));
        f.m_dMultiplier = corr;
        break;
    }
    case Key::kSymcon:
        if (!ScanInt(value, f.m_nSymmetry))
            DamagedKey(key, value, ResMessage(res::IDS_PHL_NOT_WHOLE));
        break;
    case Key::kNcon:
        state.ncon = ValueCount(key, value);
        break;
    case Key::kNpla:
        state.npla = ValueCount(key, value);
        break;
    default:
        SetLengthKey(f, k, ValueMillimetres(key, value));
        KeepLength(f, k, ValueNumber(key, value));
        break;
    }
}

// CONA, PLANA and ITABLE: numbers that start after the key and may run on
// over the following lines.
void ReadListKey(CFotometria& f, CPhillumText& text, CReadState& state, Key k,
                 const std::string& key, const std::string& value)
{
    if (k == Key::kCona) {
        if (state.ncon < 1)
            Damaged(ResMessage(res::IDS_PHL_CONA_EARLY));
        f.m_vGamma =
            ToArray<RowVector>(ReadAngleList(text, key, value, state.ncon, kMaxGammaAngle));
        return;
    }
    if (k == Key::kPlana) {
        if (state.npla < 1)
            Damaged(ResMessage(res::IDS_PHL_PLANA_EARLY));
        f.m_vC = ToArray<ColumnVector>(ReadAngleList(text, key, value, state.npla, kMaxPlaneAngle));
        return;
    }

    const int ncon = state.ncon;
    const int npla = state.npla;
    if (ncon < 1 || npla < 1)
        Damaged(ResMessage(res::IDS_PHL_ITABLE_EARLY));
    if (static_cast<double>(ncon) * npla > kMaxPhillumCells)
        Damaged(ResMessage(res::IDS_READ_TABLE_TOO_LARGE, std::to_string(npla),
                           std::to_string(ncon)));
    // The numbers go straight into the table, corrected by the CORR read so
    // far (CORR must come before the table to scale it). The file lists
    // them plane by plane; the table holds them cone by cone (cell (p, g)
    // at p + g x npla). Memory is claimed only for a table the rest of the
    // file can hold, so that a count the file does not back costs nothing:
    // the read then fails before the list ends.
    const std::size_t planes = static_cast<std::size_t>(npla);
    const std::size_t count = planes * static_cast<std::size_t>(ncon);
    std::unique_ptr<double[]> cells(count <= text.MostLeft(value) ? new double[count] : nullptr);
    const double multiplier = f.m_dMultiplier;
    // A value out of range once corrected is told once every value is read:
    // a missing one is the fault to name first.
    long long outOfRange = -1;
    std::size_t p = 0, g = 0;
    auto take = [&](long long i, double number) {
        const double v = number * multiplier;
        if (!std::isfinite(v) && outOfRange < 0)
            outOfRange = i;
        if (cells)
            cells[p + g * planes] = v;
        if (++g == static_cast<std::size_t>(ncon)) {
            g = 0;
            ++p;
        }
    };
    ReadNumbers(text, key, value, static_cast<long long>(count), ncon, take);
    if (!cells)   // cannot happen: the file held fewer numbers
        Damaged(ResMessage(res::IDS_MSG_ITEM, "ITABLE", ResMessage(res::IDS_PHL_VALUES_MISSING)));
    if (outOfRange >= 0)
        Damaged(ResMessage(res::IDS_MSG_ITEM, "ITABLE",
                           ResMessage(res::IDS_PHL_VALUE_BEYOND,
                                      std::to_string(outOfRange % ncon + 1),
                                      std::to_string(outOfRange / ncon + 1))));
    f.m_mI = Matrix(std::move(cells), npla, ncon);
    state.table = true;
}

// The luminous area seen at 76 degrees from the luminaire's outline, for a
// file that gives none (m2).
double Area76FromOutline(const CFotometria& f)
{
    const double L = f.m_nLength, W = f.m_nWidth, H = f.m_nHeight;
    const double c76 = std::cos(76.0 * kDegToRad), s76 = std::sin(76.0 * kDegToRad);
    if (f.m_nShape == 1 || f.m_nShape == 4)
        return kPi * L * L / 4 / 1000000;
    if (f.m_nShape == 5)
        return c76 * (kPi * L * L / 4 / 1000000) + s76 * (H * W / 1000000);
    return c76 * (L * W / 1000000) + s76 * ((L + W) * H / 1000000);
}

// The shape keys and lengths in metres, as many as the reader takes for the
// shape. Shapes PHILLUM has no code for are written as the box they are read
// back as; a luminous area of shape 1 is read from one length, so it gets one.
// While the shape and its millimetres are those of the file, a length is
// written as the file gave it (which may hold more than millimetres).
std::vector<std::string> GeometryLines(const CFotometria& f)
{
    const CReadFigures* read = FiguresRead(f);
    const bool outlineAsRead = read != nullptr && f.m_nShape == read->shape &&
                               f.m_nLength == read->length && f.m_nWidth == read->width &&
                               f.m_nHeight == read->height;
    const bool openingAsRead = read != nullptr && f.m_nAreaShape == read->areaShape &&
                               f.m_nAreaLength == read->areaLength &&
                               f.m_nAreaWidth == read->areaWidth &&
                               f.m_nAreaHeightC0 == read->areaHeightC0;
    std::vector<std::string> lines;
    auto metres = [&](const char* key, int mm, bool asRead, CReadFigures::FileFigure kept) {
        std::string text = FormatC("%.3f", mm / 1000.0);
        // The file's length, while it still reads as these millimetres.
        if (asRead && read->HasFile(kept) && std::fabs(read->file[kept]) < 2.0e6 &&
            static_cast<int>(read->file[kept] * 1000.0 + 0.5) == mm)
            text = FormatFixedExact(read->file[kept], 3);
        lines.push_back(std::string(key) + "=" + text);
    };
    auto geo = [&](const char* key, int mm, CReadFigures::FileFigure kept) {
        metres(key, mm, outlineAsRead, kept);
    };
    auto opt = [&](const char* key, int mm, CReadFigures::FileFigure kept) {
        metres(key, mm, openingAsRead, kept);
    };
    lines.push_back(FormatC("GEOTYPE=%d", PhillumCodeFromShapeType(f.m_nShape)));
    switch (f.m_nShape) {
    case 1:
        break;
    case 4:
        geo("GEOL1", f.m_nLength, CReadFigures::kGeo1);
        break;
    case 5:
        geo("GEOL1", f.m_nHeight, CReadFigures::kGeo1);
        geo("GEOL2", f.m_nWidth, CReadFigures::kGeo2);
        break;
    default:
        geo("GEOL1", f.m_nHeight, CReadFigures::kGeo1);
        geo("GEOL2", f.m_nWidth, CReadFigures::kGeo2);
        geo("GEOL3", f.m_nLength, CReadFigures::kGeo3);
        break;
    }
    lines.push_back(FormatC("OPTTYPE=%d", PhillumCodeFromShapeType(f.m_nAreaShape)));
    switch (f.m_nAreaShape) {
    case 1:
    case 4:
        opt("OPTL1", f.m_nAreaLength, CReadFigures::kOpt1);
        break;
    case 5:
        opt("OPTL1", f.m_nAreaHeightC0, CReadFigures::kOpt1);
        opt("OPTL2", f.m_nAreaWidth, CReadFigures::kOpt2);
        break;
    default:
        opt("OPTL1", f.m_nAreaHeightC0, CReadFigures::kOpt1);
        opt("OPTL2", f.m_nAreaWidth, CReadFigures::kOpt2);
        opt("OPTL3", f.m_nAreaLength, CReadFigures::kOpt3);
        break;
    }
    return lines;
}

// A flux-code figure + 0.5, truncated; a table too large to integrate
// gives no figure rather than an undefined conversion.
int CodeFigure(double value)
{
    double v = value + 0.5;
    return std::isfinite(v) && std::fabs(v) < 2.0e9 ? static_cast<int>(v) : 0;
}

// The CIE flux code N1 to N4 and the luminaire flux / 10, from the zonal flux.
std::string CieCodeLine(CFotometria& f)
{
    const ColumnVector z = f.GetZonalFlux();   // sets m_dFlux
    const std::array<double, 4> N = CieFluxCode(z, f.m_dFlux);
    return FormatC("CIECODE=%d %d %d %d %d", CodeFigure(N[0]), CodeFigure(N[1]),
                   CodeFigure(N[2]), CodeFigure(N[3]), CodeFigure(f.m_dFlux / 10));
}

// The symmetry of the plane range: 3 a single plane at 0, 5 a quadrant,
// 1 a half, 2 the half 90 to 270 (type B: -90 to 90), 4 anything else
// (planes that name their directions alone among them).
int SymmetryPlaneCode(const CFotometria& f)
{
    const int planes = f.m_vC.Size();
    if (planes == 0)
        return 4;
    const double first = f.m_vC[0];
    const double last = f.m_vC[planes - 1];
    if (planes == 1 && first == 0)
        return 3;
    if (PlanesNameTheirDirections(f))
        return 4;
    if (first >= 0 && last <= 90)
        return 5;
    if (first >= 0 && last <= 180)
        return 1;
    if ((!f.m_bTypeB && first >= 90 && last <= 270) || (f.m_bTypeB && first >= -90 && last <= 90))
        return 2;
    return 4;
}

// The key of a header line is the text before its first '=', as it stands.
bool LineHasKey(const std::string& line, const std::string& key)
{
    std::string lineKey, value;
    return SplitKeyValue(line, lineKey, value) && EqualsNoCase(lineKey, key);
}

// Free texts (TXTS, TXTF) are kept in double quotes; a value that already
// has them keeps its own, so that editing a text twice adds none.
std::string KeyLine(const std::string& key, const std::string& value)
{
    std::string v = Trim(value);
    bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    const std::string k = Trim(key);
    if (StartsWithNoCase(k, "TXT") && !quoted)
        v = "\"" + v + "\"";
    return k + "=" + v;
}

// The trimmed first `count` characters of a text, on one line.
std::string Field(const std::string& text, std::size_t count)
{
    return Trim(SingleLine(text, count));
}

} // namespace

int ShapeTypeFromPhillumCode(int code)
{
    switch (code) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 5;
    case 3: return 2;
    default: return 0;
    }
}

int PhillumCodeFromShapeType(int shape)
{
    switch (shape) {
    case 1: return 0;
    case 4: return 1;
    case 5: return 2;
    default: return 3;
    }
}

bool CFotometria::ReadPhillum(CTextReader& file)
{
    m_dArea76 = -1; // not given yet
    CReadState state;
    CPhillumText text(file);
    try {
        std::string line;
        while (text.ReadLine(line)) {
            std::string key, value;
            if (!SplitKeyValue(line, key, value))
                continue;
            const Key k = KeyOf(ToUpperAscii(key));
            if (k == Key::kTxtf) {
                ReadFreeText(text, line, value);
                m_saHeader.push_back(line);
            } else if (k == Key::kCona || k == Key::kPlana || k == Key::kItable) {
                ReadListKey(*this, text, state, k, key, value);
            } else if (IsNumberKey(k)) {
                // A number key without a value gives nothing: its field keeps
                // what it had.
                if (!value.empty())
                    SetNumberKey(*this, state, k, key, value);
            } else if (IsTextKey(k)) {
                SetTextKey(*this, k, value);
            } else {
                m_saHeader.push_back(line);
            }
        }
    } catch (CFileFormatException& e) {
        // A fault of the file is where reading stopped, as for a fault found
        // by the reader's own reads.
        if (e.Line() == 0)
            e.SetLine(text.LastReadLine());
        throw;
    }
    file.Close();

    if (!state.table)
        Damaged(ResMessage(res::IDS_PHL_NO_ITABLE));
    if (m_vGamma.Size() != m_mI.Cols())
        Damaged(ResMessage(res::IDS_PHL_CONA_COUNT, std::to_string(m_vGamma.Size()),
                           std::to_string(m_mI.Cols())));
    if (m_vC.Size() != m_mI.Rows())
        Damaged(ResMessage(res::IDS_PHL_PLANA_COUNT, std::to_string(m_vC.Size()),
                           std::to_string(m_mI.Rows())));
    if (!state.area76)
        m_dArea76 = Area76FromOutline(*this);

    m_nFormat = FORMAT_PHILLUM;
    m_bLoadOK = true;
    ExtractHeaderFields();
    m_bFluxBalanced.SetFromTable(*this);
    return true;
}

// The table value to write for intensity I, with the correction factor as
// written: two decimals as the format writes them; for an intensity of the
// file, the fewest more with which the reader's correction gives I back.
std::string TableValue(double I, double corr, bool asRead, double plane, double cone)
{
    if (!std::isfinite(I / corr))
        throw CFileFormatException(ResMessage(res::IDS_PHL_INTENSITY_NOT_FINITE, FormatC("%g", I),
                                              FormatC("%g", plane), FormatC("%g", cone),
                                              FormatC("%g", corr)),
                                   CFileFormatException::kNoLine);
    return FixedToWrite(I / corr, 2, asRead, [I, corr](double v) { return v * corr == I; },
                        res::IDS_NAME_AN_INTENSITY, 11);
}

// The correction factor as written. It divides every intensity written and
// the reader multiplies by it again, so a computed one keeps the significant
// digits of its figure: rounded to two decimals, a factor of 0.0012 would be 0.
std::string CorrectionText(double corr, bool asRead)
{
    return FixedToWrite(asRead ? corr : SignificantFigure(corr), 2, true, res::IDS_NAME_THE_CORR);
}

// The lamp flux in LAFLUX's two decimals, or with as many more as a small
// flux needs: the candela it stands for are the table times it.
std::string LampFluxText(double flux, bool asRead)
{
    if (asRead)
        return FixedToWrite(flux, 2, true, res::IDS_NAME_THE_LAMP_FLUX);
    const double figure = SignificantFigure(flux);
    return FixedToWrite(figure, 2, true,
                        [figure](double v) { return std::fabs(v - figure) <= 5e-6 * std::fabs(figure); },
                        res::IDS_NAME_THE_LAMP_FLUX);
}

// The ITABLE values written with one correction factor, plane by plane.
struct PhillumTable
{
    std::string corrText;
    std::vector<std::string> cells;
};

// The table written with the correction factor `held` (its text while
// `corrAsRead` the file's); false when a value would not come back: one of
// the file to the digits it was read with, one a command computed within
// what two decimals of a well-chosen factor hold (IntensityAllowance).
// `keepDigits` keeps the digits of the file's values under another factor.
bool TableWith(const CFotometria& f, const CReadTable& asRead, double held, bool corrAsRead,
               bool keepDigits, PhillumTable& out)
{
    out.corrText = CorrectionText(held, corrAsRead);
    double corr = held;
    ScanDouble(out.corrText, corr);
    const int planes = f.m_vC.Size(), cones = f.m_vGamma.Size();
    const double allowed = IntensityAllowance(FORMAT_PHILLUM, TablePeak(f.m_mI));
    out.cells.clear();
    out.cells.reserve(static_cast<std::size_t>(planes) * static_cast<std::size_t>(cones));
    bool holds = true;
    for (int i = 0; i < planes; ++i)
        for (int j = 0; j < cones; ++j) {
            const double I = f.m_mI.Get(i, j);
            if (!std::isfinite(I / corr)) {
                out.cells.emplace_back();   // past what a double holds: another factor is tried
                holds = false;
                continue;
            }
            const bool cellAsRead = (corrAsRead || keepDigits) && asRead.CellAsRead(i, j, I);
            out.cells.push_back(TableValue(I, corr, cellAsRead, f.m_vC[i], f.m_vGamma[j]));
            double v = 0.0;
            const double back = ScanDouble(out.cells.back(), v) ? v * corr : 0.0;
            holds = holds && (cellAsRead ? std::fabs(back - I) <= 1e-12 * std::fabs(I)
                                         : std::fabs(back - I) <= allowed);
        }
    return holds;
}

// The correction factor to write and the table with it. The photometry's
// own factor, while the table's values divided by it come back: a factor
// carried over from another format (a EULUMDAT conversion factor of 1e8),
// or one a file gave after its table (which it does not scale), may take
// them below two decimals or past what a double holds. Then 1, with which
// every value is written as it stands; for a table too dim for two decimals
// of it, the power of ten that gives its peak six significant digits.
PhillumTable ChooseCorrection(const CFotometria& f, double held, bool corrAsRead)
{
    const CReadTable asRead(f);
    PhillumTable table;
    if (TableWith(f, asRead, held, corrAsRead, false, table))
        return table;
    if (held != 1.0 && TableWith(f, asRead, 1.0, false, true, table))
        return table;
    const double peak = TablePeak(f.m_mI);
    const double power = std::pow(10.0, std::floor(std::log10(peak / 1e4)) + 1.0);
    PhillumTable dim;
    if (peak > 0.0 && std::isfinite(power) && power > 0.0 &&
        TableWith(f, asRead, power, false, true, dim))
        return dim;
    // None holds: the save's read-back check says what does not come back
    // (a table with 1 has a text for every value).
    return table;
}

bool CFotometria::WritePhillum(CTextWriter& file)
{
    if (m_aLamps.empty() || m_aLamps[0] == nullptr)
        return false;
    const int planes = m_vC.Size();
    const int cones = m_vGamma.Size();
    if (m_mI.Rows() != planes || m_mI.Cols() != cones)
        return false;
    const CLampara& lamp = *m_aLamps[0];

    auto line = [&file](const std::string& text) {
        file.Write(text);
        file.Write("\n");
    };
    auto header = [&](const char* key) { WritePhillumHeaderKey(key, file); };

    line("FORMAT=PHILLUM");
    line("VERSION=2.00");

    header("STATUS");
    line("MCOD=" + Field(m_strReference, 10));
    header("MCODSEQ");
    header("DATE");
    header("ORIG");
    line("BRAND=" + Field(m_strManufacturer, 12));
    header("FAMILY");
    line("FAMCOD=" + Field(m_strLuminaire, 16));
    header("APPL");
    header("TXTS");
    header("TXTF");
    if (!WritePhillumHeaderKey("HOUSING", file))
        line("HOUSING=" + Field(m_strLuminaire, 35));
    header("OPTICS");
    header("BLID");

    // A figure the file gave keeps its digits; one a command computed gets
    // the decimals of its key.
    const CReadFigures* read = FiguresRead(*this);
    const CReadFigures::Lamp* readLamp = read && !read->lamps.empty() ? &read->lamps[0] : nullptr;
    const bool fluxAsRead = !read || (readLamp && lamp.m_dLampFlux == readLamp->flux);
    const bool wattsAsRead = !read || (readLamp && lamp.m_dInputWatts == readLamp->inputWatts);

    line("LAMP=" + Field(lamp.m_strType, 16));
    line("LAFLUX=" + LampFluxText(lamp.m_dLampFlux, fluxAsRead));
    line(FormatC("NLPS=%d", std::abs(lamp.m_nCount)));
    line("LAMPCOL=" + SingleLine(lamp.m_strColour, lamp.m_strColour.size()));
    header("LLGE");
    line("INPW=" + FixedToWrite(lamp.m_dInputWatts, 2, wattsAsRead, res::IDS_NAME_THE_INPUT_WATTS));
    header("INVO");

    for (const std::string& text : GeometryLines(*this))
        line(text);
    line(CieCodeLine(*this));
    header("SHL");
    header("SHC");
    header("VBA");
    header("KFACTOR");
    header("UTECLASS");
    header("COLORFAC");
    line("SURF76=" + FixedToWrite(m_dArea76, 3, AsRead(read, m_dArea76, &CReadFigures::area76),
                                  res::IDS_NAME_THE_LUMINOUS_AREA));
    header("SURF85");
    const double held = m_dMultiplier != 0 ? m_dMultiplier : 1.0;
    const bool corrAsRead = AsRead(read, held, &CReadFigures::multiplier);
    // The intensities are divided by the factor the reader will find and
    // multiply them by again.
    const PhillumTable values = ChooseCorrection(*this, held, corrAsRead);
    line("CORR=" + values.corrText);
    line(FormatC("PTYP=%c", m_bTypeB ? 'B' : 'C'));
    header("BANGLE");
    header("TLME");
    header("LUBA");
    line(FormatC("SYMCON=%d", m_nSymmetry));

    line(FormatC("SYMPLANE=%d", SymmetryPlaneCode(*this)));
    line(FormatC("NCON=%d", cones));
    line(FormatC("NPLA=%d", planes));

    const CReadTable asRead(*this);
    CNumberLines cona(file, kPhillumLineChars, "CONA=");
    for (int j = 0; j < cones; ++j)
        cona.AddText(FixedToWrite(m_vGamma[j], 2, asRead.AngleAsRead(j),
                                  res::IDS_NAME_A_CONE_ANGLE, 7) + ' ');
    cona.End();
    CNumberLines plana(file, kPhillumLineChars, "PLANA=");
    for (int i = 0; i < planes; ++i)
        plana.AddText(FixedToWrite(m_vC[i], 2, asRead.PlaneAsRead(i),
                                   res::IDS_NAME_A_PLANE_ANGLE, 7) + ' ');
    plana.End();
    CNumberLines table(file, kPhillumLineChars, "ITABLE=");
    auto cell = values.cells.begin();
    for (int i = 0; i < planes; ++i) {
        for (int j = 0; j < cones; ++j)
            table.AddText(*cell++ + ' ');
        table.End();
    }
    return true;
}

bool CFotometria::WritePhillumHeaderKey(const std::string& key, CTextWriter& file) const
{
    for (const std::string& line : m_saHeader)
        if (LineHasKey(line, key)) {
            file.Write(line);
            // A free text that ran to the end of its file lacks its closing
            // quote: without one, the reader would take every key after it
            // for more of the text.
            std::string k, value;
            if (EqualsNoCase(key, "TXTF") && SplitKeyValue(line, k, value) && !value.empty() &&
                value.front() == '"' && !(value.size() >= 2 && EndsWithQuote(value)))
                file.Write("\"");
            file.Write("\n");
            return true;
        }
    return false;
}

std::string CFotometria::GetPhillumKey(const std::string& key, bool& found) const
{
    for (const std::string& line : m_saHeader) {
        std::string lineKey, value;
        if (SplitKeyValue(line, lineKey, value) && EqualsNoCase(lineKey, key)) {
            found = true;
            return value;
        }
    }
    found = false;
    return {};
}

void CFotometria::AddPhillumKey(const std::string& key, const std::string& value)
{
    if (Trim(value).empty())
        return;
    m_saHeader.push_back(KeyLine(key, value));
}

void CFotometria::SetPhillumKey(bool changed, const std::string& key, const std::string& value)
{
    if (!changed)
        return;
    for (std::string& line : m_saHeader)
        if (LineHasKey(line, key)) {
            line = KeyLine(key, value);
            return;
        }
    m_saHeader.push_back(KeyLine(key, value));
}
