// IES LM-63 files of all four flavours: the reader, the writer, the header
// keyword helpers used by the header editors, the luminous-opening shape
// rules and the issue-date text.
//
// The reader refuses a damaged file instead of filling the photometry with
// zeros: every number it needs must be there, and every count is checked
// before anything is sized by it. The writer puts down what a later read
// turns back into the same photometry: candela values are scaled with the
// factors exactly as they appear in the file, the file's own first line and
// its absolute-photometry marker are kept.

#include "model/FormatIes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

const char* const kIesVersionLines[4] = {"IESNA", "IESNA91", "IESNA:LM-63-1995",
                                         "IESNA:LM-63-2002"};
const char* const kIes2019VersionLine = "IES:LM-63-2019";

bool IesAppliesBallastLampFactor(int format)
{
    return format == FORMAT_IES || format == FORMAT_IES91 || format == FORMAT_IES95;
}

namespace
{

// Characters per read of a text line. Longer lines are joined from their
// pieces: header lines are written back as they were read.
constexpr std::size_t kLinePiece = 255;
constexpr std::size_t kWrapAfter = 125;    // characters of a number line before it breaks
constexpr double kFeet = 0.3048;           // metres per foot
constexpr double kLumensAbsolute = -1.0;   // lumens per lamp of absolute photometry
// Real headers hold tens of lines, a few hundred at most. A file with many
// more before its TILT line is no IES file, and holding each of its lines
// would cost many times the file's size.
constexpr std::size_t kMaxHeaderLines = 10000;

// A damaged file: the reason names the item that could not be read; the
// loader adds the line where reading stopped.
[[noreturn]] void Fail(const std::string& what)
{
    throw CFileFormatException(what);
}

[[noreturn]] void FailAt(int line, const std::string& what)
{
    throw CFileFormatException(what, line);
}

// "tilt angle 3 of 10: missing or not a number": the i-th (from 0) of n.
std::string Missing(ResText<0> what, int i, int n)
{
    return ResMessage(res::IDS_MSG_ITEM,
                      ResMessage(res::IDS_MSG_NTH_OF, ResMessage(what), std::to_string(i + 1),
                                 std::to_string(n)),
                      ResMessage(res::IDS_READ_MISSING));
}

// A field and the value the file gives it: "units type 7".
std::string Named(ResText<0> what, double value)
{
    return ResMessage(what) + " " + FormatC("%g", value);
}

bool BeginsWithTilt(const std::string& line)
{
    return line.compare(0, 4, "TILT") == 0;
}

int FormatOfFirstLine(const std::string& line)
{
    for (int id = FORMAT_IES91; id <= FORMAT_IES2002; ++id)
        if (EqualsNoCase(line, kIesVersionLines[id - FORMAT_IES]))
            return id;
    // LM-63-2019 keeps the layout and rules of 2002; the file keeps its own
    // first line, which tells the two apart.
    if (EqualsNoCase(line, kIes2019VersionLine))
        return FORMAT_IES2002;
    return FORMAT_IES;
}

// Everything an IES file says, as it says it.
struct IesRecord
{
    std::vector<std::string> header;   // lines before TILT
    int format = FORMAT_IES;
    int tilt = 0;                      // 0 NONE, 1 INCLUDE, 2 a file name
    std::string tiltFile;
    int lampToLuminaire = 0;
    std::vector<double> tiltAngles;
    std::vector<double> tiltFactors;
    int lamps = 0;
    double lumensPerLamp = 0.0;
    double multiplier = 1.0;
    int nVertical = 0;
    int nHorizontal = 0;
    int photometricType = 0;
    int units = 0;
    double width = 0.0;
    double length = 0.0;
    double height = 0.0;
    double ballastFactor = 1.0;
    double ballastLampFactor = 1.0;
    double inputWatts = 0.0;
    std::vector<double> vertical;
    std::vector<double> horizontal;
    std::vector<int> verticalLines;    // the line of each angle
    std::vector<int> horizontalLines;
    // nHorizontal x nVertical values, column-major as the table holds them
    // (cell (h, v) at h + v x nHorizontal).
    std::unique_ptr<double[]> candela;
    int lampLine = 0;                  // lines of the lamp and ballast data
    int ballastLine = 0;
};

// What every source of the numbers after the TILT data adds to its TryNext:
// the number named in the message of a damaged file.
template <class Source>
class CNamedNumbers
{
public:
    double Next(ResText<0> what)
    {
        double value = 0;
        if (!Self().TryNext(value))
            Fail(ResMessage(res::IDS_MSG_ITEM, ResMessage(what),
                            ResMessage(res::IDS_READ_MISSING)));
        return value;
    }

    // The i-th (from 0) of n numbers of a list; the message is built only
    // when the number is missing, lists can be long.
    double Next(ResText<0> what, int i, int n)
    {
        double value = 0;
        if (!Self().TryNext(value))
            Fail(Missing(what, i, n));
        return value;
    }

    // Up to `count` numbers into out[0], out[stride], ...; how many were
    // read. None here: a failed read of the reader may have consumed what
    // it failed on, so every number goes through TryNext, where a failure
    // is told at once.
    std::size_t TryNextRun(double*, std::size_t, std::size_t) { return 0; }

private:
    Source& Self() { return static_cast<Source&>(*this); }
};

// The blank- or comma-separated numbers that follow the TILT data, read line
// by line through the reader: every file, whatever its bytes.
class CIesNumbers : public CNamedNumbers<CIesNumbers>
{
public:
    explicit CIesNumbers(CTextReader& file) : m_file(file) {}

    // False when the next item is missing or not a number.
    bool TryNext(double& value)
    {
        bool ok = false;
        value = ReadNextIesNumber(m_file, m_pending, &ok);
        return ok;
    }

    // No more numbers than this can follow: each takes at least a byte of
    // what is left of the file and of the line at hand, and all but the last
    // a separator.
    std::size_t MostLeft() const
    {
        std::size_t pending = m_pending.IsEmpty() ? 0 : m_pending.text.size() - m_pending.pos;
        return (m_file.Remaining() + pending + 1) / 2;
    }

    // True when the next number begins a new line.
    bool AtLineStart() const { return m_pending.IsEmpty(); }
    // How many items the line of the last number holds.
    int ItemsOnLine() const { return CountItems(m_pending.text); }
    // The line of the last number read.
    int Line() const { return m_file.LastReadLine(); }

    static int CountItems(std::string_view line)
    {
        int items = 0;
        bool inItem = false;
        for (char c : line) {
            const bool blank = IsDataSeparator(c);
            if (!blank && !inItem)
                ++items;
            inItem = !blank;
        }
        return items;
    }

private:
    CTextReader& m_file;
    CPendingText m_pending;
};

// The same numbers read in one pass over the file's bytes, for data as
// nearly every file writes them: numbers that blanks, tabs, commas and line
// ends alone separate, on lines short enough to come from the reader whole.
// It reads them as CIesNumbers does. Anything else (an item that is not all
// number, another separator, a long line, the end of the file) it refuses,
// and the reader starts over with CIesNumbers, whose messages and lines are
// those of the file as it stands.
class CIesPlainNumbers : public CNamedNumbers<CIesPlainNumbers>
{
public:
    // The reader's position is left after the line it stands at: GiveBack
    // returns it there. False when no line is left.
    bool Open(CTextReader& file)
    {
        std::string_view first;
        bool ended = false;
        if (!file.ReadLineView(first, ended, std::string_view::npos))
            return false;
        m_nTaken = first.size() + (ended ? 1 : 0);
        m_nLine = file.LastReadLine();
        m_p = m_lineStart = first.data();
        m_end = first.data() + m_nTaken + file.Remaining();
        return true;
    }

    void GiveBack(CTextReader& file) const { file.UnreadBytes(m_nTaken); }

    bool TryNext(double& value)
    {
        const char* p = m_p;
        const char* lineStart = m_lineStart;
        int line = m_nLine;
        const bool ok = Scan(p, m_end, lineStart, line, value);
        m_lineStart = lineStart;
        m_nLine = line;
        m_p = p;
        return ok;
    }

    // TryNextRun with the reading position held where the compiler keeps
    // it closest: the candela table is nearly all of a file. A number that
    // cannot be read is left where it is (with the line ends before it
    // passed), so TryNext then fails on it alike.
    std::size_t TryNextRun(double* out, std::size_t count, std::size_t stride)
    {
        const char* p = m_p;
        const char* lineStart = m_lineStart;
        int line = m_nLine;
        std::size_t n = 0;
        for (double value = 0; n < count && Scan(p, m_end, lineStart, line, value); ++n)
            out[n * stride] = value;
        m_lineStart = lineStart;
        m_nLine = line;
        m_p = p;
        return n;
    }

    std::size_t MostLeft() const { return (static_cast<std::size_t>(m_end - m_p) + 1) / 2; }

    // After a number: whether the next begins a new line.
    bool AtLineStart() const
    {
        const char* p = m_p;
        while (p != m_end && IsPlainSeparator(*p))
            ++p;
        return p == m_end || *p == '\n';
    }

    int ItemsOnLine() const
    {
        const char* end = m_p;
        while (end != m_end && *end != '\n')
            ++end;
        const std::size_t size = static_cast<std::size_t>(end - m_lineStart);
        return CIesNumbers::CountItems(std::string_view(m_lineStart, size));
    }

    int Line() const { return m_nLine; }

private:
    // Lines up to this many bytes come from the reader's line reads whole
    // (they take 5000 characters at a time).
    static constexpr std::size_t kWholeLine = 4999;

    static bool IsPlainSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

    // The next number from p on, line and lineStart following the line
    // ends passed. False for anything the reader might read otherwise.
    // Inline where it is called: as a call, the position and the line went
    // through memory at every number of the table.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    static bool Scan(const char*& p, const char* end, const char*& lineStart, int& line,
                     double& value)
    {
        for (;; ++p) {
            p = SkipSpaces(p, end);
            if (p == end)
                return false;
            if (*p == '\n') {
                ++line;
                lineStart = p + 1;
            } else if (!IsPlainSeparator(*p)) {
                break;
            }
        }
        // The number must be the whole item: it begins where the item
        // begins (no other blank before it) and ends at a separator.
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'))
            return false;
        // Files exported with ten-digit fractions are common in this format.
        const char* q = p;
        if (!ParseDecimal<true>(q, end, value))
            return false;
        if (q != end && !IsPlainSeparator(*q) && *q != '\n')
            return false;
        // A line the reader hands over in pieces reads otherwise.
        if (static_cast<std::size_t>(q - lineStart) >= kWholeLine)
            return false;
        p = q;
        return true;
    }

    std::size_t m_nTaken = 0;     // bytes of the line Open took from the reader
    int m_nLine = 0;              // the line of m_lineStart
    const char* m_p = nullptr;    // after the last number read
    const char* m_end = nullptr;
    const char* m_lineStart = nullptr;
};

// A count within [least, most]; the file's value is truncated as C does.
int Count(double value, int least, int most, ResText<0> what)
{
    if (!(value >= least && value < most + 1.0))
        Fail(ResMessage(res::IDS_MSG_ITEM, Named(what, value),
                        ResMessage(res::IDS_READ_RANGE, std::to_string(least),
                                   std::to_string(most))));
    return static_cast<int>(value);
}

// An integer field that is no count (photometric type, units type).
int WholeNumber(double value, ResText<0> what)
{
    if (!(std::fabs(value) < 2147483647.0))
        Fail(ResMessage(res::IDS_MSG_ITEM, Named(what, value),
                        ResMessage(res::IDS_READ_NOT_VALID)));
    return static_cast<int>(value);
}

double MetresPerUnit(int units)
{
    return units == 2 ? 1.0 : kFeet;
}

// A dimension in the file's unit (`metresPerUnit`), refused when it is more
// than a luminaire measures.
double Dimension(double value, double metresPerUnit, ResText<0> what)
{
    const double mm = std::trunc(std::fabs(value) * metresPerUnit * 1000.0 + 0.5);
    if (!IsLuminaireDimension(mm))
        Fail(ResMessage(res::IDS_MSG_ITEM, Named(what, value),
                        ResMessage(res::IDS_READ_DIMENSION_TOO_LARGE, FormatC("%.15g", mm),
                                   std::to_string(kMaxLuminaireDimension))));
    return value;
}

// The photometric type (1 type C, 2 type B, 3 type A) and the units type (1
// feet, 2 metres): any other value would be read as one of them, and the
// table or the dimensions taken in the wrong system.
int Indicator(double value, int most, ResText<0> what, ResText<0> meaning)
{
    const int indicator = WholeNumber(value, what);
    if (indicator < 1 || indicator > most)
        Fail(ResMessage(res::IDS_MSG_ITEM, Named(what, value), ResMessage(meaning)));
    return indicator;
}

void ReadHeader(CTextReader& file, IesRecord& r, std::string& tiltLine)
{
    std::string line;
    if (!ReadWholeLine(file, line, kLinePiece))
        Fail(ResMessage(res::IDS_IES_EMPTY));
    r.format = FormatOfFirstLine(line);
    while (!BeginsWithTilt(line)) {
        if (r.header.size() == kMaxHeaderLines)
            Fail(ResMessage(res::IDS_IES_NO_TILT_LINE, std::to_string(kMaxHeaderLines)));
        r.header.push_back(line);
        if (!ReadWholeLine(file, line, kLinePiece))
            Fail(ResMessage(res::IDS_IES_ENDS_BEFORE_TILT));
    }
    tiltLine = line;
}

void ReadTilt(CTextReader& file, const std::string& tiltLine, IesRecord& r)
{
    std::string value = tiltLine.size() > 5 ? tiltLine.substr(5) : std::string();
    // The writer puts the kind or the file name back after "TILT=" as a
    // line of text: a control character in it (a NUL ends the text there)
    // would come back as another TILT line, so the file could never be
    // saved in its own format.
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            Fail(ResMessage(res::IDS_IES_TILT_CONTROL,
                            FormatC("%02X", static_cast<unsigned>(static_cast<unsigned char>(c)))));
    // Blanks after the keyword are no tilt file name.
    std::string keyword = Trim(value);
    if (EqualsNoCase(keyword, "NONE")) {
        r.tilt = 0;
        return;
    }
    if (!EqualsNoCase(keyword, "INCLUDE")) {
        r.tilt = 2;
        r.tiltFile = value;
        return;
    }

    r.tilt = 1;
    std::string line;
    if (!ReadWholeLine(file, line, kLinePiece) || !ScanInt(Trim(line), r.lampToLuminaire))
        Fail(ResMessage(res::IDS_IES_TILT_GEOMETRY));
    int count = 0;
    if (!ReadWholeLine(file, line, kLinePiece) || !ScanInt(Trim(line), count))
        Fail(ResMessage(res::IDS_IES_TILT_COUNT));
    Count(count, 0, kMaxIesTiltAngles, res::IDS_IES_TILT_ANGLE_COUNT);

    auto readList = [&](std::vector<double>& list, ResText<0> what) {
        list.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            double v = 0;
            if (!file.ReadDouble(v))
                Fail(Missing(what, i, count));
            list.push_back(v);
        }
    };
    readList(r.tiltAngles, res::IDS_NAME_TILT_ANGLE);
    readList(r.tiltFactors, res::IDS_NAME_TILT_FACTOR);
    // The lamp data begin on a line of their own. Without tilt values the
    // count line was the last one read, and nothing is left to drop.
    if (count > 0)
        ReadWholeLine(file, line, kLinePiece);
}

template <class Numbers>
void ReadList(Numbers& numbers, int n, ResText<0> what, std::vector<double>& list,
              std::vector<int>& lines)
{
    list.clear();
    lines.clear();
    list.reserve(static_cast<std::size_t>(n));
    lines.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        list.push_back(numbers.Next(what, i, n));
        lines.push_back(numbers.Line());
    }
}

// The numbers after the TILT data from `numbers`; every field they fill is
// set anew.
template <class Numbers>
void ReadNumbers(Numbers& numbers, IesRecord& r)
{
    r.lamps = Count(numbers.Next(res::IDS_NAME_NUMBER_OF_LAMPS), 0, kMaxIesLamps,
                    res::IDS_NAME_NUMBER_OF_LAMPS);
    r.lampLine = numbers.Line();
    r.lumensPerLamp = numbers.Next(res::IDS_IES_LUMENS_PER_LAMP);
    r.multiplier = numbers.Next(res::IDS_IES_MULTIPLIER);
    r.nVertical = Count(numbers.Next(res::IDS_IES_VERTICAL_COUNT), 1, kMaxIesAngles,
                        res::IDS_IES_VERTICAL_COUNT);
    r.nHorizontal = Count(numbers.Next(res::IDS_IES_HORIZONTAL_COUNT), 1, kMaxIesAngles,
                          res::IDS_IES_HORIZONTAL_COUNT);
    if (static_cast<double>(r.nVertical) * r.nHorizontal > kMaxIesCells)
        Fail(ResMessage(res::IDS_IES_TABLE_TOO_LARGE, std::to_string(r.nHorizontal),
                        std::to_string(r.nVertical)));
    r.photometricType = Indicator(numbers.Next(res::IDS_IES_PHOTOMETRIC_TYPE), 3,
                                  res::IDS_IES_PHOTOMETRIC_TYPE,
                                  res::IDS_IES_PHOTOMETRIC_TYPES);
    r.units = Indicator(numbers.Next(res::IDS_IES_UNITS_TYPE), 2, res::IDS_IES_UNITS_TYPE,
                        res::IDS_IES_UNITS_TYPES);
    const double unit = MetresPerUnit(r.units);
    r.width = Dimension(numbers.Next(res::IDS_IES_WIDTH), unit, res::IDS_IES_WIDTH);
    r.length = Dimension(numbers.Next(res::IDS_IES_LENGTH), unit, res::IDS_IES_LENGTH);
    r.height = Dimension(numbers.Next(res::IDS_IES_HEIGHT), unit, res::IDS_IES_HEIGHT);
    // The ballast line has three numbers of its own. When it is missing,
    // the vertical angles take its place and every later number shifts by
    // three: the file then ends three values short.
    const bool ballastOnItsOwnLine = numbers.AtLineStart();
    r.ballastFactor = numbers.Next(res::IDS_IES_BALLAST_FACTOR);
    r.ballastLine = numbers.Line();
    const int ballastItems = numbers.ItemsOnLine();
    r.ballastLampFactor = numbers.Next(res::IDS_IES_BALLAST_LAMP_FACTOR);
    r.inputWatts = numbers.Next(res::IDS_IES_INPUT_WATTS);

    ReadList(numbers, r.nVertical, res::IDS_NAME_V_ANGLE, r.vertical, r.verticalLines);
    ReadList(numbers, r.nHorizontal, res::IDS_NAME_H_ANGLE, r.horizontal, r.horizontalLines);

    const std::size_t rows = static_cast<std::size_t>(r.nHorizontal);
    const std::size_t cols = static_cast<std::size_t>(r.nVertical);
    const std::size_t cells = rows * cols;
    // Memory is claimed only for a table the rest of the file can hold, so
    // that a damaged count costs no more than the file itself.
    r.candela.reset(cells <= numbers.MostLeft() ? new double[cells] : nullptr);
    for (std::size_t h = 0; h < rows; ++h)
        for (std::size_t v = r.candela ? numbers.TryNextRun(&r.candela[h], cols, rows) : 0;
             v < cols; ++v) {
            double value = 0;
            if (!numbers.TryNext(value)) {
                const std::size_t missing = cells - (h * cols + v);
                if (missing == 3 && ballastOnItsOwnLine && ballastItems != 3)
                    FailAt(r.ballastLine, ResMessage(res::IDS_IES_BALLAST_LINE_MISSING,
                                                     std::to_string(ballastItems)));
                Fail(ResMessage(res::IDS_IES_CANDELA_MISSING, std::to_string(v + 1),
                                std::to_string(r.nVertical), std::to_string(h + 1),
                                std::to_string(r.nHorizontal)));
            }
            if (r.candela)
                r.candela[h + v * rows] = value;
        }
    if (!r.candela)   // cannot happen: the file held fewer numbers
        Fail(ResMessage(res::IDS_IES_NO_CANDELA));
}

void ReadData(CTextReader& file, IesRecord& r)
{
    // Nearly every file reads in one pass over its bytes. Any file that does
    // not is read again from the same place, number by number: whatever the
    // pass refused, or found wrong, is told as that read tells it.
    CIesPlainNumbers plain;
    if (plain.Open(file)) {
        try {
            ReadNumbers(plain, r);
            return;
        } catch (const CFileFormatException&) {
        } catch (const std::bad_alloc&) {
        }
        plain.GiveBack(file);
    }
    CIesNumbers numbers(file);
    ReadNumbers(numbers, r);
}

// Unwraps a list that wraps past 360 and checks it as every reader checks
// the angles of its table. A step down that unwrapping leaves is a fall of
// more than a turn, which no wrap past 360 explains: saved and read again,
// such a list would unwrap differently.
void UnwrapChecked(std::vector<double>& angles, const std::vector<int>& lines, double limit,
                   ResText<0> what)
{
    const std::vector<double> read = angles;
    UnwrapAngles(angles);
    CheckAngleList(read, angles,
                   {ResMessage(what), limit, [&lines](std::size_t i) { return lines[i]; }});
}

// What the file's candela values are multiplied by: the candela multiplier,
// the ballast factor and, in the forms where the field is one, the
// ballast-lamp photometric factor (in LM-63-2002 it is a reserved field, in
// LM-63-2019 the file generation type).
double CandelaFactor(double multiplier, double ballast, double ballastLamp, int format)
{
    double s = multiplier * ballast;
    if (IesAppliesBallastLampFactor(format))
        s *= ballastLamp;
    return s;
}

// Whole millimetres from a dimension in the file's unit.
int Millimetres(double value, double metresPerUnit)
{
    return static_cast<int>(value * metresPerUnit * 1000.0 + 0.5);
}

// values[i] := values[i] x s / k for each, two at a time where the processor
// allows: a table holds up to a million values, and the divider takes
// several cycles for each division it starts, of one value or of two. Each
// lane rounds as the same arithmetic on one value does.
void ScaleEach(double* values, std::size_t n, double s, double k)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128d factor = _mm_set1_pd(s);
    const __m128d divisor = _mm_set1_pd(k);
    for (; i + 2 <= n; i += 2)
        _mm_storeu_pd(values + i,
                      _mm_div_pd(_mm_mul_pd(_mm_loadu_pd(values + i), factor), divisor));
#endif
    for (; i < n; ++i)
        values[i] = values[i] * s / k;
}

double LargestMagnitude(const double* values, std::size_t n)
{
    double most = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        most = std::max(most, std::fabs(values[i]));
    return most;
}

// The candela values times s / k, refused at the first that is beyond
// range.
void ScaleChecked(IesRecord& r, double s, double k)
{
    const std::size_t rows = static_cast<std::size_t>(r.nHorizontal);
    const std::size_t cells = rows * static_cast<std::size_t>(r.nVertical);
    double* table = r.candela.get();
    for (std::size_t i = 0; i < cells; ++i) {
        const double candela = table[i];
        table[i] = candela * s / k;
        if (!std::isfinite(table[i]))
            FailAt(CFileFormatException::kNoLine,
                   ResMessage(res::IDS_IES_CANDELA_BEYOND, std::to_string(i / rows + 1),
                              std::to_string(r.nVertical), std::to_string(i % rows + 1),
                              std::to_string(r.nHorizontal), FormatC("%g", candela),
                              FormatC("%g", r.multiplier)));
    }
}

void Apply(IesRecord& r, CFotometria& f)
{
    f.m_saHeader = std::move(r.header);
    f.m_nFormat = r.format;

    f.m_nTilt = r.tilt;
    f.m_strTiltFile = r.tiltFile;
    if (r.tilt == 1) {
        f.m_nLampToLuminaire = r.lampToLuminaire;
        f.m_aTiltAngles = ToArray<ColumnVector>(r.tiltAngles);
        f.m_aTiltFactors = ToArray<ColumnVector>(r.tiltFactors);
    }

    f.m_dMultiplier = r.multiplier;
    f.m_nPhotometricType = r.photometricType;
    CLampara& lamp = *f.m_aLamps[0];
    lamp.m_nCount = r.lamps;
    lamp.m_dLampFlux = std::fabs(r.lamps * r.lumensPerLamp);
    if (!std::isfinite(lamp.m_dLampFlux))
        FailAt(r.lampLine, ResMessage(res::IDS_IES_LAMP_FLUX_BEYOND, std::to_string(r.lamps),
                                      FormatC("%g", r.lumensPerLamp)));
    // Candela values without lamp lumens to be counted per (lumens of 0, or
    // no lamps) are what they say, as those of lumens -1 are: absolute
    // photometry.
    f.m_bAbsolute = r.lumensPerLamp == kLumensAbsolute || lamp.m_dLampFlux == 0.0;
    KeepFileFigure(f, CReadFigures::kLumens, r.lumensPerLamp);

    // The file's own figures, for the writer to give back while the
    // photometry holds what they were read as.
    KeepFileFigure(f, CReadFigures::kWidth, r.width);
    KeepFileFigure(f, CReadFigures::kLength, r.length);
    KeepFileFigure(f, CReadFigures::kHeight, r.height);
    KeepFileFigure(f, CReadFigures::kUnits, r.units);
    double width = r.width, length = r.length, height = r.height;
    int shape = IesDimensionsToShape(width, length, height, r.format);
    f.m_nShape = shape;
    f.m_nAreaShape = shape;

    const double unit = MetresPerUnit(r.units);
    if (f.m_nLength <= 0)
        f.m_nLength = Millimetres(length, unit);
    if (f.m_nWidth <= 0)
        f.m_nWidth = Millimetres(width, unit);
    if (f.m_nHeight <= 0)
        f.m_nHeight = Millimetres(height, unit);
    if (f.m_nAreaLength <= 0)
        f.m_nAreaLength = Millimetres(length, unit);
    if (f.m_nAreaWidth <= 0)
        f.m_nAreaWidth = Millimetres(width, unit);
    if (f.m_nAreaHeightC0 <= 0)
        f.m_nAreaHeightC0 = Millimetres(height, unit);
    f.m_nUnits = 2;   // the dimensions are now held in millimetres

    // Square metres whatever unit the file used.
    const double a76 = 76.0 * kDegToRad;
    const double l = length * unit, w = width * unit, h = height * unit;
    f.m_dArea76 = std::cos(a76) * l * w + std::sin(a76) * (l + w) * h * 0.125;

    f.m_dBallastFactor = r.ballastFactor;
    f.m_dBallastLampFactor = r.ballastLampFactor;
    lamp.m_dInputWatts = r.inputWatts;
    if (!(lamp.m_dWatts > 0.0) && r.lamps != 0)
        lamp.m_dWatts = r.inputWatts / r.lamps;

    f.m_bTypeB = r.photometricType != 1;

    f.m_vGamma = ToArray<RowVector>(r.vertical);
    f.m_vC = ToArray<ColumnVector>(r.horizontal);

    double k = lamp.m_dLampFlux / 1000.0;
    if (f.m_bAbsolute || !(k > 0.0))
        k = 1.0;
    const double s = CandelaFactor(r.multiplier, r.ballastFactor, r.ballastLampFactor, r.format);
    if (!std::isfinite(s)) {
        const std::string multiplier = FormatC("%g", r.multiplier);
        const std::string ballast = FormatC("%g", r.ballastFactor);
        FailAt(r.ballastLine,
               IesAppliesBallastLampFactor(r.format)
                   ? ResMessage(res::IDS_IES_THREE_FACTORS_BEYOND, multiplier, ballast,
                                FormatC("%g", r.ballastLampFactor))
                   : ResMessage(res::IDS_IES_FACTORS_BEYOND, multiplier, ballast));
    }
    // The values are scaled where they lie and the storage handed over.
    const std::size_t rows = static_cast<std::size_t>(r.nHorizontal);
    const std::size_t cells = rows * static_cast<std::size_t>(r.nVertical);
    double* table = r.candela.get();
    if (s == 1.0 && k == 1.0) {
        // Each value stays as it is (an absolute photometry, or factors of 1).
    } else if (std::isfinite(LargestMagnitude(table, cells) * s / k)) {
        // Rounding keeps the order of magnitudes: no value comes out larger
        // than the largest one does, and none can overflow.
        ScaleEach(table, cells, s, k);
    } else {
        ScaleChecked(r, s, k);
    }
    f.m_mI = Matrix(std::move(r.candela), r.nHorizontal, r.nVertical);
    f.ResetZonalFlux();
}

// ------------------------------------------------------------------ writer

// Why the writer refuses a photometry; the reasons are kept together here.
std::string NoLampLumensText(double flux)
{
    return ResMessage(res::IDS_IES_NO_LAMP_LUMENS, FormatNumber(flux));
}

// A candela value past what a number holds: `cause` names the figure that
// takes it there, with its value.
std::string CandelaBeyondRangeText(const std::string& cause, double I, double C, double gamma)
{
    return ResMessage(res::IDS_IES_CANDELA_TAKEN_BEYOND, cause, FormatNumber(I), FormatNumber(C),
                      FormatNumber(gamma));
}

// The factors that divide the table's values into candela, as written.
std::string FactorsText(double multiplier, double ballast, double ballastLamp, int format)
{
    std::string text = ResMessage(res::IDS_IES_BY_MULTIPLIER, FormatNumber(multiplier));
    if (ballast != 1.0)
        text = ResMessage(res::IDS_IES_BY_BALLAST, text, FormatNumber(ballast));
    if (IesAppliesBallastLampFactor(format) && ballastLamp != 1.0)
        text = ResMessage(res::IDS_IES_BY_BALLAST_LAMP, text, FormatNumber(ballastLamp));
    return text;
}

std::string LampFluxText(const CFotometria& f)
{
    const double flux = f.m_aLamps.empty() || !f.m_aLamps[0] ? 0.0 : f.m_aLamps[0]->m_dLampFlux;
    return ResMessage(res::IDS_IES_BY_LAMP_FLUX, FormatNumber(flux));
}

// -0 would print as "-0".
double NoNegativeZero(double value)
{
    return value == 0.0 ? 0.0 : value;
}

// What the candela values are scaled with: the lamp lumens / 1000 (k) and
// the factors the reader multiplies them by (s), never 0 or beyond range:
// a file without lamp lumens or factors holds its candela as they are.
struct CandelaScale
{
    CandelaScale(double lampScale, double factors)
        : k(lampScale > 0.0 && std::isfinite(lampScale) ? lampScale : 1.0),
          s(factors != 0.0 && std::isfinite(factors) ? factors : 1.0)
    {
    }
    double k;
    double s;
};

// The candela values of the table, a row per horizontal angle. A value of
// the file is one that the reader turns back into I through the scale
// written; one a command computed has the significant digits of its figure
// of the photometry's own scale (the written scale differs from it by less
// than those digits show). `factors` names the factors written, for the
// message of a value beyond what a number holds.
void WriteCandela(CTextWriter& file, const CFotometria& f, const CandelaScale& written,
                  const CandelaScale& held, bool factorsAsRead, const std::string& factors)
{
    const CReadTable asRead(f);
    const double s = written.s, k = written.k;
    std::string text;
    for (int r = 0; r < f.m_vC.Size(); ++r) {
        CNumberLines block(file, kWrapAfter);
        for (int c = 0; c < f.m_vGamma.Size(); ++c) {
            const bool inTable = r < f.m_mI.Rows() && c < f.m_mI.Cols();
            const double I = inTable ? f.m_mI.Get(r, c) : 0.0;
            const bool fileValue = factorsAsRead && inTable && asRead.CellAsRead(r, c, I);
            const double candela =
                fileValue ? ShortestThat(I / s * k, [I, s, k](double v) { return v * s / k == I; })
                          : SignificantFigure(I / held.s * held.k);
            if (!std::isfinite(candela)) {
                const bool byFactors = !std::isfinite(I / (fileValue ? s : held.s));
                throw CFileFormatException(
                    CandelaBeyondRangeText(byFactors ? factors : LampFluxText(f), I, f.m_vC[r],
                                           f.m_vGamma[c]),
                    CFileFormatException::kNoLine);
            }
            text.clear();
            AppendWrittenNumber(text, candela, res::IDS_IES_A_CANDELA_VALUE);
            text += ' ';
            block.AddText(text);
        }
        block.End();
    }
}

// The numbers of a list with the significant digits of their figures where
// `asRead` says a command computed them. An angle beyond `limit` degrees is
// refused: no IES reader takes it back.
template <class AsRead>
void WriteAngles(CTextWriter& file, const Array& values, AsRead asRead, double limit,
                 ResText<0> what)
{
    CNumberLines block(file, kWrapAfter);
    for (int i = 0; i < values.Size(); ++i) {
        if (!(std::fabs(values[i]) <= limit))
            throw CFileFormatException(ResMessage(res::IDS_IES_ANGLE_NOT_WRITABLE,
                                                  ResMessage(res::IDS_MSG_NTH_OF, ResMessage(what),
                                                             std::to_string(i + 1),
                                                             std::to_string(values.Size())),
                                                  FormatC("%g", values[i]), FormatC("%g", limit)),
                                       CFileFormatException::kNoLine);
        block.Add(FigureToWrite(values[i], asRead(i)), what);
    }
    block.End();
}

// A list of figures, each kept as read while it equals the one read at its
// place (tilt angles and factors).
void WriteFigures(CTextWriter& file, const Array& values, const Array* read, ResText<0> what)
{
    CNumberLines block(file, kWrapAfter);
    for (int i = 0; i < values.Size(); ++i) {
        const bool asRead = !read || (i < read->Size() && values[i] == (*read)[i]);
        block.Add(FigureToWrite(values[i], asRead), what);
    }
    block.End();
}

// Width, length and height of the luminous opening as the file gave them
// (in its units), while the photometry still holds the shape, the units and
// the millimetres read from them (the reader gives them to the luminaire
// and to its luminous area alike); false otherwise.
bool OpeningAsRead(const CFotometria& f, const CReadFigures* read, double& w, double& l, double& h,
                   int& units)
{
    if (!read || !read->HasFile(CReadFigures::kWidth) || !read->HasFile(CReadFigures::kUnits) ||
        f.m_nShape != read->shape || f.m_nUnits != read->units || f.m_nAreaWidth != read->areaWidth ||
        f.m_nAreaLength != read->areaLength || f.m_nAreaHeightC0 != read->areaHeightC0 ||
        f.m_nWidth != read->width || f.m_nLength != read->length || f.m_nHeight != read->height)
        return false;
    w = read->file[CReadFigures::kWidth];
    l = read->file[CReadFigures::kLength];
    h = read->file[CReadFigures::kHeight];
    units = static_cast<int>(read->file[CReadFigures::kUnits]);
    return true;
}

// The first line to write, or false for none. The file's own first line is
// kept when it is the flavour's version line in another case, the
// LM-63-2019 line of a file read with the 2002 rules, and for the
// unversioned flavour (where it is whatever the file began with).
bool FirstLine(const CFotometria& f, std::string& line)
{
    int format = IsIesFormat(f.m_nFormat) ? f.m_nFormat : FORMAT_IES;
    const char* version = kIesVersionLines[format - FORMAT_IES];
    const bool hasFirst = !f.m_saHeader.empty();
    if (format != FORMAT_IES) {
        const bool keep = hasFirst && (EqualsNoCase(f.m_saHeader[0], version) ||
                                       (format == FORMAT_IES2002 &&
                                        EqualsNoCase(f.m_saHeader[0], kIes2019VersionLine)));
        line = keep ? f.m_saHeader[0] : version;
        return true;
    }
    if (!hasFirst)
        return false;   // the file began with its TILT line
    line = BeginsWithTilt(f.m_saHeader[0]) ? std::string(version) : f.m_saHeader[0];
    return true;
}

}  // namespace

bool CFotometria::ReadIes(CTextReader& file)
{
    m_bLoadOK = false;
    if (m_aLamps.empty() || m_aLamps[0] == nullptr) {
        file.Close();
        AfxThrowInvalidArgException("an IES photometry needs a lamp set");
    }

    IesRecord record;
    std::string tiltLine;
    ReadHeader(file, record, tiltLine);
    ReadTilt(file, tiltLine, record);
    ReadData(file, record);
    // Angles beyond a turn are no direction a luminaire was measured
    // in; every other format refuses them, so a conversion of such a
    // file could not be read back.
    UnwrapChecked(record.vertical, record.verticalLines, kMaxGammaAngle, res::IDS_NAME_V_ANGLE);
    UnwrapChecked(record.horizontal, record.horizontalLines, kMaxPlaneAngle, res::IDS_NAME_H_ANGLE);
    // The text is no longer needed: give its memory back before the table
    // is made.
    file.Close();

    Apply(record, *this);
    m_bLoadOK = true;
    if (m_bAbsolute)
        HoldAbsoluteAsIes(*this, *m_aLamps[0]);
    ExtractHeaderFields();
    m_bFluxBalanced.SetFromTable(*this);
    return true;
}

bool CFotometria::WriteIes(CTextWriter& file)
{
    if (m_aLamps.empty() || m_aLamps[0] == nullptr)
        return false;
    const CLampara& lamp = *m_aLamps[0];

    std::string first;
    if (FirstLine(*this, first)) {
        file.Write(first);
        file.Write("\n");
    }
    for (std::size_t i = 1; i < m_saHeader.size(); ++i) {
        file.Write(m_saHeader[i]);
        file.Write("\n");
    }

    // A figure the file gave keeps its digits; one a command computed is
    // written with the significant digits of its figure.
    const CReadFigures* read = FiguresRead(*this);
    if (m_nTilt == 1) {
        file.Write("TILT=INCLUDE\n");
        file.Printf("%d\n", m_nLampToLuminaire);
        file.Printf("%d\n", m_aTiltAngles.Size());
        WriteFigures(file, m_aTiltAngles, read ? &read->tiltAngles : nullptr,
                     res::IDS_NAME_TILT_ANGLE);
        WriteFigures(file, m_aTiltFactors, read ? &read->tiltFactors : nullptr,
                     res::IDS_NAME_TILT_FACTOR);
    } else if (m_nTilt == 2) {
        file.Printf("TILT=%s\n", m_strTiltFile.c_str());
    } else {
        file.Write("TILT=NONE\n");
    }

    // Luminous opening in metres (feet when the photometry says so), signed
    // by its shape; as the file gave it while nothing of it has changed.
    double w = m_nAreaWidth / 1000.0, l = m_nAreaLength / 1000.0, h = m_nAreaHeightC0 / 1000.0;
    int units = m_nUnits;
    const bool openingAsRead = OpeningAsRead(*this, read, w, l, h, units);
    if (!openingAsRead)
        IesShapeToDimensions(h, l, w, m_nFormat, m_nShape);
    // Feet that give the same whole millimetres back.
    auto inFeet = [](double metres) {
        const double mm = std::trunc(std::fabs(metres) * 1000.0 + 0.5);
        return ShortestThat(metres / kFeet, [mm](double feet) {
            return std::trunc(std::fabs(feet) * kFeet * 1000.0 + 0.5) == mm;
        });
    };
    if (m_nUnits == 1 && !openingAsRead) {
        w = inFeet(w);
        l = inFeet(l);
        h = inFeet(h);
    }

    // An IES file's lamp lumens are its lamps times the lumens per lamp: a
    // lamp set of no lamps but with lumens (a TM14 or EULUMDAT count of 0)
    // is written as one lamp, or its lumens would come back as 0.
    const int lamps =
        lamp.m_nCount == 0 && lamp.m_dLampFlux != 0.0 && !m_bAbsolute ? 1 : lamp.m_nCount;
    // Lumens per lamp that give the lamp flux back; the number written is
    // the one the candela values below are scaled with.
    const CReadFigures::Lamp* readLamp = read && !read->lamps.empty() ? &read->lamps[0] : nullptr;
    const bool lampAsRead = !read || (readLamp && lamp.m_dLampFlux == readLamp->flux &&
                                      lamp.m_nCount == readLamp->count);
    // Absolute photometry keeps its marker in every flavour: a file read as
    // absolute is written back as absolute, with its own lamp line (lumens
    // -1, lumens 0 or no lamps) while it holds the lamps read.
    double lumens = kLumensAbsolute;
    if (m_bAbsolute) {
        if (read && lampAsRead && read->HasFile(CReadFigures::kLumens))
            lumens = read->file[CReadFigures::kLumens];
    } else {
        // Lumens of 0 (or below) would be read as absolute photometry, or
        // as other lumens: the candela values would come back otherwise.
        if (!(lamp.m_dLampFlux > 0.0))
            throw CFileFormatException(NoLampLumensText(lamp.m_dLampFlux),
                                       CFileFormatException::kNoLine);
        const double flux = lamp.m_dLampFlux;
        const int count = lamps;
        lumens = FigureToWrite(flux / lamps, lampAsRead,
                               [flux, count](double l) { return std::fabs(count * l) == flux; });
    }
    const double lumensHeld = m_bAbsolute ? lumens : lamp.m_dLampFlux / lamps;
    std::string line = FormatC("%d ", lamps);
    auto add = [&line](double value, ResText<0> what, char end) {
        AppendWrittenNumber(line, value, what);
        line += end;
    };
    // The factors as written, which the candela values below are scaled with.
    double multiplier =
        FigureToWrite(m_dMultiplier, AsRead(read, m_dMultiplier, &CReadFigures::multiplier));
    double ballast =
        FigureToWrite(m_dBallastFactor, AsRead(read, m_dBallastFactor, &CReadFigures::ballastFactor));
    double ballastLamp = FigureToWrite(
        m_dBallastLampFactor, AsRead(read, m_dBallastLampFactor, &CReadFigures::ballastLampFactor));
    // A factor of 0 would take every candela value to 0, which only a dark
    // table survives. A table with light has one only as a figure carried
    // over from a format that does not scale its table by it (a EULUMDAT
    // conversion factor, a TM14 ballast factor) or as an edit: it is written
    // as 1, and the candela values as the table holds them.
    const bool light = TablePeak(m_mI) > 0.0;
    auto scaling = [light](double factor) { return light && factor == 0.0 ? 1.0 : factor; };
    multiplier = scaling(multiplier);
    ballast = scaling(ballast);
    if (IesAppliesBallastLampFactor(m_nFormat))
        ballastLamp = scaling(ballastLamp);
    const bool inputAsRead = !read || (readLamp && lamp.m_dInputWatts == readLamp->inputWatts);
    add(lumens, res::IDS_IES_LUMENS_PER_LAMP, ' ');
    add(multiplier, res::IDS_IES_MULTIPLIER, ' ');
    line += FormatC("%d %d %d %d ", m_vGamma.Size(), m_vC.Size(), m_nPhotometricType, units);
    add(NoNegativeZero(w), res::IDS_IES_WIDTH, ' ');
    add(NoNegativeZero(l), res::IDS_IES_LENGTH, ' ');
    add(NoNegativeZero(h), res::IDS_IES_HEIGHT, '\n');
    add(ballast, res::IDS_IES_BALLAST_FACTOR, ' ');
    add(ballastLamp, res::IDS_IES_BALLAST_LAMP_FACTOR, ' ');
    add(FigureToWrite(lamp.m_dInputWatts, inputAsRead), res::IDS_IES_INPUT_WATTS, '\n');
    file.Write(line);

    const CReadTable asRead(*this);
    WriteAngles(file, m_vGamma, [&asRead](int j) { return asRead.AngleAsRead(j); }, 180.0,
                res::IDS_NAME_V_ANGLE);
    WriteAngles(file, m_vC, [&asRead](int i) { return asRead.PlaneAsRead(i); }, 360.0,
                res::IDS_NAME_H_ANGLE);

    // The candela values that the file's own lamp lumens and factors turn
    // back into this table: k and s as a reader of the file finds them
    // (every number above reads back as the double it was written from).
    auto lampScale = [&](double perLamp) {
        return m_bAbsolute ? lamp.m_dLampFlux / 1000.0 : std::fabs(lamps * perLamp) / 1000.0;
    };
    const CandelaScale written(lampScale(lumens),
                               CandelaFactor(multiplier, ballast, ballastLamp, m_nFormat));
    // A candela value is the file's while its intensity and every factor
    // that scales it are.
    const bool factorsAsRead = lampAsRead &&
                               AsRead(read, m_dMultiplier, &CReadFigures::multiplier) &&
                               AsRead(read, m_dBallastFactor, &CReadFigures::ballastFactor) &&
                               AsRead(read, m_dBallastLampFactor, &CReadFigures::ballastLampFactor);
    const CandelaScale held(lampScale(lumensHeld),
                            CandelaFactor(scaling(m_dMultiplier), scaling(m_dBallastFactor),
                                          scaling(m_dBallastLampFactor), m_nFormat));
    WriteCandela(file, *this, written, held, factorsAsRead,
                 FactorsText(multiplier, ballast, ballastLamp, m_nFormat));
    return true;
}

void CFotometria::ReplaceIesKeyword(bool changed, const std::string& keyword, const std::string& value)
{
    if (!changed)
        return;
    const std::string wanted = Trim(keyword);
    for (std::string& line : m_saHeader) {
        std::string lineKeyword, lineValue;
        if (SplitKeyword(line, lineKeyword, lineValue) && EqualsNoCase(lineKeyword, wanted)) {
            line = wanted + Trim(value);
            return;
        }
    }
}

void CFotometria::SetIesMoreLine(bool changed, const std::string& keyword, int n, const std::string& value)
{
    if (!changed)
        return;
    const std::string wanted = Trim(keyword);
    auto keywordOf = [](const std::string& line) {
        std::string k, v;
        return SplitKeyword(line, k, v) ? k : std::string();
    };
    std::size_t i = 0;
    while (i < m_saHeader.size() && !EqualsNoCase(keywordOf(m_saHeader[i]), wanted))
        ++i;
    if (i == m_saHeader.size())
        return;

    const std::string line = "[MORE]" + Trim(value);
    std::size_t pos = i + 1;
    int seen = 0;
    while (seen < n && pos < m_saHeader.size() && EqualsNoCase(keywordOf(m_saHeader[pos]), "[MORE]")) {
        ++pos;
        ++seen;
    }
    if (n > 0 && seen == n)
        m_saHeader[i + static_cast<std::size_t>(n)] = line;
    else
        m_saHeader.insert(m_saHeader.begin() + static_cast<std::ptrdiff_t>(pos), line);
}

void HoldAbsoluteAsIes(CFotometria& f, CLampara& lamp)
{
    f.ResetZonalFlux();
    ColumnVector z = f.IntegrateZonalFlux();
    double flux = z.At(ZONAL_DOWN) + z.At(ZONAL_UP);
    if (std::isfinite(flux) && flux > 0.0) {
        lamp.m_dLampFlux = flux;
        const double k = flux / 1000.0;
        // In storage order; the table is detached once. A value times 1 is
        // the value itself: each is divided by k alone.
        const int n = f.m_mI.Size();
        if (n > 0)
            ScaleEach(&f.m_mI.Element(0), static_cast<std::size_t>(n), 1.0, k);
    } else {
        // Nothing to normalise by: the values stay, counted per 1000 lm,
        // which the writer turns back into the same candela.
        lamp.m_dLampFlux = 1000.0;
    }
    f.ResetZonalFlux();
    f.GetZonalFlux();
}

// ------------------------------------------------------------ shape rules

namespace
{

int ShapeCode2002(double W, double L, double H)
{
    if (L > 0.0) {
        if (W < 0.0)
            return H == W ? 6 : 10;
        if (W == 0.0)
            return 0;
        if (H < 0.0)
            return 4;
        return H > 0.0 ? 2 : 12;
    }
    if (L == 0.0)
        return H == W ? 16 : 17;
    if (W > 0.0)
        return H == L ? 7 : 11;
    if (W == 0.0)
        return 6;
    if (H > 0.0)
        return W == L ? 5 : 14;
    if (H < 0.0)
        return W == L && L == H ? 4 : 15;
    return W == L ? 3 : 13;
}

int ShapeCodeOlder(double W, double L, double H)
{
    // [length + - 0][height + - 0][width + 0 -]. A width and a length
    // without a height is how the older forms write a flat rectangular
    // opening: the code LM-63-2002 gives it.
    static const int kCodes[3][3][3] = {
        {{2, 0, 8}, {0, 6, 10}, {12, 0, 0}},
        {{9, 0, 0}, {11, 0, 0}, {0, 0, 0}},
        {{0, 0, 5}, {7, 0, 4}, {0, 1, 3}},
    };
    auto row = [](double x) { return x > 0.0 ? 0 : x < 0.0 ? 1 : 2; };
    auto col = [](double x) { return x > 0.0 ? 0 : x == 0.0 ? 1 : 2; };
    return kCodes[row(L)][row(H)][col(W)];
}

}  // namespace

int IesDimensionsToShape(double& width, double& length, double& height, int format)
{
    int code = 1;
    if (width != 0.0 || length != 0.0 || height != 0.0)
        code = format == FORMAT_IES2002 ? ShapeCode2002(width, length, height)
                                        : ShapeCodeOlder(width, length, height);
    width = std::fabs(width);
    length = std::fabs(length);
    height = std::fabs(height);
    return code;
}

void IesShapeToDimensions(double& height, double& length, double& width, int format, int shape)
{
    if (shape == 1) {
        height = length = width = 0.0;
        return;
    }
    const double w = width, l = length, h = height;
    // Width, length, height of each code.
    struct Signed { double W, L, H; };
    Signed d{w, l, h};
    if (format == FORMAT_IES2002) {
        switch (shape) {
        case 3: d = {-w, -w, 0.0}; break;
        case 4: d = {-w, -w, -w}; break;
        case 5: d = {-w, -w, h}; break;
        case 6: d = {-w, l, -w}; break;
        case 7: d = {w, -l, -l}; break;
        case 10: d = {-w, l, -h}; break;
        case 11: d = {w, -l, -h}; break;
        case 12: d = {w, l, 0.0}; break;
        case 13: d = {-w, -l, 0.0}; break;
        case 14: d = {-w, -l, h}; break;
        case 15: d = {-w, -l, -h}; break;
        case 16: d = {-w, 0.0, -w}; break;
        case 17: d = {-w, 0.0, -h}; break;
        default: break;
        }
    } else {
        switch (shape) {
        case 3: d = {-w, 0.0, 0.0}; break;
        case 4: d = {-w, 0.0, -w}; break;
        case 5: d = {-w, 0.0, h}; break;
        case 6: d = {0.0, l, -h}; break;
        case 7: d = {w, 0.0, -h}; break;
        case 8: d = {-w, l, h}; break;
        case 9: d = {w, -l, h}; break;
        case 10: d = {-w, l, -h}; break;
        case 11: d = {w, -l, -h}; break;
        default: break;
        }
    }
    width = d.W;
    length = d.L;
    height = d.H;
}

std::string FormatIssueDate(std::time_t time)
{
    std::tm local{};
#if defined(_WIN32)
    if (localtime_s(&local, &time) != 0)
        AfxThrowInvalidArgException("time out of range");
#else
    if (localtime_r(&time, &local) == nullptr)
        AfxThrowInvalidArgException("time out of range");
#endif
    char text[128];
    std::size_t n = std::strftime(text, sizeof text, "%A, %B %d, %Y", &local);
    return std::string(text, n);
}
