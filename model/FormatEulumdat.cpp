#include "model/FormatEulumdat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/AngleLists.h"
#include "model/AngleSystems.h"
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

// EULUMDAT is one value per line, so reading goes line by line and keeps
// count of the lines to tell where a damaged file went wrong.
class CLdtInput
{
public:
    explicit CLdtInput(CTextReader& file) : m_file(file) {}

    // A text line as the format allows it: at most 80 characters kept.
    std::string Text(ResText<0> what)
    {
        std::string_view line;
        if (!ReadWholeLine(line))
            Fail(what, ResMessage(res::IDS_READ_END_OF_FILE));
        return LeftChars(m_file.Text(line), 80);
    }

    // A line holding one number. Decimal commas are accepted: with one
    // value per line a comma cannot be a separator.
    double Number(ResText<0> what)
    {
        std::string_view line;
        if (!ReadWholeLine(line))
            Fail(what, ResMessage(res::IDS_READ_END_OF_FILE));
        return Parse(line, what);
    }

    // A number line that may be left blank: false for a blank line.
    bool OptionalNumber(ResText<0> what, double& value)
    {
        std::string_view line;
        if (!ReadWholeLine(line))
            Fail(what, ResMessage(res::IDS_READ_END_OF_FILE));
        if (TrimmedView(line).empty())
            return false;
        value = Parse(line, what);
        return true;
    }

    // `count` lines of one number each, as Number reads them, into
    // `values`. Lines that hold a plain number and nothing else, which is
    // nearly every line of a table, are read straight from the file's
    // bytes; any other goes through Number, for its meaning and its error.
    void Numbers(double* values, std::size_t count, ResText<0> what)
    {
        std::size_t i = 0;
        while (i < count) {
            const std::size_t n = m_file.ReadNumberLines(values + i, count - i, kLineChars);
            m_nLine += static_cast<int>(n);
            i += n;
            if (i < count)
                values[i++] = Number(what);
        }
    }

    // No more lines than this can follow.
    std::size_t LinesLeft() const { return m_file.Remaining(); }

    // One of the six counts of lines 2 to 7, which may share lines.
    double Count(ResText<0> what)
    {
        while (Trim(m_pending).empty()) {
            std::string_view line;
            if (!ReadWholeLine(line))
                Fail(what, ResMessage(res::IDS_READ_END_OF_FILE));
            m_pending.assign(line);   // the file's bytes, as Parse takes them
        }
        std::string text = TrimLeft(m_pending);
        std::size_t blank = 0;
        while (blank < text.size() && !IsBlank(text[blank]))
            ++blank;
        m_pending = text.substr(blank);
        return Parse(text.substr(0, blank), what);
    }

    // The counts end with the line that holds the last of them.
    void DropRestOfLine() { m_pending.clear(); }

    // A whole number within [lo, hi], or the file is refused.
    int Bounded(double value, double lo, double hi, ResText<0> what) const
    {
        if (!(value >= lo && value < hi + 1.0))
            Fail(what, ResMessage(res::IDS_READ_OUT_OF_RANGE, FormatC("%g", value),
                                  FormatC("%.0f", lo), FormatC("%.0f", hi)));
        return static_cast<int>(value);
    }

    [[noreturn]] void Fail(ResText<0> what, const std::string& why) const
    {
        FailAt(m_nLine, what, why);
    }

    [[noreturn]] static void FailAt(int line, ResText<0> what, const std::string& why)
    {
        throw CFileFormatException(ResMessage(res::IDS_MSG_ITEM, ResMessage(what), why), line);
    }

    // The number of the last line read.
    int Line() const { return m_nLine; }

private:
    // Numbers are ASCII: they are read from the file's bytes as they stand;
    // only a message quoting the line makes text of it.
    double Parse(std::string_view raw, ResText<0> what) const
    {
        std::string_view text = TrimmedView(raw);
        if (text.empty())
            Fail(what, ResMessage(res::IDS_READ_NUMBER_MISSING));
        std::string decimalPoint;
        if (text.find('.') == std::string_view::npos) {
            std::size_t comma = text.find(',');
            if (comma != std::string_view::npos) {
                decimalPoint.assign(text);
                decimalPoint[comma] = '.';
                text = decimalPoint;
            }
        }
        double value = 0;
        if (!ScanDouble(text, value))
            Fail(what,
                 ResMessage(res::IDS_READ_QUOTED_NOT_NUMBER, LeftChars(m_file.Text(text), 40)));
        return value;
    }

    // The reader takes at most this many characters of a line; the rest of
    // a longer line is skipped so that it cannot shift every later field by
    // one line.
    static constexpr std::size_t kLineChars = 179;

    // One physical line without its line feed, cut to kLineChars.
    bool ReadWholeLine(std::string_view& line)
    {
        ++m_nLine;   // the line being read, also when it is not there
        bool ended = false;
        if (!m_file.ReadLineView(line, ended, kLineChars))
            return false;
        std::string_view more;
        while (!ended && m_file.ReadLineView(more, ended, kLineChars)) {
        }
        return true;
    }

    CTextReader& m_file;
    int m_nLine = 0;
    std::string m_pending;
};

// A list of angles, one per line, as the file gives it and unwrapped.
struct AngleLines
{
    std::vector<double> read;
    std::vector<double> angles;
    int firstLine = 0;
};

// Reads a list of angles and unwraps it. Angles that even then do not
// ascend (a step down of more than a full turn) cannot be told apart from
// damage, and a table over them could not be saved and read back alike.
AngleLines ReadAngles(CLdtInput& in, int count, ResText<0> what)
{
    AngleLines list;
    list.firstLine = in.Line() + 1;
    list.read.resize(static_cast<std::size_t>(count));
    in.Numbers(list.read.data(), list.read.size(), what);
    list.angles = list.read;
    UnwrapAngles(list.angles);
    for (std::size_t i = 1; i < list.angles.size(); ++i)
        if (list.angles[i] < list.angles[i - 1])
            CLdtInput::FailAt(list.firstLine + static_cast<int>(i), what,
                              ResMessage(res::IDS_ANGLE_FALLS_360));
    return list;
}

// The angles from `first` on that the table keeps (`count` of them), checked
// as every reader checks the angles of its table.
std::vector<double> KeptAngles(const AngleLines& list, std::size_t first, std::size_t count,
                               ResText<0> what, double limit)
{
    const int line = list.firstLine;
    CheckAngleList(list.read, list.angles,
                   {ResMessage(what), limit,
                    [line](std::size_t i) { return line + static_cast<int>(i); }},
                   first, count);
    const auto from = list.angles.begin() + static_cast<std::ptrdiff_t>(first);
    return std::vector<double>(from, from + static_cast<std::ptrdiff_t>(count));
}

// The lamp-type line as the reader interprets it.
struct LampText
{
    int n = 0;
    std::string type;
    double watts = 0;
    std::string code;
};

LampText InterpretLampText(const std::string& text)
{
    LampText lamp;
    std::string rest;
    SplitLampText(text, lamp.n, lamp.type, lamp.watts, lamp.code, rest);
    if (EqualsNoCase(lamp.code, "LED") && !EqualsNoCase(lamp.type, "LLM"))
        lamp.type = FormatC("%d %s", lamp.n, lamp.type.c_str());
    return lamp;
}

void ReadLampSet(CLdtInput& in, CLampara& lamp, bool& absolute)
{
    double count = in.Number(res::IDS_NAME_NUMBER_OF_LAMPS);
    lamp.m_nCount = in.Bounded(count, -kMaxLamps, kMaxLamps, res::IDS_NAME_NUMBER_OF_LAMPS);
    if (lamp.m_nCount < 0)
        absolute = true;

    std::string text = in.Text(res::IDS_LDT_LAMP_TYPE);
    LampText split = InterpretLampText(text);
    // No count in its field: the type's text may say how many lamps there
    // are, within what the field itself may hold, so that the count
    // written back is one the reader takes again.
    if (lamp.m_nCount == 0 && split.n > 0 && split.n <= kMaxLamps)
        lamp.m_nCount = split.n;
    lamp.m_strType = split.type;
    lamp.m_dWatts = split.watts;
    lamp.m_strCode = split.code;
    // The type keeps only the first words of the line; the line itself is
    // kept beside it so that saving the file gives it back as it was.
    lamp.m_strExtra = text == split.type ? std::string() : text;

    lamp.m_dLampFlux = in.Number(res::IDS_LDT_LAMP_FLUX);
    // No lamp gives less than no light, and no other format could hold it.
    if (lamp.m_dLampFlux < 0)
        in.Fail(res::IDS_LDT_LAMP_FLUX, BelowZeroText(lamp.m_dLampFlux, "lm"));
    lamp.m_strColour = Trim(in.Text(res::IDS_LDT_COLOUR));
    lamp.m_strColourRendering = Trim(in.Text(res::IDS_LDT_COLOUR_RENDERING));

    double watts = in.Number(res::IDS_LDT_WATTS);
    if (lamp.m_dInputWatts == 0) {
        lamp.m_dInputWatts = watts;
        // Less than the lamps themselves draw: the figure is per lamp.
        double lamps = std::abs(lamp.m_nCount);
        if (watts < lamps * lamp.m_dWatts)
            lamp.m_dInputWatts = lamps * watts;
    }
}

// The text written for a lamp set's type: the line as it was read while
// it still says what the lamp set holds, else the type alone.
std::string LampTypeLine(const CLampara& lamp)
{
    if (!lamp.m_strExtra.empty()) {
        LampText split = InterpretLampText(lamp.m_strExtra);
        if (split.type == lamp.m_strType && split.watts == lamp.m_dWatts &&
            split.code == lamp.m_strCode)
            return lamp.m_strExtra;
    }
    return lamp.m_strType;
}

// Appends the C angles of the whole circle, `mc` of them. The file's own
// while its stored planes and symmetry stand; otherwise the planes that the
// symmetry left out are spread evenly over the rest of the circle.
void AppendCAngles(std::string& out, const CFotometria& f, double mc)
{
    // A filled-in angle never falls below the one before it: the reader
    // would take that as a wrap past 360 and shift the stored planes.
    const CReadFigures* read = FiguresRead(f);
    const CReadTable asRead(f);
    const ColumnVector& planes = f.m_vC;
    const int k = planes.Size();
    auto stored = [&](int i) { return FigureToWrite(planes[i], asRead.PlaneAsRead(i)); };
    double last = -HUGE_VAL;
    auto angle = [&](double v) {
        AppendWrittenNumber(out, v, res::IDS_NAME_A_C_ANGLE);
        out += '\n';
        last = v;
    };
    auto filler = [&](double v) { angle(std::max(SignificantFigure(v), last)); };
    // The file's own angles while its stored planes and symmetry stand.
    const bool fileAngles = read && read->fileAngles.Size() == mc && f.m_nIsym == read->isym &&
                            k == read->vC.Size() &&
                            std::equal(planes.Data(), planes.Data() + k, read->vC.Data());
    if (fileAngles) {
        for (int i = 0; i < mc; ++i)
            angle(read->fileAngles[i]);
    } else {
        switch (f.m_nIsym) {
        case 1:
            for (int i = 0; i < mc; ++i)
                filler(i * f.m_dDc);
            break;
        case 2:
        case 4: {
            for (int i = 0; i < k; ++i)
                angle(stored(i));
            if (k < mc) {
                double s = (360 - stored(k - 1)) / (mc - k + 1);
                for (int i = k; i < mc; ++i)
                    filler(i * s);
            }
            break;
        }
        case 3: {
            // mc - k + 1 is k - 1: without a second stored plane no gap is filled.
            double s = k > 1 ? 180 / (mc - k + 1) : 0.0;
            // The planes before C 90; with only C 90 and C 270 stored (Mc 2)
            // there is no room for one, and writing C 0 would push C 270 out.
            int m = std::min((1 + static_cast<int>(mc) / 2) / 2, std::max(0, static_cast<int>(mc) - k));
            int i = 0;
            // Below C 90 even when rounded: the reader finds the stored planes
            // at the first angle not below 90.
            for (; i < m; ++i)
                angle(SignificantFigure(i * s) < 90 ? SignificantFigure(i * s) : i * s);
            for (int j = 0; j < k && m + j < mc; ++j, ++i)
                angle(stored(j));
            for (; i < mc; ++i)
                filler(i * s);
            break;
        }
        default:
            for (int i = 0; i < k; ++i)
                angle(stored(i));
            break;
        }
    }

}

} // namespace

// ------------------------------------------------------------ SplitLampText

void SplitLampText(const std::string& text, int& n, std::string& w1, double& watts,
                   std::string& w2, std::string& rest)
{
    w1.clear();
    w2.clear();
    rest.clear();
    watts = 0;

    std::string left = text;
    auto hasBlank = [&] { return left.find(' ') != std::string::npos; };
    auto takeToken = [&] {
        std::size_t blank = left.find(' ');
        std::string token = left.substr(0, blank);
        left.erase(0, blank + 1);
        return token;
    };

    if (!hasBlank()) {
        w1 = left;
        return;
    }
    int count = 0;
    if (ScanInt(left, count)) {
        n = count;
        takeToken();
    }
    if (!hasBlank()) {
        w1 = left;
        return;
    }
    w1 = takeToken();
    if (!hasBlank()) {
        double value = 0;
        if (ScanDouble(left, value))
            watts = value;
        return;
    }
    std::string wattsText = takeToken();
    double value = 0;
    if (!wattsText.empty() && ScanDouble(wattsText, value))
        watts = value;
    for (int skip = 0; skip < 2; ++skip) {
        if (!hasBlank()) {
            w2 = left;
            return;
        }
        takeToken();
    }
    if (!hasBlank()) {
        w2 = left;
        return;
    }
    w2 = takeToken();
    rest = left;
}

// ------------------------------------------------------------ reading

bool CFotometria::ReadEulumdat(CTextReader& file)
{
    CLdtInput in(file);
    m_saHeader.push_back(in.Text(res::IDS_LDT_COMPANY));

    // Indicators beyond those the format defines say nothing the program
    // could act on: a symmetry read as another would unfold the wrong planes.
    double value = in.Count(res::IDS_LDT_ITYP);
    m_nItyp = in.Bounded(value, 0, 3, res::IDS_LDT_ITYP);
    value = in.Count(res::IDS_LDT_ISYM);
    m_nIsym = in.Bounded(value, 0, 4, res::IDS_LDT_ISYM);
    m_dMc = in.Count(res::IDS_LDT_MC);
    const int mc = in.Bounded(m_dMc, 1, kMaxEulumdatPlanes, res::IDS_LDT_MC);
    m_dDc = in.Count(res::IDS_LDT_DC);
    m_dNg = in.Count(res::IDS_LDT_NG);
    const int ng = in.Bounded(m_dNg, 1, kMaxEulumdatAngles, res::IDS_LDT_NG);

    // Planes stored for the symmetry; the lookup unfolds the others.
    int planes = mc;
    switch (m_nIsym) {
    case 1: planes = 1; break;
    case 2:
    case 3: planes = mc / 2 + 1; break;
    case 4: planes = mc / 4 + 1; break;
    default: break;
    }
    if (static_cast<double>(planes) * ng > kMaxEulumdatCells)
        in.Fail(res::IDS_LDT_INTENSITY_COUNT, ResMessage(res::IDS_LDT_CELLS_OUT_OF_RANGE,
                                                    std::to_string(planes), std::to_string(ng)));

    m_dDg = in.Count(res::IDS_LDT_DG);
    in.DropRestOfLine();
    m_bTypeB = false;

    m_saHeader.push_back(in.Text(res::IDS_LDT_REPORT));
    m_saHeader.push_back(in.Text(res::IDS_LDT_LUMINAIRE_NAME));
    m_strLuminaire = m_saHeader.back();
    m_saHeader.push_back(in.Text(res::IDS_LDT_LUMINAIRE_NUMBER));
    m_saHeader.push_back(in.Text(res::IDS_LDT_FILE_NAME));
    m_saHeader.push_back(in.Text(res::IDS_LDT_DATE_USER));

    const struct
    {
        int* field;
        ResText<0> what;
    } dimensions[] = {{&m_nLength, res::IDS_LDT_LENGTH},
                      {&m_nWidth, res::IDS_LDT_WIDTH},
                      {&m_nHeight, res::IDS_LDT_HEIGHT},
                      {&m_nAreaLength, res::IDS_LDT_AREA_LENGTH},
                      {&m_nAreaWidth, res::IDS_LDT_AREA_WIDTH},
                      {&m_nAreaHeightC0, res::IDS_LDT_AREA_HEIGHT_C0},
                      {&m_nAreaHeightC90, res::IDS_LDT_AREA_HEIGHT_C90},
                      {&m_nAreaHeightC180, res::IDS_LDT_AREA_HEIGHT_C180},
                      {&m_nAreaHeightC270, res::IDS_LDT_AREA_HEIGHT_C270}};
    for (const auto& dimension : dimensions) {
        double v = in.Number(dimension.what);
        // A size below 0 is no size: no other format holds one.
        if (v < 0)
            in.Fail(dimension.what, BelowZeroText(v, "mm"));
        // Some files give metres. A value below 2 that is no whole number
        // cannot be millimetres; a whole 1 is a luminous area 1 mm high.
        if (v > 0 && v < 2 && v != std::floor(v))
            v *= 1000.0;
        const double mm = std::trunc(v + 0.5);
        if (!IsLuminaireDimension(mm))
            in.Fail(dimension.what,
                    ResMessage(res::IDS_READ_DIMENSION_TOO_LARGE, FormatC("%.15g", mm),
                               std::to_string(kMaxLuminaireDimension)));
        *dimension.field = static_cast<int>(mm);
    }

    // Set before the luminous areas, whose rule depends on the format.
    m_nFormat = FORMAT_EULUMDAT;
    double B = 0, E = 0, S = 0;
    GetLuminousAreas(B, E, S);
    m_dArea76 = std::cos(76 * kDegToRad) * B + std::sin(76 * kDegToRad) * (E + S);

    m_dDFF = in.Number(res::IDS_LDT_DFF);
    m_dLOR = in.Number(res::IDS_LDT_LOR);
    m_dMultiplier = in.Number(res::IDS_LDT_CONVERSION_FACTOR);
    m_dTilt = in.Number(res::IDS_LDT_TILT);

    const int sets = in.Bounded(in.Number(res::IDS_LDT_LAMP_SETS), 0, kMaxEulumdatLampSets,
                                res::IDS_LDT_LAMP_SETS);
    if (sets != static_cast<int>(m_aLamps.size())) {
        m_aLamps.clear();
        for (int i = 0; i < sets; ++i)
            m_aLamps.push_back(std::make_unique<CLampara>());
    }
    for (auto& lamp : m_aLamps) {
        if (lamp == nullptr)
            lamp = std::make_unique<CLampara>();
        ReadLampSet(in, *lamp, m_bAbsolute);
    }

    // Blank direct ratios are absent (0), as blank colour lines are empty:
    // the program computes its own from the table.
    if (m_aDirectRatios.Size() != 10)
        m_aDirectRatios = ColumnVector(10, 0.0);
    for (int i = 0; i < 10; ++i) {
        double ratio = 0.0;
        if (!in.OptionalNumber(res::IDS_NAME_DIRECT_RATIO, ratio))
            ratio = 0.0;
        m_aDirectRatios.Element(i) = ratio;
    }

    // The planes the symmetry leaves out are not stored; the angles are
    // kept as the file gave them for the writer to give back.
    const AngleLines c = ReadAngles(in, mc, res::IDS_NAME_C_ANGLE);
    KeepFileAngles(*this, c.read);
    std::size_t first = 0;
    if (m_nIsym == 3) {
        while (first < c.angles.size() && c.angles[first] < 90)
            ++first;
        if (first + planes > c.angles.size())
            in.Fail(res::IDS_LDT_C_ANGLES, ResMessage(res::IDS_LDT_NO_ISYM3_RUN));
    }
    // Only the planes the table keeps must be distinct: the others are
    // regenerated on writing.
    m_vC = ToArray<ColumnVector>(
        KeptAngles(c, first, static_cast<std::size_t>(planes), res::IDS_NAME_C_ANGLE,
                   kMaxPlaneAngle));

    const AngleLines gamma = ReadAngles(in, ng, res::IDS_NAME_GAMMA_ANGLE);
    m_vGamma = ToArray<RowVector>(
        KeptAngles(gamma, 0, gamma.angles.size(), res::IDS_NAME_GAMMA_ANGLE, kMaxGammaAngle));

    // Each value takes a line of at least one character and its line end:
    // a file too short for its table is refused before memory is claimed
    // for it, so that a damaged count costs no more than the file itself.
    const double cells = static_cast<double>(planes) * ng;
    if (cells > 0.5 * static_cast<double>(in.LinesLeft()) + 1.0) {
        for (double n = 0; n < cells; ++n)
            in.Number(res::IDS_LDT_INTENSITY);   // fails where the file ends
    }
    // The file gives plane after plane; the table keeps angle after angle.
    const std::size_t rows = static_cast<std::size_t>(planes);
    const std::size_t cols = static_cast<std::size_t>(ng);
    std::unique_ptr<double[]> table(new double[rows * cols]);
    std::vector<double> plane(cols);
    for (std::size_t k = 0; k < rows; ++k) {
        in.Numbers(plane.data(), cols, res::IDS_LDT_INTENSITY);
        // Isym 3 lists its planes from C 270 down to C 90.
        const std::size_t row = m_nIsym == 3 ? rows - 1 - k : k;
        for (std::size_t j = 0; j < cols; ++j)
            table[row + j * rows] = plane[j];
    }
    m_mI = Matrix(std::move(table), planes, ng);

    m_bLoadOK = true;
    ExtractHeaderFields();
    m_bFluxBalanced.SetFromTable(*this);
    return true;
}

// ------------------------------------------------------------ writing

bool CFotometria::WriteEulumdat(CTextWriter& file)
{
    // The text is built here and handed over once: the writer converts
    // and stores it in one pass.
    std::string out;
    // Texts are cut to the format's 78 characters; a line break inside one
    // (from an editor, or a damaged file) would shift every later line.
    auto text = [&](const std::string& line) {
        out += SingleLine(line, 78);
        out += '\n';
    };
    auto header = [&](std::size_t i) { text(i < m_saHeader.size() ? m_saHeader[i] : std::string()); };
    auto number = [&](double v, ResText<0> what) {
        AppendWrittenNumber(out, v, what);
        out += '\n';
    };
    // A figure the file gave keeps its digits; one a command computed is
    // written with the significant digits of its figure.
    const CReadFigures* read = FiguresRead(*this);
    auto figure = [&](double v, bool asRead, ResText<0> what) {
        number(FigureToWrite(v, asRead), what);
    };
    auto field = [&](double v, double CReadFigures::*readField, ResText<0> what) {
        figure(v, AsRead(read, v, readField), what);
    };

    header(0);
    out += FormatC("%d\n%d\n", m_nItyp, m_nIsym);

    const int k = m_vC.Size();
    switch (m_nIsym) {
    case 0: m_dMc = k; break;
    case 1:
        // A rotationally symmetric file still names its plane grid; keep it
        // when Dc spells it out, so that saving does not change it.
        if (!(m_dDc > 0 && m_dMc >= 1 && m_dMc <= kMaxEulumdatPlanes && m_dMc == std::floor(m_dMc) &&
              (m_dMc - 1) * m_dDc < 360))
            m_dMc = 1;
        break;
    case 2:
    case 3: m_dMc = 2.0 * k - 2; break;
    case 4: m_dMc = 4.0 * k - 4; break;
    default: break;
    }
    // A single stored plane would give Mc 0, which no reader takes back.
    if (m_nIsym >= 2 && m_nIsym <= 4 && m_dMc < k)
        m_dMc = k;
    const double mc = m_dMc;
    number(m_dMc, res::IDS_NAME_MC);
    field(m_dDc, &CReadFigures::dc, res::IDS_NAME_DC);
    number(m_dNg, res::IDS_NAME_NG);
    field(m_dDg, &CReadFigures::dg, res::IDS_NAME_DG);

    for (std::size_t i = 1; i <= 5; ++i)
        header(i);

    for (int dimension : {m_nLength, m_nWidth, m_nHeight, m_nAreaLength, m_nAreaWidth,
                          m_nAreaHeightC0, m_nAreaHeightC90, m_nAreaHeightC180, m_nAreaHeightC270})
        out += FormatC("%d\n", dimension);
    field(m_dDFF, &CReadFigures::dff, res::IDS_NAME_THE_DFF);
    field(m_dLOR, &CReadFigures::lor, res::IDS_NAME_THE_LOR);
    field(m_dMultiplier, &CReadFigures::multiplier, res::IDS_NAME_THE_CONVERSION_FACTOR);
    field(m_dTilt, &CReadFigures::tilt, res::IDS_NAME_THE_TILT);

    out += FormatC("%d\n", static_cast<int>(m_aLamps.size()));
    for (std::size_t i = 0; i < m_aLamps.size(); ++i) {
        CLampara none;
        const CLampara& set = m_aLamps[i] != nullptr ? *m_aLamps[i] : none;
        const CReadFigures::Lamp* was = read && i < read->lamps.size() ? &read->lamps[i] : nullptr;
        out += FormatC("%d\n", set.m_nCount);
        text(LampTypeLine(set));
        figure(set.m_dLampFlux, !read || (was && set.m_dLampFlux == was->flux),
               res::IDS_NAME_THE_LAMP_FLUX);
        text(set.m_strColour);
        text(set.m_strColourRendering);
        figure(set.m_dInputWatts, !read || (was && set.m_dInputWatts == was->inputWatts),
               res::IDS_NAME_THE_INPUT_WATTS);
    }

    for (int i = 0; i < 10; ++i) {
        const double ratio = i < m_aDirectRatios.Size() ? m_aDirectRatios[i] : 0.0;
        figure(ratio,
               !read || (i < read->directRatios.Size() && ratio == read->directRatios[i]),
               res::IDS_NAME_A_DIRECT_RATIO);
    }

    AppendCAngles(out, *this, mc);

    const CReadTable asRead(*this);
    for (int j = 0; j < m_vGamma.Size(); ++j)
        figure(m_vGamma[j], asRead.AngleAsRead(j), res::IDS_NAME_A_GAMMA_ANGLE);

    const int rows = m_mI.Rows();
    const int cols = m_mI.Cols();
    for (int r = 0; r < rows; ++r) {
        int row = m_nIsym == 3 ? rows - 1 - r : r;
        for (int j = 0; j < cols; ++j) {
            const double I = m_mI.Get(row, j);
            figure(I, asRead.CellAsRead(row, j, I), res::IDS_NAME_AN_INTENSITY);
        }
    }
    file.Write(out);
    return true;
}
