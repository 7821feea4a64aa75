#pragma once
// Text helpers shared by the readers and writers of the line-oriented
// formats: text limits, angle lists, and number lists that wrap.

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "res/ResourceMessages.h"

class CTextWriter;
class Matrix;

// A number as the writers put it down (FormatNumber: "%g", or as many
// digits as it takes to read back the same double). A value that is not
// finite cannot be written: CFileFormatException names `what`.
void AppendWrittenNumber(std::string& out, double value, ResText<0> what);
std::string WrittenNumber(double value, ResText<0> what);

// For a value the writer computes from the photometry (a candela value from
// the intensity and the file's factors): the number of the shortest text,
// six significant digits at least as "%g" gives, that `same` accepts as
// giving back what the photometry holds; the value itself when no shorter
// text does. So a figure read from a file is written as the file gave it,
// whatever rounding the computation brought. The number is written back as
// the same text (FormatNumber), and a value that is not finite comes back
// as it is.
template <class Same>
double ShortestThat(double value, Same same)
{
    if (!std::isfinite(value))
        return value;
    const CDecimalDigits decimal(value);
    for (int digits = 6; digits < 17; ++digits) {
        const double back = decimal.Rounded(digits);
        if (same(back))
            return back;
        if (digits >= decimal.Count())
            break;   // every longer rounding is the value itself
    }
    return value;
}

// ShortestThat's number as the writers put it down; throws like
// AppendWrittenNumber.
template <class Same>
void AppendShortestThat(std::string& out, double value, ResText<0> what, Same same)
{
    AppendWrittenNumber(out, ShortestThat(value, same), what);
}

// The figure a writer puts down in a field without decimals of its own:
// while `asRead`, ShortestThat's number (the file's digits); for a value a
// command computed, SignificantFigure's.
template <class Same>
double FigureToWrite(double value, bool asRead, Same same)
{
    return asRead ? ShortestThat(value, same) : SignificantFigure(value);
}
inline double FigureToWrite(double value, bool asRead)
{
    return asRead ? value : SignificantFigure(value);
}

// The text of a figure in a field of `decimals` fixed decimals, right-
// aligned in `width`: while `asRead`, the decimals when `same` accepts what
// they read back as, else the digits of ShortestThat's number
// (FormatFixedExact); for a computed value, FormatFixed's. A value that is
// not finite cannot be written: CFileFormatException names `what`.
template <class Same>
std::string FixedToWrite(double value, int decimals, bool asRead, Same same, ResText<0> what,
                         int width = 0)
{
    if (!std::isfinite(value))
        WrittenNumber(value, what);   // refused
    if (!asRead)
        return FormatFixed(value, decimals, width);
    double back = 0;
    const std::string text = FormatFixed(value, decimals, width);
    if (ScanDouble(text, back) && same(back))
        return text;
    return FormatFixedExact(ShortestThat(value, same), decimals, width);
}
inline std::string FixedToWrite(double value, int decimals, bool asRead, ResText<0> what,
                                int width = 0)
{
    return FixedToWrite(value, decimals, asRead, [value](double v) { return v == value; }, what,
                        width);
}

// The reason a reader gives for a figure below 0 where none can be (a
// size, a flux): "-20 mm is below 0".
std::string BelowZeroText(double value, const char* unit);

// The largest magnitude of the table's values; 0 for a dark table.
double TablePeak(const Matrix& table);

// How far an intensity a file gives back may lie from the one written,
// relative to the table's peak: six significant digits for the formats
// written with "%g"; PHILLUM holds two decimals of each value divided by a
// correction factor its writer picks so that they hold the table to this.
// A value below 1e-300 cd/klm is no light at all.
double IntensityAllowance(int format, double peak);

// A text that a reader taking at most `maxChars` characters per line reads
// back as the same single line: line feeds become blanks and the text is
// cut to `maxChars` characters.
std::string SingleLine(std::string_view text, std::size_t maxChars);

// A list of angles that wraps past 360 (..., 345, 0, 15, ...) becomes one
// rising run: at every step down, 360 is taken off every angle before it.
// A list without a step down is left exactly as it was read.
void UnwrapAngles(std::vector<double>& angles);

// A container of the numeric family (ColumnVector, RowVector) holding the
// values read into a list.
template <class V>
V ToArray(const std::vector<double>& values)
{
    V v(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        v.Element(static_cast<int>(i)) = values[i];
    return v;
}

// Numbers that share lines: a line end goes before a value once the line
// holds more than `maxChars` characters. A line may begin with a key
// ("CONA="), which counts towards the limit.
class CNumberLines
{
public:
    CNumberLines(CTextWriter& file, std::size_t maxChars, std::string_view start = {});

    // The value as the writers put numbers down (AppendWrittenNumber) and a
    // blank; `what` names it should it not be finite.
    void Add(double value, ResText<0> what = res::IDS_NAME_VALUE);
    // A value already formatted, its separator included.
    void AddText(std::string_view text);
    // Ends the current list or block with a line end.
    void End();

private:
    void Flush();

    CTextWriter& m_file;
    std::size_t m_nMaxChars;
    std::string m_line;
};
