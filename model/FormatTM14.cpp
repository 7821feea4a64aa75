// CIBSE TM14: eight header lines, then free-format numbers: lamps, type and
// dimensions; power figures; tilt; the two angle lists with their counts;
// the intensity blocks; the shape code and three projected luminous areas.

#include "model/FormatTM14.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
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
#include "platform/TextFile.h"
#include "res/ResourceMessages.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;

// The smallest luminous area kept for a luminaire whose file gives none, so
// that figures divided by it stay finite.
constexpr double kNoArea76 = 0.000001;

[[noreturn]] void Damaged(const std::string& what)
{
    throw CFileFormatException(what);
}

double ReadNumber(CTextReader& file, ResText<0> what)
{
    double value = 0;
    if (!file.ReadDouble(value))
        Damaged(ResMessage(res::IDS_TM14_MISSING, ResMessage(what)));
    return value;
}

int ReadInteger(CTextReader& file, ResText<0> what)
{
    int value = 0;
    if (!file.ReadInt(value))
        Damaged(ResMessage(res::IDS_TM14_NOT_WHOLE, ResMessage(what)));
    return value;
}

// Metres of the file to whole millimetres (+ 0.5, truncated), refused when
// more than a luminaire measures.
int MetresToMm(double metres, ResText<0> what)
{
    const double mm = std::trunc(metres * 1000.0 + 0.5);
    if (!IsLuminaireDimension(mm))
        Damaged(ResMessage(res::IDS_TM14_DIMENSION, ResMessage(what), FormatC("%.15g", mm),
                           std::to_string(kMaxLuminaireDimension)));
    return static_cast<int>(mm);
}

// An angle list as the file gives it, then unwrapped where it wraps past 360
// and checked as every reader checks the angles of its table. `what` names
// one angle of the list (res::IDS_NAME_GAMMA_ANGLE), `limit` the largest either way.
std::vector<double> ReadAngleList(CTextReader& file, int count, ResText<0> what, double limit)
{
    std::vector<double> read;
    std::vector<int> lines;
    read.reserve(static_cast<std::size_t>(count));
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!file.ReadDouble(value))
            Damaged(ResMessage(res::IDS_TM14_MISSING,
                               ResMessage(res::IDS_MSG_NTH_OF, ResMessage(what),
                                          std::to_string(i + 1), std::to_string(count))));
        read.push_back(value);
        lines.push_back(file.LastReadLine());
    }
    std::vector<double> angles = read;
    UnwrapAngles(angles);
    CheckAngleList(read, angles,
                   {ResMessage(what), limit, [&lines](std::size_t i) { return lines[i]; }});
    return angles;
}

int ReadAngleCount(CTextReader& file, ResText<0> list)
{
    int count = ReadInteger(file, list);
    if (count < 1 || count > kMaxTM14Angles)
        Damaged(ResMessage(res::IDS_TM14_COUNT_RANGE, ResMessage(list), std::to_string(count),
                           std::to_string(kMaxTM14Angles)));
    return count;
}

// Luminous-area dimensions whose projected areas, by the rule of the area
// shape, give B, E and S back, so that a file read and written again keeps
// its area record. Shapes without a rule of their own are taken as boxes.
void DeriveAreaDimensions(CFotometria& f, double B, double E, double S)
{
    switch (f.m_nAreaShape) {
    case 4: // sphere: every projection is the disc of its diameter
        if (B > 0) {
            int d = MetresToMm(std::sqrt(B / kQuarterPi), res::IDS_TM14_AREA_B);
            f.m_nAreaLength = f.m_nAreaWidth = f.m_nAreaHeightC0 = d;
            return;
        }
        break;
    case 5: // vertical cylinder: a disc from below, W x H from the side
        if (B > 0) {
            double w = std::sqrt(B / kQuarterPi);
            f.m_nAreaLength = f.m_nAreaWidth = MetresToMm(w, res::IDS_TM14_AREA_B);
            f.m_nAreaHeightC0 = MetresToMm(E / w, res::IDS_TM14_AREA_E);
            return;
        }
        break;
    case 7: // B = H x H, S = W x H
        if (B > 0) {
            double h = std::sqrt(B);
            f.m_nAreaHeightC0 = MetresToMm(h, res::IDS_TM14_AREA_B);
            f.m_nAreaLength = f.m_nAreaWidth = MetresToMm(S / h, res::IDS_TM14_AREA_S);
            return;
        }
        break;
    default:
        break;
    }

    // A box: the aspect comes from the side areas, or failing those from the
    // luminaire's own length and width.
    double D = std::sqrt(B);
    if (f.m_nLength * static_cast<double>(f.m_nWidth) > 0) {
        double R = B * 1000000.0 / (f.m_nLength * static_cast<double>(f.m_nWidth));
        if (R > 0)
            D = std::sqrt(std::sqrt(R)) * f.m_nLength / 1000.0;
    }
    if (S != 0)
        D = std::sqrt(B * E / S);
    f.m_nAreaLength = MetresToMm(D, res::IDS_TM14_AREA_B);
    // Without an area from below (B = 0) nothing gives the width and height
    // apart: they stay 0 rather than become a division by zero.
    f.m_nAreaWidth = D > 0 ? MetresToMm(B / D, res::IDS_TM14_AREA_B) : 0;
    f.m_nAreaHeightC0 = B > 0 ? MetresToMm(D * S / B, res::IDS_TM14_AREA_S) : 0;
}

// The three projected luminous areas B, E and S to write. The file's own
// while the luminous area is still what the reader made of them: the whole
// millimetres of its dimensions cannot give them back, and each save would
// move them further. Otherwise those of the dimensions, with the
// significant digits of their figures; a shape without an area rule of its
// own is written as the box the reader made of its areas, so that they
// survive the round trip.
void LuminousAreasToWrite(const CFotometria& f, const CReadFigures* read, double (&areas)[3])
{
    if (read && read->HasFile(CReadFigures::kAreaB) && read->HasFile(CReadFigures::kAreaE) &&
        read->HasFile(CReadFigures::kAreaS) && f.m_nAreaShape == read->areaShape &&
        f.m_nAreaLength == read->areaLength && f.m_nAreaWidth == read->areaWidth &&
        f.m_nAreaHeightC0 == read->areaHeightC0) {
        areas[0] = read->file[CReadFigures::kAreaB];
        areas[1] = read->file[CReadFigures::kAreaE];
        areas[2] = read->file[CReadFigures::kAreaS];
        return;
    }
    double B = 0, E = 0, S = 0;
    if (!f.GetLuminousAreas(B, E, S)) {
        B = f.m_nAreaWidth * static_cast<double>(f.m_nAreaLength) / 1000000.0;
        E = f.m_nAreaHeightC0 * static_cast<double>(f.m_nAreaLength) / 1000000.0;
        S = f.m_nAreaHeightC0 * static_cast<double>(f.m_nAreaWidth) / 1000000.0;
    }
    areas[0] = SignificantFigure(B);
    areas[1] = SignificantFigure(E);
    areas[2] = SignificantFigure(S);
}

} // namespace

int ShapeTypeFromTM14Code(int code)
{
    switch (code) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 5;
    case 4: return 7;
    case 99: return 18;
    default: return 0;
    }
}

int TM14CodeFromShapeType(int shape)
{
    switch (shape) {
    case 2:
    case 12: return 1;
    case 4: return 2;
    case 5: return 3;
    case 7: return 4;
    default: return 99;
    }
}

bool IsTM14FirstLine(const std::string& line)
{
    return line == "CIBSE/1" || line == "cibse/1";
}

double TM14LampFactor(double inputWattsPerLamp, double wattsPerLamp)
{
    if (inputWattsPerLamp == 36.0 && wattsPerLamp == 18.0)
        return 1.02;
    if (inputWattsPerLamp == 36.0 && wattsPerLamp == 58.0)
        return 0.98;
    return 1.0;
}

bool CFotometria::ReadTM14(CTextReader& file)
{
    if (m_aLamps.empty() || m_aLamps[0] == nullptr)
        AfxThrowInvalidArgException("a TM14 file is read into a photometry without a lamp set");
    CLampara& lamp = *m_aLamps[0];

    // Line 8 completes the header (a missing line counts as empty).
    std::string line;
    file.ReadLine(line, kTM14HeaderChars);
    m_saHeader.push_back(StripTrailingNewline(line));

    int lamps = ReadInteger(file, res::IDS_TM14_LAMPS);
    // TM14 knows no absolute photometry, which a count below 0 marks
    // elsewhere.
    if (lamps < 0 || lamps > kMaxLamps)
        Damaged(ResMessage(res::IDS_TM14_LAMPS_RANGE, std::to_string(lamps),
                           std::to_string(kMaxLamps)));
    // Any other type would be read as type C, which it is not.
    int type = ReadInteger(file, res::IDS_TM14_TYPE_NAME);
    if (type != 1 && type != 2)
        Damaged(ResMessage(res::IDS_TM14_TYPE, std::to_string(type)));
    double x = ReadNumber(file, res::IDS_TM14_WIDTH);
    double y = ReadNumber(file, res::IDS_TM14_LENGTH);
    double z = ReadNumber(file, res::IDS_TM14_HEIGHT);
    // A size below 0 is no size: no other format holds one.
    for (const auto& [value, what] : {std::pair<double, ResText<0>>{x, res::IDS_TM14_WIDTH},
                                      {y, res::IDS_TM14_LENGTH},
                                      {z, res::IDS_TM14_HEIGHT}})
        if (value < 0)
            Damaged(ResMessage(res::IDS_MSG_ITEM, ResMessage(what), BelowZeroText(value, "m")));
    if (lamp.m_nCount < 1)
        lamp.m_nCount = lamps;
    if (m_nLength < 1)
        m_nLength = MetresToMm(y, res::IDS_TM14_LENGTH);
    if (m_nWidth < 1)
        m_nWidth = MetresToMm(x, res::IDS_TM14_WIDTH);
    if (m_nHeight < 1)
        m_nHeight = MetresToMm(z, res::IDS_TM14_HEIGHT);
    KeepFileFigure(*this, CReadFigures::kWidth, x);
    KeepFileFigure(*this, CReadFigures::kLength, y);
    KeepFileFigure(*this, CReadFigures::kHeight, z);
    m_bTypeB = type == 2;

    m_dBallastFactor = ReadNumber(file, res::IDS_NAME_THE_BALLAST_FACTOR);
    double lampWatts = ReadNumber(file, res::IDS_TM14_LAMP_WATTS);
    m_dInputWatts = ReadNumber(file, res::IDS_TM14_INPUT_WATTS);
    const int lampCount = std::abs(lamp.m_nCount);
    if (lamp.m_dInputWatts <= 0)
        lamp.m_dInputWatts = lampWatts;
    // Without a lamp count there is no wattage per lamp to give.
    if (lamp.m_dWatts <= 0 && lampCount != 0)
        lamp.m_dWatts = lampWatts / lampCount;

    const double c =
        lampCount != 0 ? TM14LampFactor(lamp.m_dInputWatts / lampCount, lamp.m_dWatts) : 1.0;
    lamp.m_dLampFlux *= c;

    m_dTilt = ReadNumber(file, res::IDS_NAME_THE_TILT);

    const int first = ReadAngleCount(file, res::IDS_TM14_FIRST_COUNT);
    const int second = ReadAngleCount(file, res::IDS_TM14_SECOND_COUNT);
    if (static_cast<double>(first) * second > kMaxTM14Cells)
        Damaged(ResMessage(res::IDS_READ_TABLE_TOO_LARGE, std::to_string(first),
                           std::to_string(second)));
    // Type C lists gamma, then the C-planes; type B the H angles, then V.
    const bool typeB = type == 2;
    std::vector<double> firstAngles =
        ReadAngleList(file, first, typeB ? res::IDS_TM14_H_ANGLE : res::IDS_NAME_GAMMA_ANGLE,
                      typeB ? kMaxPlaneAngle : kMaxGammaAngle);
    std::vector<double> secondAngles =
        ReadAngleList(file, second, typeB ? res::IDS_TM14_V_ANGLE : res::IDS_NAME_C_ANGLE,
                      typeB ? kMaxGammaAngle : kMaxPlaneAngle);

    // The blocks go straight into the table, which is kept column by column:
    // type C, block k is plane k (row k) over the gamma angles; type B,
    // block k is V angle k (column k) over the H angles. Memory is claimed
    // only for a table the rest of the file can hold (each value takes a
    // byte and all but the last a separator), so that a count the file does
    // not back with numbers costs nothing: the read then fails before the
    // blocks end.
    const std::size_t rows = static_cast<std::size_t>(typeB ? first : second);
    const std::size_t cells = static_cast<std::size_t>(first) * static_cast<std::size_t>(second);
    std::unique_ptr<double[]> table(cells <= file.Remaining() / 2 + 1 ? new double[cells] : nullptr);
    const std::size_t step = typeB ? 1 : rows;
    for (int k = 0; k < second; ++k) {
        double* block = table ? &table[typeB ? k * rows : static_cast<std::size_t>(k)] : nullptr;
        // The numbers straight from the file's bytes; a missing one as
        // every number of the file is read, for its error.
        for (int i = 0; i < first; ++i) {
            if (block) {
                i += static_cast<int>(file.ReadDoubles(block + i * step, first - i, step));
                if (i == first)
                    break;
            }
            double value = 0;
            if (!file.ReadDouble(value))
                Damaged(ResMessage(res::IDS_TM14_BLOCK_VALUE, std::to_string(i + 1),
                                   std::to_string(k + 1), std::to_string(second)));
            if (block)
                block[i * step] = value;
        }
    }
    if (!table)   // cannot happen: the file held fewer numbers
        Damaged(ResMessage(res::IDS_TM14_NO_INTENSITIES));
    if (c != 1.0)
        for (std::size_t i = 0; i < cells; ++i)
            table[i] *= c;

    int code = ReadInteger(file, res::IDS_TM14_SHAPE);
    double B = ReadNumber(file, res::IDS_TM14_AREA_B);
    double E = ReadNumber(file, res::IDS_TM14_AREA_E);
    double S = ReadNumber(file, res::IDS_TM14_AREA_S);
    if (B < 0 || E < 0 || S < 0)
        Damaged(ResMessage(res::IDS_TM14_AREA_NEGATIVE));
    if (B > kMaxTM14Area || E > kMaxTM14Area || S > kMaxTM14Area)
        Damaged(ResMessage(res::IDS_TM14_AREA_RANGE));

    if (m_bTypeB) {
        m_vC = ToArray<ColumnVector>(firstAngles);
        m_vGamma = ToArray<RowVector>(secondAngles);
        m_mI = Matrix(std::move(table), first, second);
    } else {
        m_vGamma = ToArray<RowVector>(firstAngles);
        m_vC = ToArray<ColumnVector>(secondAngles);
        m_mI = Matrix(std::move(table), second, first);
    }

    m_nShape = m_nAreaShape = ShapeTypeFromTM14Code(code);
    // The dimensions made of the areas are whole millimetres: the areas
    // themselves are kept to be written back while those stay.
    KeepFileFigure(*this, CReadFigures::kAreaB, B);
    KeepFileFigure(*this, CReadFigures::kAreaE, E);
    KeepFileFigure(*this, CReadFigures::kAreaS, S);
    m_dArea76 = std::cos(76.0 * kDegToRad) * B + std::sin(76.0 * kDegToRad) * E;
    if (m_dArea76 <= 0)
        m_dArea76 = kNoArea76;
    else
        DeriveAreaDimensions(*this, B, E, S);

    file.Close();
    m_nFormat = FORMAT_TM14;
    m_bLoadOK = true;
    ExtractHeaderFields();
    m_bFluxBalanced.SetFromTable(*this);
    return true;
}

bool CFotometria::WriteTM14(CTextWriter& file)
{
    if (m_saHeader.size() < 8 || m_aLamps.empty() || m_aLamps[0] == nullptr)
        return false;
    const int planes = m_vC.Size();
    const int gammas = m_vGamma.Size();
    if (m_mI.Rows() != planes || m_mI.Cols() != gammas)
        return false;
    const CLampara& lamp = *m_aLamps[0];

    // The first line marks the format: without it the file would not be read
    // back as TM14 (a new photometry starts with empty header lines). The
    // others are kept to what a reader takes as one line.
    const std::string& mark = m_saHeader[0];
    file.Write(IsTM14FirstLine(mark) ? mark : std::string("CIBSE/1"));
    file.Write("\n");
    for (std::size_t i = 1; i < 8; ++i) {
        file.Write(SingleLine(m_saHeader[i], kTM14HeaderChars - 1));
        file.Write("\n");
    }

    // A figure the file gave keeps its digits (a dimension while it still
    // reads as the millimetres held); one a command computed is written
    // with the significant digits of its figure.
    const CReadFigures* read = FiguresRead(*this);
    auto metres = [read](int mm, int readMm, CReadFigures::FileFigure kept) {
        if (read && read->HasFile(kept) && mm == readMm)
            return read->file[kept];
        return mm / 1000.0;
    };
    auto field = [read](double v, double CReadFigures::*readField) {
        return FigureToWrite(v, AsRead(read, v, readField));
    };
    const bool lampAsRead =
        !read || (!read->lamps.empty() && lamp.m_dInputWatts == read->lamps[0].inputWatts);
    file.Printf("%d %d ", lamp.m_nCount, m_bTypeB ? 2 : 1);
    file.Write(
        WrittenNumber(metres(m_nWidth, read ? read->width : 0, CReadFigures::kWidth),
                      res::IDS_NAME_THE_WIDTH) +
        ' ' +
        WrittenNumber(metres(m_nLength, read ? read->length : 0, CReadFigures::kLength),
                      res::IDS_NAME_THE_LENGTH) +
        ' ' +
        WrittenNumber(metres(m_nHeight, read ? read->height : 0, CReadFigures::kHeight),
                      res::IDS_NAME_THE_HEIGHT) +
        '\n');
    file.Write(WrittenNumber(field(m_dBallastFactor, &CReadFigures::ballastFactor),
                             res::IDS_NAME_THE_BALLAST_FACTOR) +
               ' ' +
               WrittenNumber(FigureToWrite(lamp.m_dInputWatts, lampAsRead),
                             res::IDS_NAME_THE_LAMP_WATTS) +
               ' ' +
               WrittenNumber(field(m_dInputWatts, &CReadFigures::inputWatts),
                             res::IDS_NAME_THE_INPUT_WATTS) +
               '\n');
    file.Write(WrittenNumber(field(m_dTilt, &CReadFigures::tilt), res::IDS_NAME_THE_TILT) + '\n');

    // Type-C data close their gamma range at 90 or 180 degrees.
    bool closing = false;
    double closingAngle = 0;
    if (!m_bTypeB && gammas > 0) {
        double last = m_vGamma[gammas - 1];
        if (last < 90) {
            closing = true;
            closingAngle = 90;
        } else if (last > 90 && last < 180) {
            closing = true;
            closingAngle = 180;
        }
    }

    // The intensities are written as they are held, without the lamp
    // factor: the reader rebuilds the lamp watts from the figures written
    // above, finds a factor of 1 there, and would not undo a division made
    // here, so every intensity would change on the way through the file.
    const CReadTable asRead(*this);
    auto plane = [&](int i) { return FigureToWrite(m_vC[i], asRead.PlaneAsRead(i)); };
    auto angle = [&](int j) { return FigureToWrite(m_vGamma[j], asRead.AngleAsRead(j)); };
    auto cell = [&](int i, int j) {
        const double I = m_mI.Get(i, j);
        return FigureToWrite(I, asRead.CellAsRead(i, j, I));
    };
    CNumberLines numbers(file, kTM14LineChars);
    if (m_bTypeB) {
        file.Printf("%d %d\n", planes, gammas);
        for (int i = 0; i < planes; ++i)
            numbers.Add(plane(i), res::IDS_NAME_A_PLANE_ANGLE);
        numbers.End();
        for (int j = 0; j < gammas; ++j)
            numbers.Add(angle(j), res::IDS_NAME_AN_ANGLE);
        numbers.End();
        for (int j = 0; j < gammas; ++j) {
            for (int i = 0; i < planes; ++i)
                numbers.Add(cell(i, j), res::IDS_NAME_AN_INTENSITY);
            numbers.End();
        }
    } else {
        file.Printf("%d %d\n", gammas + (closing ? 1 : 0), planes);
        for (int j = 0; j < gammas; ++j)
            numbers.Add(angle(j), res::IDS_NAME_AN_ANGLE);
        if (closing)
            numbers.Add(closingAngle);
        numbers.End();
        for (int i = 0; i < planes; ++i)
            numbers.Add(plane(i), res::IDS_NAME_A_PLANE_ANGLE);
        numbers.End();
        for (int i = 0; i < planes; ++i) {
            for (int j = 0; j < gammas; ++j)
                numbers.Add(cell(i, j), res::IDS_NAME_AN_INTENSITY);
            if (closing)
                numbers.AddText("0 ");
            numbers.End();
        }
    }

    double areas[3] = {0, 0, 0};
    LuminousAreasToWrite(*this, read, areas);
    std::string line = FormatC("%d", TM14CodeFromShapeType(m_nAreaShape));
    for (double area : areas) {
        line += ' ';
        AppendWrittenNumber(line, area, res::IDS_NAME_A_LUMINOUS_AREA);
    }
    file.Write(line + '\n');
    return true;
}
